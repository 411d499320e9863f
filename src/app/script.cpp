/*
 * Turns script text into commands, a line at a time: the comment is cut, the rest is split at
 * white space, and readCommand checks the verb and its arguments. Inside, an empty string means
 * success and any other is the reason for failure. Counts are settled here because the runner
 * indexes `numbers` by the command's kind.
 */
#include "app/script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace nt::app {

namespace {

// strtod must use up the whole word, so "12px" fails. It also reads "nan" and "inf", which
// isfinite turns away.
bool toNumber(const std::string& word, double& out) {
  if (word.empty() || word.size() > 32) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size() && std::isfinite(out) && std::abs(out) < 1e7;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// `w` must hold at least the verb; parseScript skips blank lines before calling. `c` may be half
// filled when an error comes back.
std::string readCommand(const std::vector<std::string>& w, ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  const std::string& verb = w[0];
  // The count is exact, so a missing word and one too many fail alike: numbers(1, 5) needs six
  // words, the verb included.
  auto numbers = [&](std::size_t from, std::size_t count) -> std::string {
    if (w.size() != from + count) return verb + " takes " + std::to_string(count) + " numbers";
    for (std::size_t i = from; i < w.size(); ++i) {
      double v;
      if (!toNumber(w[i], v)) return "not a number: " + w[i];
      c.numbers.push_back(v);
    }
    return "";
  };
  auto name = [&](const std::string& word) -> std::string {
    if (word.size() < 2 || word[0] != '@') return verb + " takes @NAME";
    c.name = word.substr(1);
    return "";
  };
  if (verb == "tap") {
    if (w.size() >= 2 && !w[1].empty() && w[1][0] == '@') {
      c.kind = K::TapName;
      if (auto e = name(w[1]); !e.empty()) return e;
      if (w.size() == 2) return "";
      // An offset needs both parts: `tap @NAME 5 -3` stores 5 and -3, `tap @NAME 5` is refused.
      if (w.size() != 4) return "tap @NAME takes an optional DX DY";
      return numbers(2, 2);
    }
    c.kind = K::Tap;
    return numbers(1, 2);
  }
  if (verb == "hold") {
    c.kind = K::Hold;
    if (w.size() != 3) return "hold takes @NAME MS";
    if (auto e = name(w[1]); !e.empty()) return e;
    auto e = numbers(2, 1);
    if (e.empty() && c.numbers[0] < 0) return "hold takes a time of 0 or more";
    return e;
  }
  if (verb == "drag") {
    c.kind = K::Drag;
    return numbers(1, 5);
  }
  if (verb == "pinch") {
    c.kind = K::Pinch;
    auto e = numbers(1, 5);
    if (e.empty() && (c.numbers[2] <= 0 || c.numbers[3] <= 0)) return "pinch distances must be above 0";
    return e;
  }
  if (verb == "wait") {
    c.kind = K::Wait;
    auto e = numbers(1, 1);
    if (e.empty() && c.numbers[0] < 0) return "wait takes a time of 0 or more";
    return e;
  }
  if (verb == "reveal") {
    c.kind = K::Reveal;
    if (w.size() != 2) return "reveal takes @NAME";
    return name(w[1]);
  }
  if (verb == "shot" || verb == "dump") {
    c.kind = verb == "shot" ? K::Shot : K::Dump;
    if (w.size() != 2) return verb + " takes one PATH";
    c.path = w[1];
    return "";
  }
  if (verb == "quit") {
    c.kind = K::Quit;
    return w.size() == 1 ? "" : "quit takes nothing";
  }
  return "unknown command \"" + verb + "\"";
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
  ParsedScript out;
  std::istringstream in{std::string(text)};
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    // The cut comes before the split, so '#' works even inside a word: `shot a#1.png` names the
    // path "a".
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto w = words(line);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    if (auto e = readCommand(w, c); !e.empty()) {
      // The good commands before a bad line are dropped too, so a script is handed out whole or
      // not at all.
      out.commands.clear();
      out.error = "line " + std::to_string(lineNo) + ": " + e;
      return out;
    }
    out.commands.push_back(std::move(c));
  }
  return out;
}

}  // namespace nt::app
