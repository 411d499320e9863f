#pragma once
// Passing one device between Jack and the detectives in Hidden Jack: which
// cover lies over the board and who may look at what lies beneath. The
// rules are those of the turn: whenever the game stands on Jack's turn while
// the detectives may be looking (his turn comes, a night starts, an undo
// goes back into his turn, a resumed game stands on it), his cover comes
// first and nothing of his is drawn until he has held it; the moment the
// turn passes to the detectives, the screen is theirs, under a cover one tap
// lifts. The night's end, when Jack enters his hideout, is news for the
// whole table: the screen is the detectives' at once, the movement sheet
// showing them its public part, and Jack's cover for the next night comes
// only once they have closed it. A resumed game catches up under its own
// cover. On an open board, in the replay and once the game is over,
// everyone sees everything. With the computer playing a side there is one
// audience at the device all game: the detectives facing the computer's
// Jack, and everyone (the person is Jack) facing the computer's detectives;
// no covers pass the device.
// Should the app leave the screen while Jack looks at his turn, his cover
// comes back at once: whoever picks the device up finds it covered.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/runtime.h"
#include "framework/signal.h"
#include "game/controller.h"
#include "views/audience.h"
#include "views/cover/turn_cover.h"

namespace nt::views {

struct AudienceChanged {
  Audience audience = Audience::Everyone;
};

class HandOver {
 public:
  HandOver(Runtime& runtime, game::Controller& controller, bool replay);

  const std::shared_ptr<TurnCover>& cover() const { return cover_; }
  std::optional<CoverKind> coverShown() const { return cover_->kind(); }
  Audience audience() const { return audience_; }
  // Told of the audience at once, then of every change in the same call
  // that made it, so the next frame is drawn for the new one.
  [[nodiscard]] Connection onAudience(std::function<void(const AudienceChanged&)> handler) {
    handler({audience_});
    return audienceChanged_.connect(std::move(handler));
  }

  // Looks at the game again and sets the cover and the audience it calls for.
  void judge();
  // The sheet the night's end opened has been closed: the next night is Jack's.
  void nightsEndSeen();
  void listen(const std::weak_ptr<HandOver>& self);

 private:
  void setAudience(Audience audience);
  void putAway();
  std::string newsForTheDetectives() const;
  void lift(CoverKind kind);
  void roundEnded(const game::ToggleRound& round);
  bool hiding() const;  // a game whose screen keeps Jack's secret

  Runtime& runtime_;
  game::Controller& controller_;
  const bool replay_;
  std::shared_ptr<TurnCover> cover_;
  // Until Jack has held his cover, the detectives may be looking.
  Audience audience_ = Audience::Detectives;
  // The night the detectives last took the device in (0: not yet in this
  // scene), so that their cover says when a night has ended since.
  int nightTheyHad_ = 0;
  // From Jack's entry into his hideout in live play until the sheet that
  // shows it is closed.
  bool nightsEndOnShow_ = false;
  Signal<AudienceChanged> audienceChanged_;
  Connections connections_;
};

std::shared_ptr<HandOver> createHandOver(Runtime& runtime, game::Controller& controller, bool replay);

}  // namespace nt::views
