#pragma once
// Small fixtures of the framework tests: a scratch directory, a console
// that keeps its lines, and a runtime on the virtual clock.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/runtime.h"

namespace nt::testing {

// A fresh directory under the system's temporary one, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nt-fw-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The console's lines, as written.
struct ConsoleLines {
  std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
  Console console() const {
    auto out = lines;
    return Console([out](std::string_view text) { out->emplace_back(text); });
  }
};

// A runtime over a scratch documents and resource directory; errors that
// reach the uncaught-error hook are kept in `errors`.
struct World {
  ScratchDir resources;
  ScratchDir documents;
  ConsoleLines consoleLines;
  std::vector<std::string> errors;
  std::unique_ptr<Runtime> runtime;

  explicit World(double width = 480, double height = 320) {
    RuntimeConfig config;
    config.build.width = width;
    config.build.height = height;
    config.files = Files(resources.path(), documents.path());
    config.console = consoleLines.console();
    runtime = std::make_unique<Runtime>(std::move(config));
    runtime->errors().setHook([this](const std::string& message) {
      errors.push_back(message);
      return true;
    });
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) runtime->step();
  }
  // Steps frames until `ms` of virtual time have passed.
  void run(double ms) {
    const double until = runtime->clock().now() + ms;
    while (runtime->clock().now() < until - 1e-9) runtime->step();
  }
};

}  // namespace nt::testing
