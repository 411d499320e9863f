/*
 * Makes standard output the default sink, ending and flushing every line as it is written.
 */
#include "framework/console.h"

#include <cstdio>

namespace nt {

Console::Console()
    : sink_([](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
      }) {}

}  // namespace nt
