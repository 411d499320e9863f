#include "framework/event_target.h"

#include <algorithm>

namespace nt {

EventTarget::~EventTarget() {
  // A dispatch under way holds the entries: tell it they are gone.
  for (auto& e : listeners_) e->removed = true;
}

ListenerId EventTarget::addEventListener(std::string name, Listener listener) {
  const ListenerId id = nextId_++;
  listeners_.push_back(std::make_shared<Entry>(Entry{id, std::move(name), std::move(listener)}));
  return id;
}

bool EventTarget::removeEventListener(ListenerId id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->removed = true;
      listeners_.erase(it);
      return true;
    }
  }
  return false;
}

void EventTarget::dispatchEvent(const Event& event) {
  // A snapshot keeps the order stable while listeners add or remove others.
  std::vector<std::shared_ptr<Entry>> snapshot;
  for (const auto& e : listeners_)
    if (e->name == event.name) snapshot.push_back(e);
  for (const auto& e : snapshot)
    if (!e->removed) e->listener(event);
}

std::size_t EventTarget::listenerCount(const std::string& name) const {
  return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                [&](const auto& e) { return e->name == name; }));
}

}  // namespace nt
