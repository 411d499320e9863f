#include "game/controller_events.h"

namespace nt::game {

void EventSender::send(std::string name, nlohmann::json fields, std::any object) const {
  const Event event(std::move(name), std::move(fields), std::move(object));
  runtime_.traceEvent(event);
  target_.dispatchEvent(event);
}

}  // namespace nt::game
