// SDL_main.h turns main into the entry point SDL's phone templates call.
#include <SDL_main.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = nt::app::parseOptions(args);
  if (!parsed.options) {
    std::cerr << "nighttrail: " << parsed.error << "\n" << nt::app::usage();
    return 2;
  }
  if (parsed.options->help) {
    std::cout << nt::app::usage();
    return 0;
  }
  return nt::app::runApp(*parsed.options);
}
