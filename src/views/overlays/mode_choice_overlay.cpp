#include "views/overlays/mode_choice_overlay.h"

namespace nt::views {

TwoChoiceOverlayPtr createModeChoiceOverlay(Runtime& runtime, std::function<void(game::GameMode)> chosen) {
  auto overlay = make<TwoChoiceOverlay>(runtime, TwoChoiceTexts{
                                                     .groupName = "overlay.mode",
                                                     .upperLabel = "Hidden Jack",
                                                     .lowerLabel = "Open board",
                                                     .upperAreaName = "mode.hidden",
                                                     .lowerAreaName = "mode.open",
                                                     .showLine = "[createModeChoiceOverlay][toggleOverlay] Show Overlay",
                                                     .hideLine = "[createModeChoiceOverlay][toggleOverlay] Hide Overlay",
                                                 });
  auto choose = [chosen](game::GameMode mode) {
    return [chosen, mode](TwoChoiceOverlay& self) {
      self.debug(std::string("[createModeChoiceOverlay][choose] ") + std::string(game::modeName(mode)));
      self.toggleOverlay();
      if (chosen) chosen(mode);
    };
  };
  overlay->onUpper(choose(game::GameMode::Hidden));
  overlay->onLower(choose(game::GameMode::Open));
  // Back leaves the question as if New Game had not been tapped.
  overlay->onBack(TwoChoiceOverlay::Back::Close);
  return overlay;
}

void markLastMode(TwoChoiceOverlay& overlay, game::GameMode last) {
  overlay.setNote(last == game::GameMode::Hidden, "as last time");
}

}  // namespace nt::views
