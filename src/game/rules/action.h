#pragma once
// One thing a player can do, as the rules see it: a tap on a spot (with
// what it means in the phase), a HUD control, or an answer to a question.
#include <cstdint>
#include <string>

namespace nt::game::rules {

enum class ActionKind : std::uint8_t {
  ChooseHideout,    // target: a JackSpot (night 0)
  Wait,             // the night starts one move later (down to move 1)
  Kill,             // the night starts at the move count reached
  PlaceCrime,       // target: a JackSpot (Jack out of play)
  MoveJack,         // target: a JackSpot
  ToggleCarriage,   // choose or put back the carriage token
  ToggleAlley,
  EnterHideout,
  KeepRunning,      // the hideout offer declined
  SelectDetective,  // target: 1..5
  PlaceDetective,   // target: a crossing (the selected detective out of play)
  MoveDetective,    // target: a crossing
  Search,           // target: a JackSpot next to the selected detective
  AnswerClue,
  AnswerArrest,
  EndTurn,
  EndGame,          // the players end the game
};

struct Action {
  ActionKind kind = ActionKind::EndGame;
  std::uint8_t target = 0;
  bool operator==(const Action&) const = default;
};

std::string describe(const Action& action);

}  // namespace nt::game::rules
