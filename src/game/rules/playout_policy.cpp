#include "game/rules/playout_policy.h"

#include <array>
#include <cstdint>

namespace nt::game::rules {

namespace {

// 0..n-1 from one draw, by a multiply and a shift: the bias is n in 2^64, and
// uniform_int_distribution's rejection loop is a good part of a playout's
// cost.
int below(std::mt19937_64& rng, int n) {
  return static_cast<int>((static_cast<unsigned __int128>(rng()) * static_cast<unsigned>(n)) >> 64);
}

// The kinds a state offers, drawn from uniformly; a kind whose check is
// dear (is there a move after choosing this token?) is struck when drawn and
// found empty, and the draw taken again, which is the same as leaving it
// out from the start.
class Kinds {
 public:
  void add(ActionKind k) { kinds_[n_++] = k; }
  bool empty() const { return n_ == 0; }
  ActionKind draw(std::mt19937_64& rng) {
    index_ = n_ == 1 ? 0 : below(rng, n_);
    return kinds_[static_cast<std::size_t>(index_)];
  }
  void strikeDrawn() { kinds_[static_cast<std::size_t>(index_)] = kinds_[static_cast<std::size_t>(--n_)]; }

 private:
  std::array<ActionKind, 8> kinds_{};
  int n_ = 0;
  int index_ = 0;
};

Action act(ActionKind kind, int target = 0) { return Action{kind, static_cast<std::uint8_t>(target)}; }

bool leavesAMove(const Rules& rules, const GameState& state, ActionKind toggle) {
  GameState next = state;
  rules.applyInPlace(next, act(toggle));
  return rules.jackDestinations(next).any();
}

Action jackInPlay(const Rules& rules, const GameState& s, std::mt19937_64& rng) {
  const SpotSet to = rules.jackDestinations(s);
  const bool tokenChosen = s.carriageActive || s.alleyActive;
  const bool carriageFree = s.carriageButton == CarriageButton::On && (s.carriageActive || s.carriageCount >= 1);
  const bool alleyFree = s.alleyButton && (s.alleyActive || s.alleyCount >= 1);
  Kinds kinds;
  if (to.any()) kinds.add(ActionKind::MoveJack);
  if (!tokenChosen) {
    if (carriageFree) kinds.add(ActionKind::ToggleCarriage);
    if (alleyFree) kinds.add(ActionKind::ToggleAlley);
  }
  if (rules.mayEndTurn(s)) kinds.add(ActionKind::EndTurn);
  while (!kinds.empty()) {
    const ActionKind k = kinds.draw(rng);
    if (k == ActionKind::MoveJack) return act(k, to.nth(below(rng, to.count())));
    if (k == ActionKind::EndTurn || leavesAMove(rules, s, k)) return act(k);
    kinds.strikeDrawn();
  }
  // A token chosen that leaves no move: put it back, and the next draw
  // looks at the others.
  if (s.carriageActive && carriageFree) return act(ActionKind::ToggleCarriage);
  if (s.alleyActive && alleyFree) return act(ActionKind::ToggleAlley);
  return act(ActionKind::EndGame);  // hemmed in
}

Action detectives(const Rules& rules, const GameState& s, std::mt19937_64& rng) {
  const BoardGraph& graph = rules.graph();
  Kinds kinds;
  kinds.add(ActionKind::SelectDetective);
  SpotSet moves;
  std::array<std::uint8_t, 16> searches{};
  int searchCount = 0;
  if (s.activeDetective) {
    const DetectiveState& d = s.detective(s.activeDetective);
    if (!d.inplay) {
      kinds.add(ActionKind::PlaceDetective);
    } else if (d.moves < kDetectiveStepsPerTurn && d.spot) {
      moves = rules.routes().detectiveWithin(d.spot, kDetectiveStepsPerTurn - d.moves);
      moves.reset(d.spot);
      if (moves.any()) kinds.add(ActionKind::MoveDetective);
      SpotSet around;
      for (int j : graph.detective(d.spot).jacks) around.set(j);
      around.forEach([&](int j) {
        if (searchCount < static_cast<int>(searches.size()) && rules.searchable(s, j))
          searches[static_cast<std::size_t>(searchCount++)] = static_cast<std::uint8_t>(j);
      });
      if (searchCount) kinds.add(ActionKind::Search);
    }
  }
  if (rules.mayEndTurn(s)) kinds.add(ActionKind::EndTurn);
  switch (const ActionKind k = kinds.draw(rng)) {
    case ActionKind::SelectDetective: {
      // One of the others: with one selected, skip over it.
      const int others = s.activeDetective ? kDetectives - 1 : kDetectives;
      int i = 1 + below(rng, others);
      if (s.activeDetective && i >= s.activeDetective) ++i;
      return act(k, i);
    }
    case ActionKind::PlaceDetective: return act(k, 1 + below(rng, graph.detectiveCount()));
    case ActionKind::MoveDetective: return act(k, moves.nth(below(rng, moves.count())));
    case ActionKind::Search: return act(k, searches[static_cast<std::size_t>(below(rng, searchCount))]);
    default: return act(k);
  }
}

}  // namespace

Action playoutAction(const Rules& rules, const GameState& s, std::mt19937_64& rng) {
  switch (s.phase) {
    case Phase::ChooseHideout: return act(ActionKind::ChooseHideout, 1 + below(rng, rules.graph().jackCount()));
    case Phase::NightStart:
      if (s.moveCount > 1 && below(rng, 2)) return act(ActionKind::Wait);
      return act(ActionKind::Kill);
    case Phase::JackTurn: {
      if (s.jackInPlay) return jackInPlay(rules, s, rng);
      Kinds kinds;
      if (s.jackMoves == 0) kinds.add(ActionKind::PlaceCrime);
      if (rules.mayEndTurn(s)) kinds.add(ActionKind::EndTurn);
      if (kinds.empty()) return act(ActionKind::EndGame);
      if (kinds.draw(rng) == ActionKind::EndTurn) return act(ActionKind::EndTurn);
      // Any JackSpot but the few crimes of the game so far.
      for (;;) {
        const int b = 1 + below(rng, rules.graph().jackCount());
        if (!s.isCrimeSpot(b)) return act(ActionKind::PlaceCrime, b);
      }
    }
    case Phase::HideoutOffer: return act(below(rng, 2) ? ActionKind::KeepRunning : ActionKind::EnterHideout);
    case Phase::DetectivesTurn: return detectives(rules, s, rng);
    case Phase::SearchQuestion: return act(below(rng, 2) ? ActionKind::AnswerArrest : ActionKind::AnswerClue);
    case Phase::GameOver: break;
  }
  return act(ActionKind::EndGame);
}

int playOutNight(const Rules& rules, GameState& state, std::mt19937_64& rng) {
  const int night = state.night;
  int actions = 0;
  while (!state.over() && state.night == night) {
    rules.applyInPlace(state, playoutAction(rules, state, rng));
    ++actions;
  }
  return actions;
}

}  // namespace nt::game::rules
