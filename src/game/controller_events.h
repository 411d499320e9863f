#pragma once
// The one way the controller's events leave it: each goes to the --events
// trace first and then to the listeners on the controller, in that order, so
// the trace lists events in the order they were sent even when a listener
// answers with events of its own.
#include <any>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/event_target.h"
#include "framework/runtime.h"

namespace nt::game {

class EventSender {
 public:
  EventSender(Runtime& runtime, EventTarget& target) : runtime_(runtime), target_(target) {}

  void send(std::string name, nlohmann::json fields = nlohmann::json::object(), std::any object = {}) const;
  // The many events whose only field is `enabled`.
  void enabled(const std::string& name, bool on) const { send(name, {{"enabled", on}}); }

 private:
  Runtime& runtime_;
  EventTarget& target_;
};

}  // namespace nt::game
