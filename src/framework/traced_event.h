#pragma once
// One of the game's events as the --events trace writes it: the event's name
// and its logged fields. Events themselves travel as typed signals
// (framework/signal.h); this is only their written form.
#include <string>

#include <nlohmann/json.hpp>

namespace nt {

struct Event {
  std::string name;
  nlohmann::json fields = nlohmann::json::object();

  Event() = default;
  Event(std::string n, nlohmann::json f = nlohmann::json::object()) : name(std::move(n)), fields(std::move(f)) {}

  const nlohmann::json& operator[](const char* key) const { return fields.at(key); }
  bool has(const char* key) const { return fields.contains(key); }
};

}  // namespace nt
