#pragma once
// What the detectives see of a game, and nothing more: the crimes, how
// each move of Jack was made (an ordinary move, an alley, the carriage's
// first or second move) and where the detectives stood as he made it, and
// what every search found. There is no field for where Jack is: a computer
// detective given only this view cannot read his secret, and the knowledge
// built from it is the same for every trail that fits it.
#include <cstdint>
#include <vector>

#include "game/rules/action.h"
#include "game/rules/game_state.h"
#include "game/spot_set.h"

namespace nt::game::knowledge {

enum class StepKind : std::uint8_t {
  Ordinary,        // by the crossings (not through one a detective stands on) or a ProxyPoint
  Alley,           // as ordinary, or straight to an alley neighbour
  CarriageFirst,   // through any crossing
  CarriageSecond,  // through any crossing, not back to where the carriage move began
};

struct JackStep {
  StepKind kind = StepKind::Ordinary;
  SpotSet blocked;  // the crossings the detectives stood on
  bool operator==(const JackStep&) const = default;
};

enum class Finding : std::uint8_t {
  Clue,       // the spot is on his trail of this night (it showed no public token before)
  Nothing,    // CLUE found nothing: he has not passed there this night
  NoOneHere,  // ARREST failed: he is not there now
  JackHere,   // the open board asked CLUE or ARREST: he is there now
};

struct SearchFact {
  int spot = 0;
  Finding finding = Finding::Clue;
  int afterSteps = 0;  // how many of the night's moves he had made
  bool operator==(const SearchFact&) const = default;
};

struct PublicNight {
  std::vector<int> crimes;  // in order; he enters play on the last, once inPlay
  bool inPlay = false;
  std::vector<JackStep> steps;
  std::vector<SearchFact> searches;
  bool endedAtHideout = false;
  bool operator==(const PublicNight&) const = default;
};

struct PublicView {
  std::vector<PublicNight> nights;  // one for each night begun
  bool operator==(const PublicView&) const = default;
};

// Adds what the detectives saw of `action`, taken in `before` and leading
// to `after`, to the view.
void observe(PublicView& view, const rules::GameState& before, const rules::Action& action,
             const rules::GameState& after);

}  // namespace nt::game::knowledge
