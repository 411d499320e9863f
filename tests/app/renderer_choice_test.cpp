// Which renderer a window draws with, from the request, SDL_RENDER_DRIVER,
// the platform and the device nodes present, and the fallback after it.
#include <gtest/gtest.h>

#include "backend/renderer_choice.h"

namespace {

using nt::backend::chooseRenderer;
using nt::backend::isGraphicsDeviceNode;
using nt::backend::RendererFacts;
using nt::backend::RendererKind;
using nt::backend::RendererRequest;
using Nodes = std::vector<std::string>;

constexpr auto A = RendererKind::Accelerated;
constexpr auto S = RendererKind::Software;

const Nodes kNoDevice{};
// The by-path entry comes first on purpose: the case using this list expects the reason to name
// /dev/dri/renderD128, so a choice that simply took the first entry would fail.
const Nodes kDrmRender{"/dev/dri/by-path", "/dev/dri/renderD128"};
const Nodes kDrmCardOnly{"/dev/dri/card0"};
const Nodes kNvidia{"/dev/nvidiactl", "/dev/nvidia0"};
// The folder has an entry, but not one that counts as a device. A check for a non-empty list would
// pick accelerated here, while the case expects software.
const Nodes kNotADevice{"/dev/dri/by-path"};

// One row of the table: the facts given to chooseRenderer and what must come back. The fallback
// has no field, since it must be whichever kind is not `first`.
struct Case {
  const char* what;
  RendererRequest request;
  const char* variable;  // SDL_RENDER_DRIVER
  bool linuxDesktop;
  Nodes nodes;
  RendererKind first;
  // Checked wherever the accelerated attempt stands, even as the fallback: with software requested
  // and the variable set to "opengl", the second attempt must still carry "opengl". A variable
  // naming software gives an empty hint here.
  const char* accelerateDriver;  // the driver hint of the accelerated attempt
  // A substring the reason must contain, so the rest of its wording can change without breaking
  // the table.
  const char* reasonHas;
};

TEST(RendererChoice, FollowsTheRequestThenTheVariableThenTheMachine) {
  using R = RendererRequest;
  const std::vector<Case> cases{
      {"auto, no graphics device", R::Auto, "", true, kNoDevice, S, "", "no graphics device"},
      {"auto, a DRM render node", R::Auto, "", true, kDrmRender, A, "", "/dev/dri/renderD128"},
      {"auto, a DRM card node only", R::Auto, "", true, kDrmCardOnly, A, "", "/dev/dri/card0"},
      {"auto, NVIDIA's own nodes", R::Auto, "", true, kNvidia, A, "", "/dev/nvidiactl"},
      {"auto, /dev/dri without device nodes", R::Auto, "", true, kNotADevice, S, "", "no graphics device"},
      {"auto, not a Linux desktop, no device", R::Auto, "", false, kNoDevice, A, "", "platform"},
      {"auto, the variable names software", R::Auto, "software", true, kDrmRender, S, "", "SDL_RENDER_DRIVER"},
      {"auto, the variable in capitals", R::Auto, "SOFTWARE", false, kNoDevice, S, "", "SDL_RENDER_DRIVER"},
      {"auto, the variable names a GL driver", R::Auto, "opengles2", true, kNoDevice, A, "opengles2",
       "SDL_RENDER_DRIVER=opengles2"},
      {"accelerated over no device", R::Accelerated, "", true, kNoDevice, A, "", "--renderer accelerated"},
      {"accelerated over the variable's software", R::Accelerated, "software", true, kNoDevice, A, "",
       "--renderer accelerated"},
      {"software over a device", R::Software, "", true, kDrmRender, S, "", "--renderer software"},
      {"software over the variable's GL driver", R::Software, "opengl", true, kDrmRender, S, "opengl",
       "--renderer software"},
      {"software on another platform", R::Software, "", false, kNoDevice, S, "", "--renderer software"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RendererFacts facts;
    facts.request = c.request;
    facts.renderDriverVariable = c.variable;
    facts.linuxDesktop = c.linuxDesktop;
    // Capturing the row by reference works because `cases` outlives the call to chooseRenderer.
    facts.deviceNodes = [&c] { return c.nodes; };
    const auto choice = chooseRenderer(facts);
    // This must stop the test on failure, because both attempts are indexed just below.
    ASSERT_EQ(choice.attempts.size(), 2u);
    EXPECT_EQ(choice.attempts[0].kind, c.first);
    // The other kind is always the fallback.
    EXPECT_NE(choice.attempts[1].kind, c.first);
    // Attempts are told apart by kind, not position, as the accelerated one comes first in some
    // rows and second in others.
    for (const auto& attempt : choice.attempts) {
      if (attempt.kind == A) {
        EXPECT_EQ(attempt.driver, c.accelerateDriver);
        EXPECT_FALSE(attempt.nativeFramebuffer);
      } else {
        // Software names no driver, so the variable cannot turn it into
        // another; only a Linux desktop draws without a texture framebuffer.
        EXPECT_EQ(attempt.driver, "");
        EXPECT_EQ(attempt.nativeFramebuffer, c.linuxDesktop);
      }
    }
    EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << choice.reason;
  }
}

// The node lookup is a callback, so counting its calls shows whether the choice needed it. Each
// row in the loop is settled earlier: two by the request, one by the variable, one by not being a
// Linux desktop.
TEST(RendererChoice, LooksForDevicesOnlyWhenTheChoiceDependsOnThem) {
  for (const auto& [request, variable, linuxDesktop] :
       std::vector<std::tuple<RendererRequest, std::string, bool>>{{RendererRequest::Software, "", true},
                                                                  {RendererRequest::Accelerated, "", true},
                                                                  {RendererRequest::Auto, "opengl", true},
                                                                  {RendererRequest::Auto, "", false}}) {
    int asked = 0;
    RendererFacts facts{request, variable, linuxDesktop, [&asked] {
                          ++asked;
                          return Nodes{};
                        }};
    chooseRenderer(facts);
    EXPECT_EQ(asked, 0) << variable << " " << linuxDesktop;
  }
  // The counterpart to the zero counts: automatic choice, no variable, Linux desktop. Without it,
  // a chooser that never looked for devices would pass. Exactly one call is allowed, so the list
  // must not be fetched again for the reason.
  int asked = 0;
  chooseRenderer(RendererFacts{RendererRequest::Auto, "", true, [&asked] {
                                 ++asked;
                                 return Nodes{};
                               }});
  EXPECT_EQ(asked, 1);
}

TEST(RendererChoice, KnowsTheGraphicsDeviceNodes) {
  for (const char* yes : {"/dev/dri/renderD128", "/dev/dri/renderD129", "/dev/dri/card0", "/dev/dri/card1",
                          "/dev/nvidiactl", "/dev/nvidia0"})
    EXPECT_TRUE(isGraphicsDeviceNode(yes)) << yes;
  // Several of these share a prefix with real nodes, so matching on the prefix alone is not
  // enough: "/dev/dri/renderD" lacks its number, and "/dev/nvidia-uvm" has a suffix where
  // "/dev/nvidia0" has a digit.
  for (const char* no : {"/dev/dri", "/dev/dri/", "/dev/dri/by-path", "/dev/dri/renderD", "/dev/nvidia-uvm",
                         "/dev/nvidia-modeset", "/dev/null", "/dev/fb0"})
    EXPECT_FALSE(isGraphicsDeviceNode(no)) << no;
}

}  // namespace
