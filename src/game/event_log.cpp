#include "game/event_log.h"

#include "game/game_history.h"
#include "game/marker.h"

namespace nt::game {

nlohmann::ordered_json eventLogObject(const Event& event) {
  nlohmann::ordered_json line;
  line["event"] = event.name;
  for (auto it = event.fields.begin(); it != event.fields.end(); ++it) line[it.key()] = it.value();
  if (const auto* marker = std::any_cast<MarkerPtr>(&event.object)) {
    if (*marker) {
      if (auto id = (*marker)->id()) line["target"] = *id;
      else line["target"] = "jack";
    }
  } else if (std::any_cast<const GameHistory*>(&event.object) || std::any_cast<GameHistory*>(&event.object)) {
    line["history"] = "history";
  }
  return line;
}

std::string eventLogLine(const Event& event) { return eventLogObject(event).dump(); }

}  // namespace nt::game
