/*
 * Copies the controller's table into a plain GameState, narrowing its numbers to the state's
 * bytes. The first reading takes the phase from the game's end, the night and the side to move.
 * The second starts from that one and swaps in the phase of a standing question.
 */
#include "game/rules/table_state.h"

namespace nt::game::rules {

GameState tableState(const Controller& c, bool withJack) {
  GameState s;
  s.mode = c.mode() == GameMode::Hidden ? Mode::HiddenJack : Mode::OpenBoard;
  s.currentPlayer = c.currentPlayer();
  s.night = static_cast<std::uint8_t>(c.night());
  s.moveCount = static_cast<std::uint8_t>(c.moveCount());
  s.activeDetective = static_cast<std::uint8_t>(c.activeDetective());
  const JackPiece& jack = c.pieces().jack;
  s.jackInPlay = jack.inplay;
  s.jackMoves = static_cast<std::uint8_t>(jack.moves);
  // Skipped, these two fields keep the values a fresh GameState gives them.
  if (withJack) {
    s.jackPosition = static_cast<std::uint8_t>(c.jackPosition());
    s.hideout = static_cast<std::uint8_t>(c.hideout());
  }
  s.carriageActive = static_cast<std::uint8_t>(c.carriageActive());
  s.alleyActive = c.alleyActive();
  s.carriageCount = static_cast<std::uint8_t>(c.carriageCount());
  s.alleyCount = static_cast<std::uint8_t>(c.alleyCount());
  s.carriageButton = c.carriageButton();
  s.alleyButton = c.alleyButton();
  s.crimeTarget = static_cast<std::uint8_t>(c.crimeTarget());
  s.crimeCount = static_cast<std::uint8_t>(c.crimeCount());
  // Spots past kMaxCrimes are dropped, so the count never runs beyond the array.
  for (int spot : c.crimeSpots())
    if (s.crimeSpotCount < kMaxCrimes) s.crimeSpots[s.crimeSpotCount++] = static_cast<std::uint8_t>(spot);
  for (int i = 1; i <= kDetectives; ++i) {
    const DetectivePiece& m = c.pieces().detective(i);
    s.detective(i) = {m.inplay, static_cast<std::uint8_t>(m.moves), static_cast<std::uint8_t>(m.spot)};
  }
  for (int n = 1; n <= c.tokens().spots() && n <= kMaxJackSpots; ++n) {
    const auto t = c.tokens().token(n);
    // Jack's token stays None without withJack, so such a spot reads the same as one with no
    // token.
    SpotToken shown = SpotToken::None;
    if (t == TokenType::Crime) shown = SpotToken::Crime;
    else if (t == TokenType::Clue) shown = SpotToken::Clue;
    else if (t == TokenType::Jack && withJack) shown = SpotToken::Trail;
    s.tokens[static_cast<std::size_t>(n)] = shown;
  }
  for (int spot : c.searchedSpots()) s.searched.set(spot);
  // The order decides: the game's end comes before night 0, and night 0 before the turn. A game
  // over on night 0 therefore reads as GameOver, not ChooseHideout.
  if (c.gameOver()) s.phase = Phase::GameOver;
  else if (c.night() == 0) s.phase = Phase::ChooseHideout;
  else s.phase = c.currentPlayer() == Side::Jack ? Phase::JackTurn : Phase::DetectivesTurn;
  return s;
}

}  // namespace nt::game::rules

namespace nt::game::rules {

GameState tableState(const Controller& c, bool withJack, Asked asked) {
  GameState s = tableState(c, withJack);
  // A question can only replace a turn's phase: NightStart asked at night 0 still leaves
  // ChooseHideout.
  if (s.phase == Phase::GameOver || s.phase == Phase::ChooseHideout) return s;
  switch (asked) {
    case Asked::Nothing: break;
    case Asked::NightStart: s.phase = Phase::NightStart; break;
    case Asked::SearchQuestion:
      s.phase = Phase::SearchQuestion;
      s.questionSpot = static_cast<std::uint8_t>(c.lastSpotId());
      break;
    case Asked::HideoutOffer: s.phase = Phase::HideoutOffer; break;
  }
  return s;
}

}  // namespace nt::game::rules
