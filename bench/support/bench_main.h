#pragma once
// The benchmark programs' shared start: checks and whole-run measures that
// do not fit Google Benchmark's repeat-one-thing shape (answers compared
// with a reference, figures over a whole scripted game) register here and
// run, in registration order, before the timed benchmarks. A report that
// gives a non-zero status stops the program with it, so a wrong answer
// never comes with a speed figure.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace nt::bench {

using Report = std::function<int()>;

// Registers at static initialisation; returns a value to bind it to.
bool addReport(std::string name, Report report);

// The median and the worst of a set of samples.
struct Spread {
  double median = 0;
  double p99 = 0;
  double worst = 0;
};

inline Spread spreadOf(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)], v.back()};
}

}  // namespace nt::bench
