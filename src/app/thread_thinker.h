#pragma once
// The desktop's thinker: one worker thread that works out the computer
// players' jobs one after the other, so a search never holds up a frame.
// A job cancelled or replaced while it runs still runs to its end (the
// search cannot be stopped midway); its answer is dropped.
#include <memory>

#include "views/computer/thinker.h"

namespace nt::app {

std::unique_ptr<views::Thinker> makeThreadThinker();

}  // namespace nt::app
