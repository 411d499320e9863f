#pragma once
// Where the framework calls into app code (a tap, a timer, a tween's end, a
// scene's create step) it catches what escapes and hands it to the
// uncaught-error hook, so one failing handler never stops the app.
#include <exception>
#include <functional>
#include <string>

namespace nt {

class ErrorBoundary {
 public:
  using Hook = std::function<bool(const std::string& message)>;

  void setHook(Hook hook) { hook_ = std::move(hook); }
  void report(const std::string& message) const {
    if (hook_) hook_(message);
  }

  template <class F>
  void run(F&& f) const {
    try {
      f();
    } catch (const std::exception& e) {
      report(e.what());
    } catch (...) {
      report("unknown error");
    }
  }

 private:
  Hook hook_;
};

}  // namespace nt
