/*
 * Reduces a rig's controller and marker containers to a plain value and compares two such values,
 * one text line per mismatch. snapshot() reads the state without stepping the table, so positions
 * and alphas are whatever the markers hold at that moment. differences() sends each pair through
 * one check that tests with == and prints both sides through the text() overloads. The allowances
 * decide which checks run, except entrylessClues, which shifts the undo depth instead.
 */
#include "game/support/game_snapshot.h"

#include <sstream>

namespace nt::game::testing {

namespace {

// Jack's spot stays 0 on both sides of a comparison; his place is compared through jackPosition.
MarkerState stateOf(const JackPiece& piece, const Container& m) {
  return {piece.inplay, piece.active, piece.moves, 0, m.x, m.y, m.alpha};
}

// active stays false for every detective; which one is chosen is compared through activeDetective.
MarkerState stateOf(const DetectivePiece& piece, const Container& m) {
  return {piece.inplay, false, piece.moves, piece.spot, m.x, m.y, m.alpha};
}

template <class T>
std::string text(const T& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Each number is followed by a space, so 3 and 7 give "[3 7 ]" and an empty list gives "[]".
std::string text(const std::vector<int>& v) {
  std::string s = "[";
  for (int n : v) s += std::to_string(n) + " ";
  return s + "]";
}

std::string text(const std::set<int>& v) { return text(std::vector<int>(v.begin(), v.end())); }

std::string text(const std::map<int, std::pair<TokenType, bool>>& tokens) {
  std::string s;
  for (const auto& [spot, t] : tokens) s += std::to_string(spot) + ":" + tokenName(t.first) + (t.second ? "!" : "") + " ";
  return s;
}

}  // namespace

GameSnapshot snapshot(GameRig& rig) {
  Controller& c = rig.controller();
  GameSnapshot s;
  s.night = c.night();
  s.moveCount = c.moveCount();
  s.activeDetective = c.activeDetective();
  s.jackPosition = c.jackPosition();
  s.currentPlayer = c.currentPlayer();
  s.carriageActive = c.carriageActive();
  s.alleyActive = c.alleyActive();
  s.carriageCount = c.carriageCount();
  s.alleyCount = c.alleyCount();
  s.crimeTarget = c.crimeTarget();
  s.crimeCount = c.crimeCount();
  s.hideout = c.hideout();
  s.crimeSpots = c.crimeSpots();
  for (int id = 1; id <= c.graph().detectiveCount(); ++id)
    if (c.blocked(id)) s.blocked.insert(id);
  s.jack = stateOf(c.pieces().jack, *rig.jack());
  for (int i = 1; i <= 5; ++i) s.detectives[i - 1] = stateOf(c.pieces().detective(i), *rig.detective(i));
  s.tokens = rig.shownTokens();
  s.searched = c.searchedSpots();
  s.waitOverlay = rig.waitOverlayShown();
  // A local copy, so that filling in the hideout below leaves the controller's own record
  // unchanged; a hideout of 0 counts as none.
  GameHistory h = c.history();
  if (!h.hideout() && c.hideout()) h.setHideout(c.hideout());  // a replay holds the hideout apart
  s.history = h.toJson().dump();
  s.undoDepth = c.undoDepth();
  return s;
}

std::vector<std::string> differences(const GameSnapshot& w, const GameSnapshot& g, const Allowances& allow) {
  std::vector<std::string> out;
  // Equality is exact, for doubles too, so a marker still on its way when its snapshot is taken
  // shows up as a difference.
  auto check = [&](const std::string& what, const auto& a, const auto& b) {
    if (!(a == b)) out.push_back(what + ": want " + text(a) + ", got " + text(b));
  };
  check("night", w.night, g.night);
  if (!allow.moveCountAndOverlay) {
    check("moveCount", w.moveCount, g.moveCount);
  }
  if (!allow.moveCountAndOverlay && !allow.waitOverlay) check("wait overlay shown", w.waitOverlay, g.waitOverlay);
  if (!allow.activeDetective) check("activeDetective", w.activeDetective, g.activeDetective);
  check("jackPosition", w.jackPosition, g.jackPosition);
  check("currentPlayer", sideName(w.currentPlayer), sideName(g.currentPlayer));
  if (!allow.tokenSelection) {
    check("carriageActive", w.carriageActive, g.carriageActive);
    check("alleyActive", w.alleyActive, g.alleyActive);
  }
  check("carriageCount", w.carriageCount, g.carriageCount);
  check("alleyCount", w.alleyCount, g.alleyCount);
  check("crimeTarget", w.crimeTarget, g.crimeTarget);
  check("crimeCount", w.crimeCount, g.crimeCount);
  check("hideout", w.hideout, g.hideout);
  check("crimeSpots", w.crimeSpots, g.crimeSpots);
  check("blocked crossings", w.blocked, g.blocked);
  check("tokens", w.tokens, g.tokens);
  check("searched marks", w.searched, g.searched);
  check("history", w.history, g.history);
  // The copy's depth is raised by the clues that made no entry: want 6 and got 4 agree when
  // entrylessClues is 2.
  if (!allow.undoDepth) check("undo depth", w.undoDepth, g.undoDepth + allow.entrylessClues);
  auto marker = [&](const std::string& name, const MarkerState& a, const MarkerState& b, bool moves) {
    check(name + ".inplay", a.inplay, b.inplay);
    check(name + ".active", a.active, b.active);
    if (moves) check(name + ".moves", a.moves, b.moves);
    check(name + ".spot", a.spot, b.spot);
    check(name + ".x", a.x, b.x);
    check(name + ".y", a.y, b.y);
    check(name + ".alpha", a.alpha, b.alpha);
  };
  marker("jack", w.jack, g.jack, true);
  // An undone placement leaves the detective's moves at 3; until it is
  // placed again (which sets them) no rule reads the moves of a detective
  // off the board.
  for (int i = 1; i <= 5; ++i)
    marker("detective " + std::to_string(i), w.detectives[i - 1], g.detectives[i - 1],
           !allow.detectiveMoves && !allow.movesOf.count(i) && w.detectives[i - 1].inplay);
  return out;
}

}  // namespace nt::game::testing
