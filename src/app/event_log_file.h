#pragma once
// The --events log: every controller event as one JSON line.
#include <filesystem>
#include <fstream>

#include "framework/traced_event.h"

namespace nt::app {

class EventLogFile {
 public:
  explicit EventLogFile(const std::filesystem::path& path) : out_(path, std::ios::trunc) {}
  bool ok() const { return static_cast<bool>(out_); }
  void write(const Event& event);

 private:
  std::ofstream out_;
};

}  // namespace nt::app
