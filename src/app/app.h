#pragma once
// One run of the app: options in, exit status out.
#include <memory>

#include "app/options.h"

namespace nt::app {

class AppSession;
struct PlatformHooks;

// Reads the script, finds the folders, reads the board, opens the display
// and builds the runtime with the main menu showing. Null, with the exit
// status in `status`, when any of them fails.
std::unique_ptr<AppSession> setUpApp(const Options& options, int& status, const PlatformHooks& platform);
std::unique_ptr<AppSession> setUpApp(const Options& options, int& status);

// Exit statuses: 0 done, 1 the app could not start, 2 bad input (options, script).
int runApp(const Options& options);

}  // namespace nt::app
