/*
 * Drives a game to a chosen position and reads back the events sent after a mark. An EventMark
 * stores only an index into the rig's event list, so it sees later events without copying any
 * until asked. The moving helpers throw when a tap is refused, which stops a test whose set-up has
 * gone wrong, and they settle the table before returning so that calls can follow one another
 * directly.
 */
#include "game/support/rules_table.h"

#include <algorithm>
#include <stdexcept>

namespace nt::game::testing::rules {

std::vector<Event> EventMark::events() const {
  const auto& all = rig_.events();
  // clearEvents can leave the list shorter than the mark. With a mark of 12 and 3 events sent
  // since the clearing, the start becomes 3 and the result is empty, not a range that begins past
  // the end.
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from_, all.size())), all.end()};
}

std::vector<std::string> EventMark::names() const {
  std::vector<std::string> out;
  for (const auto& e : events()) out.push_back(e.name);
  return out;
}

std::vector<std::string> EventMark::namesAmong(const std::vector<std::string>& wanted) const {
  std::vector<std::string> out;
  for (const auto& e : events())
    if (std::find(wanted.begin(), wanted.end(), e.name) != wanted.end()) out.push_back(e.name);
  return out;
}

std::vector<nlohmann::json> EventMark::described() const {
  std::vector<nlohmann::json> out;
  for (const auto& e : events()) {
    nlohmann::json j = e.fields;
    // The name is written last, so it would replace a field that is itself called event.
    j["event"] = e.name;
    out.push_back(std::move(j));
  }
  return out;
}

std::vector<nlohmann::json> EventMark::fieldsOf(const std::string& name) const {
  std::vector<nlohmann::json> out;
  for (const auto& e : events())
    if (e.name == name) out.push_back(e.fields);
  return out;
}

int EventMark::count(const std::string& name) const {
  int n = 0;
  for (const auto& e : events()) n += e.name == name;
  return n;
}

void endTurn(GameRig& rig) {
  rig->toggleCurrentPlayer();
  rig.settle();
}

void placeDetectives(GameRig& rig, const std::array<int, 5>& crossings) {
  // Detectives are numbered from 1 and the array from 0.
  for (int i = 1; i <= 5; ++i) moveDetectiveTo(rig, i, crossings[static_cast<std::size_t>(i - 1)]);
}

void openNightOne(GameRig& rig, int hideout, int crime, const std::array<int, 5>& crossings, int moveCount) {
  rig.beginGame(hideout, moveCount);
  moveJackTo(rig, crime);
  // This ends Jack's turn, which lets the detectives be placed; the second call gives the turn
  // back to him.
  endTurn(rig);
  placeDetectives(rig, crossings);
  endTurn(rig);
}

void playRoundsUntil(GameRig& rig, int moveCount) {
  // The count is checked between whole rounds only. From move 6 to move 8 Jack takes two steps; at
  // or beyond the target nothing is played.
  while (rig->moveCount() < moveCount) {
    moveJackTo(rig, rig->jackPosition() == 1 ? 7 : 1);
    endTurn(rig);
    endTurn(rig);
  }
}

void moveJackTo(GameRig& rig, int spot) {
  if (!rig.tapJack(spot)) throw std::logic_error("Jack's tap on " + std::to_string(spot) + " was refused");
  rig.settle();
}

void moveDetectiveTo(GameRig& rig, int detective, int crossing) {
  // The tap names only a crossing, so the detective it moves must be selected first.
  rig->setActiveDetective(detective);
  if (!rig.tapDetective(crossing))
    throw std::logic_error("detective " + std::to_string(detective) + "'s tap on " + std::to_string(crossing) +
                           " was refused");
  rig.settle();
}

nlohmann::json fields(const Event& e) { return e.fields; }

}  // namespace nt::game::testing::rules
