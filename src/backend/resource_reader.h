#pragma once
// Reads one of the app's own resource files through SDL, which finds them in
// a folder on desktops and inside the app package's assets on Android.
#include <filesystem>
#include <optional>
#include <string>

namespace nt::backend {

// The whole file, or nothing. `relative` must stay inside the resources.
std::optional<std::string> readResource(const std::filesystem::path& resourceDir, const std::string& relative);

}  // namespace nt::backend
