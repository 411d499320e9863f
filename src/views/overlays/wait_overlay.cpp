#include "views/overlays/wait_overlay.h"

#include <array>
#include <string>

#include "game/controller.h"
#include "views/controller_listener.h"

namespace nt::views {
namespace {

constexpr int kNoWait = 5;     // the counter with no wait taken: the night starts at move 5
constexpr int kLastWait = 1;   // four waits taken: no further wait
constexpr double kDimmed = 0.5;

// The counter 5..1 shows the waits taken plus one, as a numeral.
std::string numeralFor(int counter) {
  static constexpr std::array<const char*, 5> kNumerals{"I", "II", "III", "IV", "V"};
  return kNumerals.at(static_cast<std::size_t>(kNoWait - counter));
}

// The wait counter and its label. Held by the overlay's own choices and the
// controller's listener; it points back at the overlay without owning it.
class WaitCounter {
 public:
  explicit WaitCounter(TwoChoiceOverlay& overlay) : overlay_(overlay) {}

  int value() const { return counter_; }

  void reset() {
    counter_ = kNoWait;
    overlay_.upperText().alpha = 1;
    refreshLabel();
  }

  void wait() {
    if (counter_ <= kLastWait) return;
    --counter_;
    refreshLabel();
  }

 private:
  void refreshLabel() {
    const std::string numeral = numeralFor(counter_);
    if (counter_ == kLastWait) {
      overlay_.upperText().alpha = kDimmed;
      overlay_.debug("[createWaitOverlay][setWait] Button Disabled");
    }
    overlay_.debug("[createWaitOverlay][setWait] Set Wait (" + std::to_string(counter_) + "/" + numeral + ")");
    overlay_.setUpperLabel("WAIT (" + numeral + ")");
  }

  TwoChoiceOverlay& overlay_;
  int counter_ = kNoWait;
};

}  // namespace

TwoChoiceOverlayPtr createWaitOverlay(Runtime& runtime, game::Controller& controller) {
  auto overlay = make<TwoChoiceOverlay>(runtime, TwoChoiceTexts{
                                                     .groupName = "overlay.wait",
                                                     .upperLabel = "WAIT (" + numeralFor(kNoWait) + ")",
                                                     .lowerLabel = "KILL",
                                                     .upperAreaName = "wait.wait",
                                                     .lowerAreaName = "wait.kill",
                                                     .showLine = "[createWaitOverlay][setWait] Show Overlay and reset",
                                                     .hideLine = "[createWaitOverlay][setWait] Hide Overlay",
                                                     .veilOpacity = 0.95,
                                                 });
  auto counter = std::make_shared<WaitCounter>(*overlay);

  overlay->onUpper([counter](TwoChoiceOverlay&) { counter->wait(); });
  // No hide here: start itself asks for the toggle that hides the overlay.
  overlay->onLower([counter, &controller](TwoChoiceOverlay& self) {
    self.debug("[createWaitOverlay][setWait] Kill (" + std::to_string(counter->value()) + ")");
    controller.start(counter->value());
  });
  // Every request toggles, whatever its `enabled` says; each showing starts afresh.
  overlay->keep(listenTo(controller, std::weak_ptr<TwoChoiceOverlay>(overlay),
                         [counter](TwoChoiceOverlay& self, const game::ToggleActionOverlay&) {
                           if (self.toggleOverlay()) counter->reset();
                         }));
  return overlay;
}

}  // namespace nt::views
