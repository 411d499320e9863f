/*
 * Joins a relative name to one of two base directories by its text alone, without looking at the
 * disk.
 */
#include "framework/files.h"

namespace nt {

std::optional<std::filesystem::path> Files::resolve(const std::string& name, Directory dir) const {
  if (name.empty()) return std::nullopt;
  std::filesystem::path rel(name);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  for (const auto& part : rel) {
    // Compares whole components: "a..b" passes, while "a/../b" is refused even though it stays
    // inside.
    if (part == "..") return std::nullopt;
  }
  const auto& base = dir == Directory::Resource ? resource_ : documents_;
  // An unset base would leave the name relative to the working directory.
  if (base.empty()) return std::nullopt;
  return base / rel;
}

}  // namespace nt
