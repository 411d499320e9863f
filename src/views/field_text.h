#pragma once
// An event field as the views print and show it: numbers without a decimal
// point, texts as they are, false as "false".
#include <string>

#include <nlohmann/json.hpp>

namespace nt::views {

inline std::string fieldText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  if (value.is_number()) {
    const double d = value.get<double>();
    if (d == static_cast<double>(static_cast<long long>(d))) return std::to_string(static_cast<long long>(d));
  }
  return value.dump();
}

}  // namespace nt::views

namespace nt::views {

// A flag field: false and a missing value are false, anything else is set.
inline bool fieldFlag(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>();
  return !value.is_null();
}

}  // namespace nt::views
