#pragma once
// Runs the built app as a separate process, the way a player or a tool would.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace nt::testing {

inline std::filesystem::path appBinary() { return std::filesystem::path(NT_BINARY_DIR) / "nighttrail"; }

struct AppRun {
  int status = -1;     // the exit status
  std::string output;  // standard output and standard error together
};

// Runs a shell command line and collects what it printed on both streams.
inline AppRun runShell(const std::string& command) {
  AppRun run;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return run;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.output.append(buf.data(), n);
  const int raw = pclose(p);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

inline AppRun runApp(const std::string& arguments, const std::string& environment = "") {
  return runShell(environment + " " + appBinary().string() + " " + arguments);
}

// A fresh, empty folder under the system's temporary directory.
inline std::filesystem::path freshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("nighttrail-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The whole file as bytes; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace nt::testing
