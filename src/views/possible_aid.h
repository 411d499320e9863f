#pragma once
// The "where could Jack be?" aid: the JackSpots he could stand on and those
// that could be his hideout, as the detectives can know them. In a live
// Hidden Jack game it is the players' choice, and shows on the detectives'
// turn; in the replay of a Hidden Jack game it shows at every step, as the
// detectives knew it then, beside his true position. It is worked out from
// the public facts of the recorded game only (game/knowledge/recorded_view.h),
// so nothing it draws can tell the detectives more than they saw.
#include <functional>
#include <memory>
#include <optional>

#include "framework/runtime.h"
#include "framework/signal.h"
#include "game/controller.h"
#include "game/knowledge/knowledge.h"
#include "game/knowledge/recorded_view.h"
#include "game/routes.h"
#include "views/possible_shading.h"

namespace nt::views {

struct AidChanged {};

class PossibleAid {
 public:
  struct Shown {
    game::SpotSet locations;
    game::SpotSet hideouts;
  };

  PossibleAid(Runtime& runtime, game::Controller& controller, std::shared_ptr<PossibleShading> shading, bool replay,
              bool on);

  // Works out what to show a frame after each of the controller's changes
  // (by then the change is in the records).
  void listen(const std::weak_ptr<PossibleAid>& self);

  // The players' choice, in a live game.
  bool on() const { return on_; }
  void setOn(bool on);
  // Whether the choice is there to make now: a live Hidden Jack game on the detectives' turn.
  bool offered() const;
  // What the map shades now; none while the aid is not shown.
  const std::optional<Shown>& shown() const { return shown_; }
  // Told after every working-out (what is shown or offered may have changed).
  [[nodiscard]] Connection onChange(std::function<void(const AidChanged&)> handler) {
    return changed_.connect(std::move(handler));
  }
  // What the shown sets come from: the knowledge of every night so far, and
  // the move slot of each night's moves (for the sheet's cells).
  const game::knowledge::Knowledge& knowledge() const { return knowledge_; }
  const game::knowledge::StepSlots& stepSlots() const { return slots_; }

  void refresh();

 private:
  bool showsNow() const;

  Runtime& runtime_;
  game::Controller& controller_;
  std::shared_ptr<PossibleShading> shading_;
  const bool replay_;
  bool on_;
  game::RouteFinder routes_;
  game::knowledge::Knowledge knowledge_;
  std::optional<Shown> shown_;
  bool refreshDue_ = false;
  game::knowledge::StepSlots slots_;
  Signal<AidChanged> changed_;
  Connections connections_;
};

std::shared_ptr<PossibleAid> createPossibleAid(Runtime& runtime, game::Controller& controller,
                                               std::shared_ptr<PossibleShading> shading, bool replay, bool on);

}  // namespace nt::views
