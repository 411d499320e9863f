#pragma once
// Which renderer a window draws with, and what to try when that fails.
//
// On a Linux desktop with no graphics device, SDL's "accelerated" OpenGL
// renderer runs on a GL driver that rasterises on the CPU: it draws the
// app's frames no faster than SDL's own software renderer, yet maps some
// 60 MiB of driver libraries the moment it starts and runs worker threads
// of its own. There, unless asked otherwise, a window draws in software.
// Everywhere else (phones, tablets, other desktops, the browser) the
// platform's accelerated renderer is used, as it always was.
//
// No SDL here: the facts are handed in, so every case is a table row.
#include <functional>
#include <string>
#include <vector>

namespace nt::backend {

// What the player or maintainer asked for (--renderer).
enum class RendererRequest { Auto, Accelerated, Software };

enum class RendererKind { Accelerated, Software };

struct RendererFacts {
  RendererRequest request = RendererRequest::Auto;
  // SDL_RENDER_DRIVER as set in the environment ("" when unset): SDL's own
  // way of naming a render driver, which wins over Auto.
  std::string renderDriverVariable;
  // A Linux desktop (not a phone, a tablet or a browser).
  bool linuxDesktop = false;
  // The device nodes present under /dev that may be a graphics device;
  // asked only when the choice depends on them (a test hands in a list).
  std::function<std::vector<std::string>()> deviceNodes;
};

// One way to make the window's renderer.
struct RendererAttempt {
  RendererKind kind = RendererKind::Accelerated;
  // The value SDL's render-driver hint is set to for this attempt: a driver's
  // name, or "" to let SDL take the first driver of the kind.
  std::string driver;
  // Software only: the window's pixels go to the windowing system directly,
  // not through a texture of an accelerated renderer (which would load the
  // GL driver after all).
  bool nativeFramebuffer = false;
};

struct RendererChoice {
  // In order: the chosen renderer, then the other one as the fallback.
  std::vector<RendererAttempt> attempts;
  // Why, in a few words, for the debug line at start-up.
  std::string reason;
};

RendererChoice chooseRenderer(const RendererFacts& facts);

// Whether a device node is one an accelerated GL driver could draw with: a
// DRM node (/dev/dri/renderD*, /dev/dri/card*) or a node of NVIDIA's own
// driver (/dev/nvidiactl, /dev/nvidia0).
bool isGraphicsDeviceNode(const std::string& path);

// The candidates present on this machine: the entries of /dev/dri and those
// of NVIDIA's nodes that exist.
std::vector<std::string> graphicsDeviceNodesPresent();

}  // namespace nt::backend
