#pragma once
// The app's console: one line per write. Standard output by default; tests
// and the script runner swap in their own sink to read the lines back.
#include <functional>
#include <string>
#include <string_view>

namespace nt {

class Console {
 public:
  using Sink = std::function<void(std::string_view)>;

  Console();  // writes to standard output
  explicit Console(Sink sink) : sink_(std::move(sink)) {}

  void line(std::string_view text) const { sink_(text); }
  void setSink(Sink sink) { sink_ = std::move(sink); }

 private:
  Sink sink_;
};

}  // namespace nt
