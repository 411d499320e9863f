/*
 * Gives callers the two version strings at run time through plain functions.
 */
#include "settings/build_settings.h"

#include "settings/version.h"

namespace nt::settings {

const char* appVersion() { return kVersion; }
const char* previousFileVersion() { return kPreviousFileVersion; }

}  // namespace nt::settings
