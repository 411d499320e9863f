/*
 * Turns the argument words into Options in one pass from left to right, or into an error text for
 * the first word that cannot be used. An option with a value pulls the next word itself, and small
 * parsers judge sizes, renderers and seeds. Nothing is printed here; the caller shows the error or
 * the usage text.
 */
#include "app/options.h"

#include <charconv>

namespace nt::app {

namespace {

// Splits at the first 'x': 1334x750 gives 1334 and 750, while 100x200x300 fails because "200x300"
// is not one number. Both sides must lie from 64 to 16384. `w` may already be changed when `h`
// fails.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto num = [](const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 64 && out <= 16384;
  };
  return num(text.substr(0, x), w) && num(text.substr(x + 1), h);
}

bool parseRenderer(const std::string& text, backend::RendererRequest& out) {
  using R = backend::RendererRequest;
  if (text == "auto") out = R::Auto;
  else if (text == "accelerated") out = R::Accelerated;
  else if (text == "software") out = R::Software;
  else return false;
  return true;
}

// For an unsigned value from_chars takes no sign and reports overflow, so -1 and 4294967296 both
// fail instead of wrapping.
bool parseSeed(const std::string& text, std::uint32_t& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::string usage() {
  return "usage: nighttrail [--device WxH] [--headless] [--documents DIR] [--resources DIR]\n"
         "                  [--debug] [--script FILE] [--screenshot PATH] [--events FILE]\n"
         "                  [--draw-every-frame] [--whole-pictures] [--renderer auto|accelerated|software]\n"
         "                  [--seed N] [--think-on-frames]\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` on, so the loop does not read the value as an option. The word itself is not
    // looked at: `--script --debug` takes "--debug" as the path.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (a == "--whole-pictures") {
      o.wholePictures = true;
    } else if (a == "--think-on-frames") {
      o.thinkOnFrames = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad word after --help still gives an error.
      o.help = true;
    } else if (a == "--device") {
      if (!value(v) || !parseSize(v, o.deviceWide, o.deviceHigh))
        return {std::nullopt, "--device takes a size like 1334x750"};
    } else if (a == "--seed") {
      std::uint32_t seed = 0;
      if (!value(v) || !parseSeed(v, seed)) return {std::nullopt, "--seed takes a whole number from 0 to 4294967295"};
      o.seed = seed;
    } else if (a == "--renderer") {
      if (!value(v) || !parseRenderer(v, o.renderer))
        return {std::nullopt, "--renderer takes auto, accelerated or software"};
    } else if (a == "--documents" || a == "--resources" || a == "--script" || a == "--screenshot" ||
               a == "--events") {
      if (!value(v) || v.empty()) return {std::nullopt, a + " takes a path"};
      if (a == "--documents") o.documents = v;
      if (a == "--resources") o.resources = v;
      if (a == "--script") o.script = v;
      if (a == "--screenshot") o.screenshot = v;
      if (a == "--events") o.events = v;
    } else {
      return {std::nullopt, "unknown option " + a};
    }
  }
  return {o, ""};
}

}  // namespace nt::app
