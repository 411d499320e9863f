/*
 * Turns a button event's name back into its typed event and sends it; an unlisted name sends
 * nothing.
 */
#include "game/controller_events.h"

namespace nt::game {

void EventSender::sendNamed(std::string_view name, bool enabled) {
  if (name == EnableCarriage::name) send(EnableCarriage{enabled});
  else if (name == EnableAlley::name) send(EnableAlley{enabled});
  else if (name == LockCarriage::name) send(LockCarriage{enabled});
}

}  // namespace nt::game
