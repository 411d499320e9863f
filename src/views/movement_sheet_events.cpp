// The movement sheet's answers to the controller's events.
#include "views/field_text.h"
#include "views/movement_sheet.h"

namespace nt::views {

namespace {

// `spot` is a JackSpot number, or the empty text that clears the cell.
std::optional<int> spotField(const nlohmann::json& spot) {
  if (spot.is_number()) return spot.get<int>();
  if (spot.is_string() && !spot.get<std::string>().empty()) {
    try {
      return std::stoi(spot.get<std::string>());
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

TrackToken tokenField(const nlohmann::json& token) {
  if (token.is_string() && token.get<std::string>() == "carriage") return TrackToken::Carriage;
  if (token.is_string() && token.get<std::string>() == "alley") return TrackToken::Alley;
  return TrackToken::None;
}

}  // namespace

void MovementSheet::listen(const std::weak_ptr<MovementSheet>& self) {
  auto on = [&](const char* name, void (*handler)(MovementSheet&, const Event&)) {
    controller_.addEventListener(name, [self, handler](const Event& e) {
      if (auto sheet = self.lock()) handler(*sheet, e);
    });
  };
  on("toggleMovementSheet", [](MovementSheet& sheet, const Event&) { sheet.toggleAsked(); });
  on("updateMoveTrack", [](MovementSheet& sheet, const Event& e) {
    sheet.updateMoveTrack(spotField(e["spot"]), e["turn"].get<int>(), e["night"].get<int>(),
                          e.has("token") ? tokenField(e["token"]) : TrackToken::None);
  });
  on("setHideout", [](MovementSheet& sheet, const Event& e) {
    const std::string hideout = fieldText(e["hideout"]);
    sheet.debug("[createMovementSheet][setHideout] Set Hideout " + hideout);
    sheet.hideout_->setText(hideout);
  });
  on("toggleRound", [](MovementSheet& sheet, const Event& e) { sheet.onRound(fieldText(e["winner"])); });
  on("enableOverlay", [](MovementSheet& sheet, const Event& e) { sheet.onOverlay(fieldFlag(e["enabled"])); });
  if (!replay_) {
    on("enableReplay", [](MovementSheet& sheet, const Event& e) { sheet.onReplayEnabled(fieldFlag(e["enabled"])); });
  }
  auto history = [](MovementSheet& sheet, const Event& e) {
    // The recorded game itself, shared: taken as a pointer, const or not.
    const game::GameHistory* h = nullptr;
    if (auto p = std::any_cast<const game::GameHistory*>(&e.object)) h = *p;
    else if (auto q = std::any_cast<game::GameHistory*>(&e.object)) h = *q;
    if (h) sheet.writeHistory(*h);
  };
  on("preloadReplay", history);
  on("resumeGame", history);
}

std::shared_ptr<MovementSheet> createMovementSheet(Runtime& runtime, game::Controller& controller, bool replay) {
  auto sheet = std::make_shared<MovementSheet>(runtime, controller, replay);
  sheet->listen(sheet);
  return sheet;
}

}  // namespace nt::views
