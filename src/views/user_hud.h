#pragma once
// The HUD: the strip of controls along the bottom of the board and replay
// screens, plus the back button. It holds no game state: every tap calls
// the controller, and every change of its look answers a controller event.
// What it keeps is only what it needs to draw: each control's opacity
// (which is also whether the control is enabled: exactly 1), the carriage
// button's locked flag, and where the icons and token buttons stand.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>

#include "framework/runtime.h"
#include "game/controller.h"
#include "views/audience.h"
#include "views/hud_layout.h"
#include "views/latest_tweens.h"

namespace nt::views {

class MapView;

class UserHud : public Group {
 public:
  UserHud(Runtime& runtime, game::Controller& controller, bool replay);

  // Switches to the replay layout: play/pause, rewind and forward in place of
  // next-turn, undo and quit. The replay scene calls it once with true; the
  // flag itself is not used.
  void replayMode(bool on);

  // Connects the HUD to the controller's events; the connections go with
  // the HUD, so a HUD dropped before its controller hears nothing more.
  void listen(const std::weak_ptr<UserHud>& self);

  // Places the HUD on the screen's new size: it keeps its layout along the
  // screen's bottom edge, the back button its top-left corner.
  void relayout();

  // For the detectives' eyes the top line keeps Jack's hideout to itself.
  void setAudience(Audience audience);

  // Says a few words in the prompt area (`hud.reason`, over whatever stands
  // there) for about 1.5 s; a new reason replaces one still shown. Empty
  // says nothing.
  void showReason(std::string_view reason);
  static constexpr double kReasonMs = 1500;
  static constexpr double kReasonFadeMs = 150;  // the last part of it
  static constexpr double kReasonPlateWidth = 136, kReasonPlateHeight = 58;
  // Says why each of the map's refused taps was refused, while both live.
  void explainRefusals(MapView& map, const std::weak_ptr<UserHud>& self);
  // While the computer works out its move, says so in the prompt area
  // (`hud.thinking`, beneath a reason), over the prompt or the token buttons.
  void showThinking(bool on);
  bool thinkingShown() const { return thinking_ && thinking_->isVisible; }

 private:
  struct TextSpec {
    double size;
    bool countColour = false;
    double wrapWidth = 0;
  };
  std::shared_ptr<Text> text(const std::string& content, TextSpec spec) const;
  std::shared_ptr<Rect> image(const std::string& path, double w, double h, double scale = 1) const;
  GroupPtr labelled(const std::string& name, std::shared_ptr<Rect> icon, const std::string& label) const;
  void debug(const std::string& message) const;
  // The back button's tap: the end-game question on the board, the sheet on the replay screen.
  void goBack();
  static bool enabled(const DisplayObject& control) { return control.alpha == 1.0; }
  // The token buttons still stand at full opacity in the frame the turn
  // passes to the detectives (their fade has not begun): a tap then must
  // not select a token for the detectives' turn.
  bool jacksTurn() const { return controller_.currentPlayer() == game::Side::Jack; }

  void buildIconsAndBadges();
  void buildBand();
  void fillBesideBand(double screenWidth);
  void buildTurnControls();
  void buildReplayControls();
  void buildTokenButtons();
  void buildTexts();
  void buildReason();

  // Answers to the controller's events.
  void fade(const DisplayObjectPtr& element, double to, double delay = 0);
  void moveY(const DisplayObjectPtr& element, double to, double ms, std::function<void()> done = nullptr);
  void tokenSlide(bool enabled);
  void dropBadges();
  void showToken(const std::shared_ptr<Rect>& button, const std::string& imageBase, const DisplayObjectPtr& badge,
                 bool selected);
  void turnLayout(bool isJack);
  void selectDetective(int target);
  bool isSelected(const DisplayObject& icon) const;
  void setNight(int night);

  Runtime& runtime_;
  game::Controller& controller_;
  const bool replay_;
  const HudLayout layout_;
  LatestTweens tweens_;
  bool locked_ = false;  // the carriage button ignores taps while set

  std::vector<std::shared_ptr<Rect>> besideBand_;
  std::shared_ptr<Rect> strip_;  // the band's width of the screen, taking the taps the band's pictures leave
  std::shared_ptr<Rect> band_, back_, sheetArea_, jack_, nextTurn_, play_;
  std::array<std::shared_ptr<Rect>, 5> detectives_;
  GroupPtr undo_, quit_, forward_, rewind_;
  GroupPtr carriage_, alley_;
  std::shared_ptr<Rect> carriageImage_, alleyImage_, carriageBadge_, alleyBadge_;
  std::shared_ptr<Text> carriageCount_, alleyCount_, prompt_, status_, moveCount_, hideout_;
  std::array<std::shared_ptr<Text>, 4> nightMarks_;
  GroupPtr reason_;
  GroupPtr thinking_;  // made with the first thinking
  std::shared_ptr<Text> reasonText_;
  std::optional<TimerId> reasonTimer_;
  BackEntry backKey_;
  Connections connections_;  // the controller's events, heard while the HUD lives
};

// Builds the HUD for that controller; `replay` is true on the replay screen.
std::shared_ptr<UserHud> createUserHud(Runtime& runtime, game::Controller& controller, bool replay = false);

}  // namespace nt::views
