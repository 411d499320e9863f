/*
 * Collects named reports and runs them ahead of the timed benchmarks, in a main that takes out its
 * own two flags before Google Benchmark parses the rest.
 */
#include "support/bench_main.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include <benchmark/benchmark.h>

namespace nt::bench {

namespace {

std::vector<std::pair<std::string, Report>>& reports() {
  // A function-local static is built on first use, so addReport can run from another file's static
  // initialiser whatever the initialisation order.
  static std::vector<std::pair<std::string, Report>> list;
  return list;
}

}  // namespace

bool addReport(std::string name, Report report) {
  reports().emplace_back(std::move(name), std::move(report));
  return true;
}

}  // namespace nt::bench

int main(int argc, char** argv) {
  // --no_reports runs the timed benchmarks alone (with --benchmark_filter,
  // some of them); --report_filter=TEXT only the reports whose name holds TEXT.
  bool withReports = true;
  std::string reportFilter;
  for (int i = 1; i < argc;) {
    const std::string arg = argv[i];
    if (arg == "--no_reports" || arg.rfind("--report_filter=", 0) == 0) {
      if (arg == "--no_reports") withReports = false;
      else reportFilter = arg.substr(std::strlen("--report_filter="));
      // Closes the gap over the removed flag; i stays put because the next argument has slid into
      // its slot. A flag left in would make ReportUnrecognizedArguments end the program with
      // status 1.
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
    } else {
      ++i;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (auto& [name, report] : nt::bench::reports()) {
    if (!withReports) break;
    if (name.find(reportFilter) == std::string::npos) continue;
    std::printf("== %s\n", name.c_str());
    std::fflush(stdout);
    if (const int status = report()) {
      std::fprintf(stderr, "%s failed (status %d)\n", name.c_str(), status);
      return status;
    }
    std::fflush(stdout);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
