#pragma once
// Named events delivered synchronously to listeners in registration order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nt {

class DisplayObject;

// An event is a name plus its fields.
struct Event {
  std::string name;
  nlohmann::json fields = nlohmann::json::object();

  Event() = default;
  Event(std::string n, nlohmann::json f = nlohmann::json::object()) : name(std::move(n)), fields(std::move(f)) {}

  const nlohmann::json& operator[](const char* key) const { return fields.at(key); }
  bool has(const char* key) const { return fields.contains(key); }
};

using ListenerId = std::uint64_t;

class EventTarget {
 public:
  using Listener = std::function<void(const Event&)>;

  EventTarget() = default;
  EventTarget(const EventTarget&) = delete;
  EventTarget& operator=(const EventTarget&) = delete;
  virtual ~EventTarget();

  ListenerId addEventListener(std::string name, Listener listener);
  bool removeEventListener(ListenerId id);

  // Runs every listener of the event's name, in registration order, before
  // returning. Listeners added during the dispatch wait for the next one;
  // listeners removed during it are skipped, and so is the rest when a
  // listener destroys the target. Exceptions propagate to the caller.
  void dispatchEvent(const Event& event);

  std::size_t listenerCount(const std::string& name) const;

 private:
  struct Entry {
    ListenerId id;
    std::string name;
    Listener listener;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace nt
