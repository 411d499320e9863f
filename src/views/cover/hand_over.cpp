#include "views/cover/hand_over.h"

#include "views/controller_listener.h"

namespace nt::views {

HandOver::HandOver(Runtime& runtime, game::Controller& controller, bool replay)
    : runtime_(runtime), controller_(controller), replay_(replay), cover_(createTurnCover(runtime)) {}

bool HandOver::hiding() const {
  return !replay_ && controller_.mode() == game::GameMode::Hidden && !controller_.gameOver();
}

void HandOver::judge() {
  if (!hiding()) {
    cover_->hide();
    setAudience(Audience::Everyone);
    return;
  }
  const auto& setup = controller_.setup();
  if (setup.computerJack && !setup.computerDetectives) {
    // The people at the device are the detectives, all game long: no
    // hand-over, and what a resume catches up on is drawn for them too.
    setAudience(Audience::Detectives);
    if (controller_.resuming()) cover_->show(CoverKind::CatchUp);
    else cover_->hide();
    return;
  }
  if (setup.computerPlays()) {
    // The person is Jack (or no one plays): nothing at the device is secret.
    cover_->hide();
    setAudience(Audience::Everyone);
    return;
  }
  if (controller_.resuming()) {
    // Everything replayed is drawn for the detectives; the busy indicator
    // above the cover still shows how far it has come and takes its tap.
    setAudience(Audience::Detectives);
    cover_->show(CoverKind::CatchUp);
    return;
  }
  if (controller_.currentPlayer() == game::Side::Jack) {
    if (nightsEndOnShow_) {
      // Everyone looks at the night's end: nothing of his until his cover.
      setAudience(Audience::Detectives);
      cover_->hide();
      return;
    }
    if (audience_ == Audience::Everyone && !cover_->kind()) return;  // the device is Jack's already
    setAudience(Audience::Detectives);
    if (cover_->kind() != CoverKind::Jack) cover_->show(CoverKind::Jack);
    return;
  }
  // The detectives' turn: theirs from this very call, whoever had the device.
  const bool handedOver = audience_ == Audience::Everyone || cover_->kind() == CoverKind::CatchUp ||
                          cover_->kind() == CoverKind::Jack;
  setAudience(Audience::Detectives);
  if (handedOver) cover_->show(CoverKind::Detectives, newsForTheDetectives());
}

std::string HandOver::newsForTheDetectives() const {
  // The night's end was on screen for the whole table, on Jack's turn: told
  // again as the device comes back to the detectives, for whoever missed it.
  if (nightTheyHad_ == 0 || controller_.night() <= nightTheyHad_) return {};
  return "Jack reached his hideout. Night " + std::to_string(controller_.night()) + " begins";
}

void HandOver::lift(CoverKind kind) {
  cover_->hide();
  if (kind == CoverKind::Detectives) nightTheyHad_ = controller_.night();
  if (kind == CoverKind::Jack && controller_.currentPlayer() == game::Side::Jack && hiding())
    setAudience(Audience::Everyone);
  judge();
}

void HandOver::putAway() {
  if (!hiding() || controller_.setup().computerPlays() || audience_ != Audience::Everyone) return;
  // Only Jack is ever shown his secret in a game between people: the device
  // is his no longer, and his turn starts behind his cover again.
  setAudience(Audience::Detectives);
  judge();
}

void HandOver::nightsEndSeen() {
  if (!nightsEndOnShow_) return;
  nightsEndOnShow_ = false;
  judge();
}

void HandOver::roundEnded(const game::ToggleRound& round) {
  // A catch-up replays the nights' ends it passes; only a live one is shown.
  nightsEndOnShow_ = round.how == game::RoundEnd::Hideout && !controller_.resuming();
  judge();
}

void HandOver::setAudience(Audience audience) {
  if (audience == audience_) return;
  audience_ = audience;
  audienceChanged_.emit({audience});
}

void HandOver::listen(const std::weak_ptr<HandOver>& self) {
  cover_->onLift([self](CoverKind kind) {
    if (auto h = self.lock()) h->lift(kind);
  });
  auto again = [self](const auto&) {
    if (auto h = self.lock()) h->judge();
  };
  connections_ += controller_.on<game::ToggleCurrentPlayer>(again);
  connections_ += controller_.on<game::ToggleHideoutSelect>(again);
  connections_ += controller_.on<game::EnableOverlay>(again);
  connections_ += controller_.on<game::ToggleRound>([self](const game::ToggleRound& round) {
    if (auto h = self.lock()) h->roundEnded(round);
  });
  connections_ += controller_.on<game::ResumeGame>(again);
  connections_ += controller_.on<game::CatchUpEnded>(again);
  connections_ += controller_.on<game::SetNight>(again);
  connections_ += runtime_.onLeftScreen([self](const Runtime::LeftScreen&) {
    if (auto h = self.lock()) h->putAway();
  });
}

std::shared_ptr<HandOver> createHandOver(Runtime& runtime, game::Controller& controller, bool replay) {
  auto handOver = std::make_shared<HandOver>(runtime, controller, replay);
  // Not judged yet: the scene first says how the game is played.
  handOver->listen(handOver);
  return handOver;
}

}  // namespace nt::views
