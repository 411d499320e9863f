/*
 * Prints messages through helper::print_r only while the build's debug flag is set.
 */
#include "app/app_services.h"

#include "framework/helper.h"

namespace nt::app {

bool AppServices::logger(const nlohmann::json& message) const {
  if (build_.debug) helper::print_r(message, console_);
  return true;
}

}  // namespace nt::app
