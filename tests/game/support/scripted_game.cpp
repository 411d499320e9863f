/*
 * Drives a GameRig through short scripted stretches of play and reads back what was recorded. The
 * action helpers act on the rig and then settle it, so the next step starts from a table at rest.
 * Longer scripts are built from these, so their order of moves and turn ends matters. The
 * remaining helpers read saved files, recorded history or blocked crossings.
 */
#include "game/support/scripted_game.h"

#include <gtest/gtest.h>

namespace nt::game::testing {

bool jackTo(GameRig& rig, int spot) {
  const bool accepted = rig.tapJack(spot);
  rig.settle();
  return accepted;
}

bool detectiveTo(GameRig& rig, int detective, int crossing) {
  // The tap names only a crossing, so the detective must be selected first.
  rig->setActiveDetective(detective);
  const bool accepted = rig.tapDetective(crossing);
  rig.settle();
  return accepted;
}

bool placeDetectives(GameRig& rig, const std::array<int, 5>& crossings) {
  bool all = true;
  // The call stands left of && so that a refusal doesn't skip the detectives after it.
  for (int i = 1; i <= 5; ++i) all = detectiveTo(rig, i, crossings[static_cast<std::size_t>(i - 1)]) && all;
  return all;
}

void endTurn(GameRig& rig) {
  rig->toggleCurrentPlayer();
  rig.settle();
}

void undo(GameRig& rig) {
  rig->undo();
  rig.settle();
}

// Refusals are reported as non-fatal test failures, and the script carries on.
void openNight1(GameRig& rig, int crime, const std::array<int, 5>& crossings, int moveCount) {
  rig.beginGame(spots::kHideout, moveCount);
  EXPECT_TRUE(jackTo(rig, crime)) << "crime on " << crime;
  endTurn(rig);
  EXPECT_TRUE(placeDetectives(rig, crossings));
  endTurn(rig);
  EXPECT_EQ(rig->currentPlayer(), Side::Jack);
}

bool shuttleTo(GameRig& rig, int moveCount) {
  while (rig->moveCount() < moveCount) {
    // From any spot other than kA, the first move goes to kA.
    const int to = rig->jackPosition() == spots::kA ? spots::kB : spots::kA;
    if (!jackTo(rig, to)) return false;
    endTurn(rig);
    endTurn(rig);
  }
  return rig->currentPlayer() == Side::Jack;
}

bool playToTheDetectivesBesideTheTrail(GameRig& rig) {
  using namespace spots;
  openNight1(rig, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
  if (!jackTo(rig, kA)) return false;
  endTurn(rig);
  endTurn(rig);
  if (!jackTo(rig, kB)) return false;
  endTurn(rig);
  return rig->currentPlayer() == Side::Detective && rig->moveCount() == 7;
}

bool watchTheReplayOf(const GameRig& played, GameRig& watch) {
  // The history must be in place before loadReplay.
  watch.writeFile(watch.historyFileName(), played.readFile(played.historyFileName()));
  watch->loadReplay();
  watch->setupBoard();
  watch.settle();
  watch->autoReplay(true);
  return watch.settle();
}

nlohmann::json savedJson(const GameRig& rig, const std::string& name) {
  const std::string text = rig.readFile(name);
  if (text.empty()) return nullptr;
  // With exceptions off, malformed text gives a discarded value instead of throwing.
  return nlohmann::json::parse(text, nullptr, false);
}

std::vector<std::string> kindsIn(const GameHistory& h, int night, int slot) {
  std::vector<std::string> out;
  for (const auto& r : h.slot(night, slot)) out.push_back(recordKindName(r.kind));
  return out;
}

int countRecords(const GameHistory& h, RecordKind kind) {
  int n = 0;
  for (const auto& night : h.nights())
    for (const auto& slot : night)
      for (const auto& r : slot) n += r.kind == kind;
  return n;
}

bool blocked(GameRig& rig, int crossing) { return rig->blocked(crossing); }

}  // namespace nt::game::testing
