#pragma once
// The --events log: every controller event as one JSON object on one line,
// its name first under "event", then its fields. A Marker carried by the
// event is written as "jack" or the detective's number, a recorded game as
// the text "history".
#include <string>

#include <nlohmann/json.hpp>

#include "framework/event_target.h"

namespace nt::game {

nlohmann::ordered_json eventLogObject(const Event& event);
std::string eventLogLine(const Event& event);  // without the line break

}  // namespace nt::game
