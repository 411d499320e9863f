/*
 * Loads one resource whole into a string, refusing paths that could leave the folder; a refusal, a
 * failed open, an unusable size or a short read all give nullopt.
 */
#include "backend/resource_reader.h"

#include <SDL.h>

namespace nt::backend {

std::optional<std::string> readResource(const std::filesystem::path& resourceDir, const std::string& relative) {
  const std::filesystem::path rel(relative);
  if (relative.empty() || rel.is_absolute()) return std::nullopt;
  // Compares whole path components: "a/../b" is refused, a file named "a..b" is not.
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  // An empty resource folder means the platform's own assets (Android's APK).
  const std::string path = resourceDir.empty() ? rel.generic_string() : (resourceDir / rel).string();
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  const Sint64 size = SDL_RWsize(rw);
  constexpr Sint64 kMax = 64 * 1024 * 1024;
  std::optional<std::string> out;
  if (size >= 0 && size <= kMax) {
    std::string data(static_cast<std::size_t>(size), '\0');
    // An empty file gives an empty string, not nullopt.
    if (size == 0 || SDL_RWread(rw, data.data(), 1, static_cast<std::size_t>(size)) == static_cast<std::size_t>(size))
      out = std::move(data);
  }
  SDL_RWclose(rw);
  return out;
}

}  // namespace nt::backend
