// The rules over a GameState: the actions of each phase and what each does.
// The controller's operations are the reference these follow, step for step
// (which fields a move, a search, a turn change or a night start touches).
#include "game/rules/rules.h"

#include <algorithm>

#include "game/controller_state.h"

namespace nt::game::rules {

namespace {

constexpr int kLastMove = 20;

std::size_t at(int n) { return static_cast<std::size_t>(n); }

// A crime or a clue outlasts whatever is placed on it later: Jack walking over his own crime scene
// leaves Crime showing, not Trail.
void place(GameState& s, int spot, SpotToken token) {
  SpotToken& shown = s.tokens[at(spot)];
  if (shown != SpotToken::Crime && shown != SpotToken::Clue) shown = token;
}

}  // namespace

Rules::Rules(const BoardGraph& graph) : graph_(graph), routes_(graph) {}

// Spots serve as SpotSet bits and as unchecked indices into tokens, so a board has to keep within
// both limits.
bool Rules::fits() const { return routes_.fitsSpotSets() && graph_.jackCount() <= kMaxJackSpots; }

// The rest is GameState's defaults. Night 1 starts when ChooseHideout is applied, through
// startNight.
GameState Rules::newGame(Mode mode) const {
  GameState s;
  s.mode = mode;
  return s;
}

// Tests the crossing and not inplay, so a detective waiting to be placed again still blocks where
// it last stood; 0 is no crossing.
SpotSet Rules::blockade(const GameState& s) const {
  SpotSet blocked;
  for (const auto& d : s.detectives)
    if (d.spot) blocked.set(d.spot);
  return blocked;
}

// One step a turn, or two with the carriage chosen. The crime that brings Jack into play sets
// jackMoves to 3, which fails both limits, so no token can buy him a move in that turn.
bool Rules::jackMayMove(const GameState& s) const {
  return s.jackInPlay && s.jackPosition >= 1 && (s.jackMoves < 1 || (s.carriageActive && s.jackMoves < 2));
}

SpotSet Rules::jackDestinations(const GameState& s) const {
  if (!jackMayMove(s)) return {};
  SpotSet to = routes_.jackDestinations(s.jackPosition, s.carriageActive != 0, blockade(s));
  // The alley adds to the ordinary destinations, and its neighbours go in without asking the
  // blockade.
  if (s.alleyActive)
    for (int n : graph_.jack(s.jackPosition).neighbors) to.set(n);
  // A carriage's second move never ends where the carriage move began.
  if (s.carriageActive && s.jackMoves >= 1) to.reset(s.carriageActive);
  return to;
}

// Jack can't stop halfway through a carriage ride: carriageActive stays set after the first step,
// with the button locked, until moveJack clears it on the second.
bool Rules::mayEndTurn(const GameState& s) const {
  if (s.currentPlayer == Side::Detective)
    return std::all_of(s.detectives.begin(), s.detectives.end(), [](const DetectiveState& d) { return d.inplay; });
  // Night 3 after its first crime: still out of play, but the turn is done.
  const bool crimesUnderWay = s.crimeCount >= 1 && s.crimeCount <= s.crimeTarget;
  // With a crimeTarget of 2, the first crime gives crimeCount 1 and jackMoves 1 with jackInPlay
  // false; the second half of the test lets that turn end.
  return !s.carriageActive && s.jackMoves > 0 && (s.jackInPlay || crimesUnderWay);
}

// With a hidden Jack even an empty or already searched spot may be asked about, so the list of
// legal searches gives nothing of his trail away.
bool Rules::searchable(const GameState& s, int spot) const {
  if (s.mode == Mode::HiddenJack) return true;
  // The open board answers at once; a search that would find nothing does nothing.
  return s.tokens[at(spot)] != SpotToken::None || (spot == s.jackPosition && s.jackInPlay);
}

// Empty unless the selected detective is in play, on a crossing and has steps left. A detective
// that has used up its steps can't search any more this turn.
SpotSet Rules::searchReach(const GameState& s) const {
  SpotSet around;
  if (s.currentPlayer != Side::Detective || !s.activeDetective) return around;
  const DetectiveState& d = s.detective(s.activeDetective);
  if (!d.inplay || d.moves >= kDetectiveStepsPerTurn || !d.spot) return around;
  for (int j : graph_.detective(d.spot).jacks) around.set(j);
  return around;
}

// Gives the action a tap stands for, or the first reason against it. The range check comes first
// because the later tests look the spot up. Searches are not judged here: during the detectives'
// turn a tap on a Jack spot is refused as the other side's.
Rules::TapVerdict Rules::judgeTap(const GameState& s, Side side, int spot) const {
  auto refuse = [](Refusal why) { return TapVerdict{{}, why}; };
  auto accept = [spot](ActionKind kind) { return TapVerdict{{kind, static_cast<std::uint8_t>(spot)}, std::nullopt}; };
  const bool onJackSpot = side == Side::Jack;
  if (spot < 1 || spot > (onJackSpot ? graph_.jackCount() : graph_.detectiveCount())) return refuse(Refusal::NoSuchSpot);
  if (side != s.currentPlayer) return refuse(Refusal::OtherSidesTurn);

  if (onJackSpot && s.jackInPlay) {
    // The same set legalActions lists from, so a tap and the list agree on Jack's moves.
    if (jackDestinations(s).test(spot)) return accept(ActionKind::MoveJack);
    // Why not, in the order a player would look: his turn, his own spot, the detectives, the map.
    const bool backToTheCarriagesStart = s.carriageActive && s.jackMoves >= 1 && spot == s.carriageActive;
    if (!jackMayMove(s) || backToTheCarriagesStart) return refuse(Refusal::TurnUsed);
    if (spot == s.jackPosition) return refuse(Refusal::StandsThere);
    // A carriage passes detectives: a spot only it could reach is blocked, not far.
    if (!s.carriageActive && routes_.jackDestinations(s.jackPosition, true, blockade(s)).test(spot))
      return refuse(Refusal::Blocked);
    return refuse(Refusal::NoRoute);
  }
  if (onJackSpot) {
    // Out of play with a move made means the first of two crimes is done; the second waits for
    // Jack's next turn.
    if (s.jackMoves != 0) return refuse(Refusal::TurnUsed);
    if (s.isCrimeSpot(spot)) return refuse(Refusal::CrimeScene);
    return accept(s.phase == Phase::ChooseHideout ? ActionKind::ChooseHideout : ActionKind::PlaceCrime);
  }
  if (!s.activeDetective) return refuse(Refusal::NoActiveDetective);
  const DetectiveState& d = s.detective(s.activeDetective);
  // Any crossing will do, even one where another detective stands; legalActions lists them all as
  // well.
  if (!d.inplay) return accept(ActionKind::PlaceDetective);
  if (d.moves >= kDetectiveStepsPerTurn) return refuse(Refusal::TurnUsed);
  if (d.spot && spot == d.spot) return refuse(Refusal::StandsThere);
  if (d.spot && routes_.detectiveWithin(d.spot, kDetectiveStepsPerTurn - d.moves).test(spot))
    return accept(ActionKind::MoveDetective);
  return refuse(Refusal::NoRoute);
}

// Clears the buffer and fills it, leaving it empty once the game is over. Actions of one kind must
// stay next to each other: randomAction takes each unbroken run as a kind, so moves split into two
// runs would be drawn twice as often.
void Rules::legalActions(const GameState& s, std::vector<Action>& out) const {
  out.clear();
  auto add = [&](ActionKind kind, int target = 0) { out.push_back(Action{kind, static_cast<std::uint8_t>(target)}); };
  switch (s.phase) {
    case Phase::ChooseHideout:
      for (int b = 1; b <= graph_.jackCount(); ++b) add(ActionKind::ChooseHideout, b);
      add(ActionKind::EndGame);
      return;
    case Phase::NightStart:
      if (s.moveCount > 1) add(ActionKind::Wait);
      add(ActionKind::Kill);
      add(ActionKind::EndGame);
      return;
    case Phase::JackTurn:
      if (!s.jackInPlay) {
        if (s.jackMoves == 0)
          for (int b = 1; b <= graph_.jackCount(); ++b)
            if (!s.isCrimeSpot(b)) add(ActionKind::PlaceCrime, b);
      } else {
        jackDestinations(s).forEach([&](int b) { add(ActionKind::MoveJack, b); });
        // After the first carriage step the button is Locked, not On, so a ride under way can't be
        // taken back.
        if (s.carriageButton == CarriageButton::On && (s.carriageActive || s.carriageCount >= 1))
          add(ActionKind::ToggleCarriage);
        if (s.alleyButton && (s.alleyActive || s.alleyCount >= 1)) add(ActionKind::ToggleAlley);
      }
      if (mayEndTurn(s)) add(ActionKind::EndTurn);
      add(ActionKind::EndGame);
      return;
    case Phase::HideoutOffer:
      add(ActionKind::EnterHideout);
      add(ActionKind::KeepRunning);
      return;
    case Phase::DetectivesTurn: {
      for (int i = 1; i <= kDetectives; ++i)
        if (i != s.activeDetective) add(ActionKind::SelectDetective, i);
      if (s.activeDetective) {
        const DetectiveState& d = s.detective(s.activeDetective);
        if (!d.inplay) {
          for (int c = 1; c <= graph_.detectiveCount(); ++c) add(ActionKind::PlaceDetective, c);
        } else if (d.moves < kDetectiveStepsPerTurn && d.spot) {
          // Not to the crossing it stands on, which a walk of two steps reaches.
          routes_.detectiveWithin(d.spot, kDetectiveStepsPerTurn - d.moves).forEach([&](int c) {
            if (c != d.spot) add(ActionKind::MoveDetective, c);
          });
          searchReach(s).forEach([&](int j) {
            if (searchable(s, j)) add(ActionKind::Search, j);
          });
        }
      }
      if (mayEndTurn(s)) add(ActionKind::EndTurn);
      add(ActionKind::EndGame);
      return;
    }
    case Phase::SearchQuestion:
      // EndGame is not offered here or at the hideout offer: the pending choice has to be made
      // first.
      add(ActionKind::AnswerClue);
      add(ActionKind::AnswerArrest);
      return;
    case Phase::GameOver:
      return;
  }
}

std::vector<Action> Rules::legalActions(const GameState& state) const {
  std::vector<Action> out;
  legalActions(state, out);
  return out;
}

// Builds the whole list for one answer, which is costly in a loop; code that picks from
// legalActions can go straight to apply.
bool Rules::isLegal(const GameState& state, const Action& action) const {
  const auto all = legalActions(state);
  return std::find(all.begin(), all.end(), action) != all.end();
}

std::optional<GameState> Rules::tryApply(const GameState& state, const Action& action) const {
  if (!isLegal(state, action)) return std::nullopt;
  return apply(state, action);
}

// Sets up night n, leaving the hideout and crimeSpots alone. Crime tokens stay on the board from
// night to night, while trails, clues and searched marks go.
void Rules::startNight(GameState& s, int n) const {
  s.phase = Phase::NightStart;
  s.night = static_cast<std::uint8_t>(n);
  s.carriageActive = 0;
  s.alleyActive = false;
  s.activeDetective = 0;
  s.currentPlayer = Side::Jack;
  s.jackPosition = 0;
  // Stands only if nightTokens has nothing for this night; the carriage and alley counts then
  // carry over from the night before.
  s.crimeTarget = 1;
  s.crimeCount = 0;
  s.moveCount = static_cast<std::uint8_t>(kFirstMoveCount);
  s.jackInPlay = false;
  s.jackMoves = 0;
  s.questionSpot = 0;
  // Detectives keep their moves and their crossing (and so its blockade).
  for (auto& d : s.detectives) d.inplay = false;
  if (auto tokens = nightTokens(n)) {
    s.carriageCount = static_cast<std::uint8_t>(tokens->carriage);
    s.alleyCount = static_cast<std::uint8_t>(tokens->alley);
    s.crimeTarget = static_cast<std::uint8_t>(tokens->crimes);
  }
  for (auto& t : s.tokens)
    if (t != SpotToken::Crime) t = SpotToken::None;
  s.searched.clear();
  // Both buttons go on whatever the counts are; legalActions tests the counts too, so a token Jack
  // has run out of still can't be chosen.
  s.carriageButton = CarriageButton::On;
  s.alleyButton = true;
}

// The count goes up here, on top of the extra one a carriage ride has added: a ride in turn 5
// makes it 6, and Jack's next turn is 7. crimeCount is kept, so a second crime can follow the
// first.
void Rules::startJackTurn(GameState& s) const {
  s.phase = Phase::JackTurn;
  s.currentPlayer = Side::Jack;
  s.activeDetective = 0;
  s.moveCount = static_cast<std::uint8_t>(s.moveCount + 1);
  s.jackMoves = 0;
  s.alleyButton = s.alleyCount > 0;
  s.carriageButton = s.carriageCount > 0 ? CarriageButton::On : CarriageButton::Off;
}

// The side changes before the last-move test, so a game that ends here already shows the
// detectives as current player, as the history's last record does. No detective is selected yet:
// activeDetective was cleared when the night or Jack's turn began.
void Rules::startDetectivesTurn(GameState& s) const {
  s.currentPlayer = Side::Detective;
  // The count can pass the limit by a jump, so this is not a test for equality. A turn begun at 19
  // with a full carriage ride ends at 20, and the game with it.
  if (s.moveCount >= kLastMove) {
    // Out of moves: the detectives win, the board as Jack left it.
    s.phase = Phase::GameOver;
    s.outcome = {Side::Detective, RoundEnd::OutOfMoves};
    return;
  }
  s.phase = Phase::DetectivesTurn;
  for (auto& d : s.detectives) d.moves = 0;
  s.carriageActive = 0;
  s.alleyActive = false;
  s.carriageButton = CarriageButton::Off;
  s.alleyButton = false;
}

// A token is paid for when its move is complete, not when it is chosen. With 3 carriages at count
// 5, the first step only locks the choice; the second leaves 2 carriages and count 6. The hideout
// offer must be worked out before the tokens are cleared, or a finished ride would look like an
// ordinary move.
void Rules::moveJack(GameState& s, int to) const {
  s.jackMoves = static_cast<std::uint8_t>(s.jackMoves + 1);
  place(s, to, SpotToken::Trail);
  s.jackPosition = static_cast<std::uint8_t>(to);
  // Offered only after an ordinary move: never by carriage or alley.
  const bool offersHideout = to == s.hideout && !s.carriageActive && !s.alleyActive;
  if (s.carriageActive && s.jackMoves > 1) {
    s.carriageCount = static_cast<std::uint8_t>(s.carriageCount - 1);
    s.carriageActive = 0;
    s.carriageButton = CarriageButton::Off;
    s.alleyButton = false;
    s.moveCount = static_cast<std::uint8_t>(s.moveCount + 1);
  } else if (s.carriageActive) {
    s.alleyButton = false;
    s.carriageButton = CarriageButton::Locked;
  }
  // An alley move is complete in one step and adds nothing to moveCount. Both buttons go off, so
  // no second token can be chosen this turn.
  if (s.alleyActive) {
    s.alleyCount = static_cast<std::uint8_t>(s.alleyCount - 1);
    s.alleyActive = false;
    s.carriageButton = CarriageButton::Off;
    s.alleyButton = false;
  }
  if (offersHideout) s.phase = Phase::HideoutOffer;
}

void Rules::search(GameState& s, int spot) const {
  if (s.mode == Mode::HiddenJack) {
    s.phase = Phase::SearchQuestion;
    s.questionSpot = static_cast<std::uint8_t>(spot);
    return;
  }
  // Both tests can hold at once: with Jack on his own trail, the question is raised and the clue
  // is placed as well.
  if (spot == s.jackPosition && s.jackInPlay) {
    s.phase = Phase::SearchQuestion;
    s.questionSpot = static_cast<std::uint8_t>(spot);
  }
  // A crime scene also counts as a find: place leaves its token as Crime, but the detective's turn
  // is still used up.
  if (s.tokens[at(spot)] != SpotToken::None) {
    place(s, spot, SpotToken::Clue);
    s.detective(s.activeDetective).moves = kDetectiveStepsPerTurn;
  }
}

void Rules::answerClue(GameState& s) const {
  const int spot = s.questionSpot;
  s.phase = Phase::DetectivesTurn;
  s.questionSpot = 0;
  // The open board found the clue with the search itself.
  if (s.mode == Mode::OpenBoard) return;
  // Only his trail gives a clue; a crime scene or a found clue is marked searched.
  if (s.tokens[at(spot)] == SpotToken::Trail) {
    place(s, spot, SpotToken::Clue);
    s.detective(s.activeDetective).moves = kDetectiveStepsPerTurn;
  } else {
    // A search that finds no trail costs no steps, so the same detective may go on moving or
    // searching.
    s.searched.set(at(spot));
  }
}

void Rules::answerArrest(GameState& s) const {
  // The position alone would not do: between the two crimes of a night jackPosition holds the
  // first crime's spot, though Jack is not in play and can't be arrested there.
  const bool jackHere = s.questionSpot == s.jackPosition && s.jackInPlay;
  // The question is answered either way: a finished game has none standing.
  s.questionSpot = 0;
  if (jackHere) {
    s.phase = Phase::GameOver;
    s.outcome = {Side::Detective, RoundEnd::Arrested};
    return;
  }
  // No one here: the attempt is that detective's turn.
  s.phase = Phase::DetectivesTurn;
  s.detective(s.activeDetective).moves = kDetectiveStepsPerTurn;
}

// Works on a copy, so the caller's state is left as it was.
GameState Rules::apply(GameState s, const Action& a) const {
  applyInPlace(s, a);
  return s;
}

// Makes no check of its own: the action must be one legalActions gives for this state. Several
// cases rely on that, such as the detective ones, which need a selected detective. tryApply is the
// way in for an action not yet checked.
void Rules::applyInPlace(GameState& s, const Action& a) const {
  const int target = a.target;
  switch (a.kind) {
    case ActionKind::ChooseHideout:
      s.hideout = static_cast<std::uint8_t>(target);
      startNight(s, 1);
      break;
    case ActionKind::Wait:
      // The phase stays NightStart, so waits can be repeated until the count is 1. Each one puts
      // Jack a count further from kLastMove.
      s.moveCount = static_cast<std::uint8_t>(s.moveCount - 1);
      break;
    case ActionKind::Kill:
      s.phase = Phase::JackTurn;
      break;
    case ActionKind::PlaceCrime:
      s.jackMoves = static_cast<std::uint8_t>(s.jackMoves + 1);
      s.crimeCount = static_cast<std::uint8_t>(s.crimeCount + 1);
      if (s.crimeCount >= s.crimeTarget) {
        // The crime with which he enters play is his whole turn.
        s.jackInPlay = true;
        // Above both limits in jackMayMove, yet more than 0, so mayEndTurn lets him finish.
        s.jackMoves = 3;
        if (s.crimeSpotCount < kMaxCrimes) s.crimeSpots[s.crimeSpotCount++] = static_cast<std::uint8_t>(target);
      }
      place(s, target, SpotToken::Crime);
      s.jackPosition = static_cast<std::uint8_t>(target);
      break;
    case ActionKind::MoveJack:
      moveJack(s, target);
      break;
    case ActionKind::ToggleCarriage:
      if (s.carriageActive) {
        s.carriageActive = 0;
      } else {
        // One field is both the flag and the starting spot, which works because spots are numbered
        // from 1 and 0 can mean not chosen. jackDestinations uses it to bar a return there on the
        // second step.
        s.carriageActive = s.jackPosition;  // where this carriage move begins
        s.alleyActive = false;
      }
      break;
    // Choosing one token puts the other back at no cost, so the two are never active together.
    case ActionKind::ToggleAlley:
      if (s.alleyActive) {
        s.alleyActive = false;
      } else {
        s.alleyActive = true;
        s.carriageActive = 0;
      }
      break;
    case ActionKind::EnterHideout:
      if (s.night >= kNights) {
        s.phase = Phase::GameOver;
        s.outcome = {Side::Jack, RoundEnd::Escaped};
      } else {
        startNight(s, s.night + 1);
      }
      break;
    case ActionKind::KeepRunning:
      s.phase = Phase::JackTurn;
      break;
    case ActionKind::SelectDetective:
      s.activeDetective = static_cast<std::uint8_t>(target);
      break;
    case ActionKind::PlaceDetective: {
      DetectiveState& d = s.detective(s.activeDetective);
      d.inplay = true;
      // This goes past the limit, so tests for a spent detective have to use >= and not ==.
      d.moves = kDetectiveStepsPerTurn + 1;  // entering play uses the turn, and the placement is a step
      d.spot = static_cast<std::uint8_t>(target);
      break;
    }
    case ActionKind::MoveDetective: {
      DetectiveState& d = s.detective(s.activeDetective);
      // The steps are measured from the old crossing, so this has to come before spot is changed.
      d.moves = static_cast<std::uint8_t>(d.moves + routes_.detectiveSteps(d.spot, target, d.moves));
      d.spot = static_cast<std::uint8_t>(target);
      break;
    }
    case ActionKind::Search:
      search(s, target);
      break;
    case ActionKind::AnswerClue:
      answerClue(s);
      break;
    case ActionKind::AnswerArrest:
      answerArrest(s);
      break;
    case ActionKind::EndTurn:
      if (s.currentPlayer == Side::Jack) startDetectivesTurn(s);
      else startJackTurn(s);
      break;
    case ActionKind::EndGame:
      s.phase = Phase::GameOver;
      s.outcome = {s.currentPlayer, RoundEnd::EndedByPlayers};
      break;
  }
}

// The names are indexed by the enum's value, so they must keep ActionKind's order, and a new kind
// needs its name at the same place. A target of 0 is left out: a move gives "moveJack 57", the end
// of a turn just "endTurn".
std::string describe(const Action& a) {
  static constexpr const char* names[] = {
      "chooseHideout", "wait", "kill", "placeCrime", "moveJack", "toggleCarriage", "toggleAlley", "enterHideout",
      "keepRunning", "selectDetective", "placeDetective", "moveDetective", "search", "answerClue", "answerArrest",
      "endTurn", "endGame"};
  std::string out = names[static_cast<int>(a.kind)];
  if (a.target) out += " " + std::to_string(a.target);
  return out;
}

}  // namespace nt::game::rules
