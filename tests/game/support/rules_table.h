#pragma once
// Short ways to bring a headless game to the position a rule is tried in,
// and to read the events sent since a given moment. Built on the game rig;
// every helper plays the game through the controller's own operations.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/support/game_rig.h"

namespace nt::game::testing::rules {

// Crossings far from the north-west corner where most rule fixtures play:
// none of them touches a JackSpot those fixtures use, so detectives parked
// there block nothing Jack needs.
inline constexpr std::array<int, 5> kFarCrossings{100, 120, 200, 210, 230};

// The events sent from a moment on.
class EventMark {
 public:
  explicit EventMark(const GameRig& rig) : rig_(rig), from_(rig.events().size()) {}
  std::vector<Event> events() const;
  std::vector<std::string> names() const;
  // Only the events with one of these names, in order.
  std::vector<std::string> namesAmong(const std::vector<std::string>& wanted) const;
  // Name and fields as one JSON object each ({"event": name, ...fields}).
  std::vector<nlohmann::json> described() const;
  std::vector<nlohmann::json> fieldsOf(const std::string& name) const;
  int count(const std::string& name) const;
  void reset() { from_ = rig_.events().size(); }

 private:
  const GameRig& rig_;
  std::size_t from_;
};

// Ends the turn of whoever is to move, and lets every animation land.
void endTurn(GameRig& rig);
// Places detective i on crossings[i - 1], each through its own selection and tap.
void placeDetectives(GameRig& rig, const std::array<int, 5>& crossings);
// From a fresh controller: hideout, KILL at `moveCount`, the night's crime on
// `crime`, Jack's end of turn, the five placements, the detectives' end of
// turn. Jack is then in play on `crime`, to move at `moveCount` + 1.
void openNightOne(GameRig& rig, int hideout, int crime, const std::array<int, 5>& crossings,
                  int moveCount = 5);
// Whole rounds (Jack steps between JackSpots 1 and 7 through crossing 3,
// the detectives do nothing) until Jack is to move at `moveCount`. Jack
// must stand on 1 or 7 and the detectives away from crossing 3.
void playRoundsUntil(GameRig& rig, int moveCount);
// A tap that must be accepted, then the move it starts played to its end.
void moveJackTo(GameRig& rig, int spot);
void moveDetectiveTo(GameRig& rig, int detective, int crossing);

// An event as EventMark::described() gives it: {"event": name, ...fields}.
inline nlohmann::json ev(const std::string& name, nlohmann::json fields = nlohmann::json::object()) {
  fields["event"] = name;
  return fields;
}

// The fields an event carried, without the object field.
nlohmann::json fields(const Event& e);

}  // namespace nt::game::testing::rules
