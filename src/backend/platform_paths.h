#pragma once
// Where the app finds its resources and keeps the player's saved games.
#include <filesystem>
#include <optional>
#include <string>

namespace nt::backend {

// The folder of the running executable.
std::filesystem::path executableDir();
// The per-user folder the platform gives the app for its own files.
std::optional<std::filesystem::path> preferencePath();
// The resources next to the binary (a build tree) or under share/ (an install).
std::optional<std::filesystem::path> findResources(const std::filesystem::path& exeDir);

}  // namespace nt::backend
