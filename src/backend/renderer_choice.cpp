/*
 * Turns a request and some facts about the machine into two renderer attempts, in order of
 * preference, and a reason. chooseRenderer weighs the facts from strongest to weakest: an explicit
 * request, the driver variable, the platform, then the device nodes. The first that settles the
 * matter goes to choose, which builds both attempts, so a fallback is there whichever kind wins.
 * No state is kept between calls.
 */
#include "backend/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace nt::backend {

namespace {

bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The text must be longer than the prefix: "/dev/dri/card0" matches "/dev/dri/card", but the bare
// prefix does not.
bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

RendererChoice choose(RendererKind first, const RendererFacts& facts, std::string reason) {
  // The software attempt names no driver: SDL then picks by the software
  // flag, keeping its draw batching (naming a driver turns batching off).
  RendererAttempt software{RendererKind::Software, "", facts.linuxDesktop};
  // An accelerated driver named in SDL_RENDER_DRIVER is the one to try;
  // otherwise SDL takes its first accelerated driver that works.
  const std::string& named = facts.renderDriverVariable;
  // Passing "software" on as a driver name would make both attempts the same renderer and leave no
  // fallback. With "opengl" in the variable and software asked for, the fallback is accelerated
  // with driver "opengl".
  RendererAttempt accelerated{RendererKind::Accelerated, sameName(named, "software") ? "" : named, false};
  RendererChoice c;
  c.attempts = first == RendererKind::Software ? std::vector{software, accelerated}
                                               : std::vector{accelerated, software};
  c.reason = std::move(reason);
  return c;
}

}  // namespace

bool isGraphicsDeviceNode(const std::string& path) {
  return startsWith(path, "/dev/dri/renderD") || startsWith(path, "/dev/dri/card") || path == "/dev/nvidiactl" ||
         path == "/dev/nvidia0";
}

std::vector<std::string> graphicsDeviceNodesPresent() {
  std::vector<std::string> nodes;
  std::error_code ec;
  // The error_code overloads do not throw when /dev/dri is missing or unreadable: the loop ends
  // and the other nodes are still looked for.
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
    nodes.push_back(it->path().string());
  for (const char* path : {"/dev/nvidiactl", "/dev/nvidia0"})
    if (std::filesystem::exists(path, ec)) nodes.emplace_back(path);
  return nodes;
}

RendererChoice chooseRenderer(const RendererFacts& facts) {
  using K = RendererKind;
  switch (facts.request) {
    case RendererRequest::Accelerated:
      return choose(K::Accelerated, facts, "asked for with --renderer accelerated");
    case RendererRequest::Software:
      return choose(K::Software, facts, "asked for with --renderer software");
    case RendererRequest::Auto:
      break;
  }
  if (!facts.renderDriverVariable.empty()) {
    const K kind = sameName(facts.renderDriverVariable, "software") ? K::Software : K::Accelerated;
    return choose(kind, facts, "SDL_RENDER_DRIVER=" + facts.renderDriverVariable);
  }
  if (!facts.linuxDesktop) return choose(K::Accelerated, facts, "the platform's accelerated renderer");
  // An unset function counts as an empty list, which leads to software.
  const std::vector<std::string> nodes = facts.deviceNodes ? facts.deviceNodes() : std::vector<std::string>{};
  const auto device = std::find_if(nodes.begin(), nodes.end(), isGraphicsDeviceNode);
  if (device != nodes.end()) return choose(K::Accelerated, facts, "graphics device " + *device);
  return choose(K::Software, facts,
                "no graphics device (/dev/dri, /dev/nvidia*): OpenGL would draw on the CPU too, at a cost in memory");
}

}  // namespace nt::backend
