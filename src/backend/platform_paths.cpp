/*
 * Finds the program's own folder, a per-user folder to write in, and the resources, which are
 * looked for relative to a given program folder.
 */
#include "backend/platform_paths.h"

#include <SDL.h>

namespace nt::backend {

std::filesystem::path executableDir() {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path p(base);
    SDL_free(base);
    return p;
  }
  std::error_code ec;
  // Reached when SDL gives no path; with the error code, a system without /proc falls to the
  // working directory instead of throwing.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::optional<std::filesystem::path> preferencePath() {
  // SDL creates this folder if it is missing.
  if (char* pref = SDL_GetPrefPath("nighttrail", "Nighttrail")) {
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> findResources(const std::filesystem::path& exeDir) {
  const std::filesystem::path candidates[] = {exeDir / "resources", exeDir / ".." / "share" / "nighttrail",
                                              exeDir / "assets"};
  for (const auto& c : candidates) {
    std::error_code ec;
    // The first candidate holding this file wins, so a bare folder of the right name is passed
    // over; a lookup error counts as absent.
    if (std::filesystem::exists(c / "data" / "mapPoints.json", ec)) return std::filesystem::weakly_canonical(c, ec);
  }
  return std::nullopt;
}

}  // namespace nt::backend
