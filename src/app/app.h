#pragma once
// One run of the app: options in, exit status out.
#include <functional>
#include <string>

#include "app/options.h"
#include "framework/event_target.h"

namespace nt::app {

// Exit statuses: 0 done, 1 the app could not start, 2 bad input (options, script).
int runApp(const Options& options);

}  // namespace nt::app
