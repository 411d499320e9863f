#pragma once
// The build settings: fixed for the life of the app once start-up has
// worked them out. `debug` is false as shipped (the --debug option turns it
// on for one run); `width` and `height` are the visible content area as the
// screen is held.
#include <string>

namespace nt::settings {

inline constexpr const char* kVersion = "1.2.0";

struct BuildSettings {
  bool debug = false;
  std::string version = kVersion;
  double width = 480;
  double height = 320;

  std::string resumeFileName() const { return "resume_" + version + ".json"; }
  std::string historyFileName() const { return "history_" + version + ".json"; }
};

}  // namespace nt::settings
