#pragma once
// The rules of the game over a GameState value: which actions a state
// allows and the state each leads to. The board's tables live here, built
// once from the board graph, so states stay plain values; route queries go
// through the RouteFinder with the blockade taken from the detectives'
// crossings in the state, never from the graph's flags.
//
// legalActions lists exactly what the app would take in that state (its
// taps, HUD controls and questions), leaving out taps that change nothing:
// selecting the detective already selected, and on the Open board a search
// of a JackSpot that shows no token and does not hold Jack.
#include <optional>
#include <vector>

#include "game/board/board_graph.h"
#include "game/move.h"
#include "game/routes.h"
#include "game/rules/action.h"
#include "game/rules/game_state.h"

namespace nt::game::rules {

class Rules {
 public:
  // The graph must outlive the rules, and fit the state's numbers
  // (fits()): at most 195 JackSpots and 255 crossings.
  explicit Rules(const BoardGraph& graph);

  bool fits() const;
  const BoardGraph& graph() const { return graph_; }
  const RouteFinder& routes() const { return routes_; }

  // A new game at night 0, the hideout still to choose.
  GameState newGame(Mode mode) const;

  // Appends to `out` (cleared first), so a playout can reuse one buffer.
  void legalActions(const GameState& state, std::vector<Action>& out) const;
  std::vector<Action> legalActions(const GameState& state) const;
  bool isLegal(const GameState& state, const Action& action) const;

  // The state after a legal action. An action that is not legal gives an
  // unspecified state; tryApply checks first.
  GameState apply(GameState state, const Action& action) const;
  // The same on the state itself: a playout steps one state along without
  // copying it at every action.
  void applyInPlace(GameState& state, const Action& action) const;
  std::optional<GameState> tryApply(const GameState& state, const Action& action) const;

  // Pieces of the above that the players' aids and the knowledge ask for:
  // every JackSpot Jack's next move may end on (none when he may not move).
  SpotSet jackDestinations(const GameState& state) const;
  // The crossings detectives stand on (in play or not: a piece waiting for
  // its placement still stands where the last night left it).
  SpotSet blockade(const GameState& state) const;
  bool mayEndTurn(const GameState& state) const;
  // The JackSpots the selected detective may search now: beside its
  // crossing, its steps not used up. (legalActions lists those of them a
  // search changes something on.)
  SpotSet searchReach(const GameState& state) const;

  // A tap on a spot as the app judges it: the action it is, or why it is
  // refused. The board's taps are judged by the turn (JackTurn or
  // DetectivesTurn, ChooseHideout on night 0); whatever stands over the
  // board in the other phases is the overlays' to keep taps from it. A tap
  // of the side whose turn it is not is refused as OtherSidesTurn (on a
  // JackSpot in the detectives' turn the controller tries it as a search).
  // Within the turn a tap is accepted exactly when legalActions lists it.
  struct TapVerdict {
    Action action;
    std::optional<Refusal> refused;
  };
  TapVerdict judgeTap(const GameState& state, Side side, int spot) const;
  // Whether a search of `spot` does anything (on the Open board, only one
  // that finds a token or Jack).
  bool searchable(const GameState& s, int spot) const;

 private:
  bool jackMayMove(const GameState& s) const;
  void startNight(GameState& s, int night) const;
  void startJackTurn(GameState& s) const;
  void startDetectivesTurn(GameState& s) const;
  void moveJack(GameState& s, int to) const;
  void search(GameState& s, int spot) const;
  void answerClue(GameState& s) const;
  void answerArrest(GameState& s) const;

  const BoardGraph& graph_;
  RouteFinder routes_;
};

}  // namespace nt::game::rules
