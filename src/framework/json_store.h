#pragma once
// Saves a JSON value under a file name in the documents directory and loads
// it back. A save is atomic: the new text goes to a temporary file that is
// flushed to disk and then renamed over the old one, and the directory is
// synced, so a crash at any moment leaves the old file or the new one, never
// a torn one. A file that cannot be read or parsed loads as nothing, with a
// reason.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/files.h"

namespace nt {

struct JsonLoad {
  std::optional<nlohmann::json> value;
  std::string reason;  // why there is no value
  explicit operator bool() const { return value.has_value(); }
};

struct JsonSave {
  bool ok = false;
  std::string reason;
  explicit operator bool() const { return ok; }
};

class JsonStore {
 public:
  static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

  // Steps of a save at which a test can make it fail, as a crash would.
  enum class Step { Written, Synced, Renamed };
  using FaultHook = std::function<bool(Step)>;  // true: stop the save here

  explicit JsonStore(const Files& files) : files_(files) {}

  JsonSave save(const std::string& fileName, const nlohmann::json& value) const;
  JsonLoad load(const std::string& fileName) const;

  void setFaultHook(FaultHook hook) { fault_ = std::move(hook); }

 private:
  const Files& files_;
  FaultHook fault_;
};

}  // namespace nt
