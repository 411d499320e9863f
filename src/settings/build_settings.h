#pragma once
// The build settings: fixed for the life of the app once start-up has
// worked them out. `debug` is false as shipped (the --debug option turns it
// on for one run); `width` and `height` are the visible content area as the
// screen is held.
#include <string>

namespace nt::settings {

// The app's version, which names its saved files. Only build_settings.cpp
// includes the header the build writes it in, so a new version rebuilds little.
const char* appVersion();
// The version before the saved files' format last changed: its files hold
// games this version can go on with.
const char* previousFileVersion();

struct BuildSettings {
  bool debug = false;
  std::string version = appVersion();
  std::string previousVersion = previousFileVersion();
  double width = 480;
  double height = 320;

  std::string resumeFileName() const { return "resume_" + version + ".json"; }
  std::string historyFileName() const { return "history_" + version + ".json"; }
  std::string previousResumeFileName() const { return "resume_" + previousVersion + ".json"; }
  std::string previousHistoryFileName() const { return "history_" + previousVersion + ".json"; }
};

}  // namespace nt::settings
