#pragma once
// The app services: the debug logger and the clean-up at exit.
#include <nlohmann/json.hpp>

#include "framework/console.h"
#include "settings/build_settings.h"

namespace nt::app {

class AppServices {
 public:
  AppServices(const settings::BuildSettings& build, const Console& console) : build_(build), console_(console) {}

  // Writes the message in its dump form when debug is on; true in every case.
  bool logger(const nlohmann::json& message) const;
  // Called at application exit. Every action has already been saved, so
  // nothing needs releasing or writing here.
  void close() const {}

 private:
  const settings::BuildSettings& build_;
  const Console& console_;
};

}  // namespace nt::app
