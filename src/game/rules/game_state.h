#pragma once
// A game as a plain value: everything the rules read, and nothing of the
// scene (no markers, no animations, no recorded game). It copies with a
// memcpy and compares field by field, so a search can branch on it and a
// test can hold it against the controller's state. Numbers are as the
// players count them: JackSpots 1..195, crossings 1..N, detectives 1..5,
// and 0 for none.
#include <array>
#include <cstdint>

#include "game/controller_event_types.h"
#include "game/side.h"
#include "game/spot_set.h"

namespace nt::game::rules {

// How searches are answered: Open board shows the whole game (a search
// next to a clue finds it at once, and only a search of Jack's own spot asks
// CLUE or ARREST); Hidden Jack asks at every search, so the question tells
// nothing.
enum class Mode : std::uint8_t { OpenBoard, HiddenJack };

// Where the game stands: what the next action can be.
enum class Phase : std::uint8_t {
  ChooseHideout,   // night 0: Jack picks his hideout
  NightStart,      // WAIT or KILL before the night's crime
  JackTurn,        // crimes while out of play, then his moves and tokens
  HideoutOffer,    // an ordinary move has ended on the hideout: enter it or keep running
  DetectivesTurn,
  SearchQuestion,  // CLUE or ARREST about `questionSpot`
  GameOver,
};

// What a JackSpot shows. A crime scene or a found clue is kept when another
// token comes; the night's sweep leaves only the crime scenes.
enum class SpotToken : std::uint8_t { None, Crime, Trail, Clue };

// The carriage button: Locked after the carriage's first move, when it can
// be neither deselected nor chosen again until its second move.
enum class CarriageButton : std::uint8_t { Off, On, Locked };

inline constexpr int kMaxJackSpots = 195;
inline constexpr int kDetectives = 5;
inline constexpr int kMaxCrimes = 4;  // one with which Jack enters play each night

struct DetectiveState {
  bool inplay = false;
  std::uint8_t moves = 0;  // steps this turn; 3 ends the turn, a placement leaves 4
  std::uint8_t spot = 0;   // the crossing stood on, kept from night to night (it still blocks)
  bool operator==(const DetectiveState&) const = default;
};

struct Outcome {
  Side winner = Side::Jack;
  RoundEnd how = RoundEnd::EndedByPlayers;
  bool operator==(const Outcome&) const = default;
};

struct GameState {
  Mode mode = Mode::OpenBoard;
  Phase phase = Phase::ChooseHideout;
  Side currentPlayer = Side::Jack;
  std::uint8_t night = 0;       // 0 until the hideout is chosen
  std::uint8_t moveCount = 5;   // the move track, 1..20 (21 after a carriage on 20)
  std::uint8_t activeDetective = 0;
  std::uint8_t hideout = 0;

  // Jack
  std::uint8_t jackPosition = 0;  // 0 before his first crime of the night
  bool jackInPlay = false;
  std::uint8_t jackMoves = 0;     // this turn; a crime that brings him in sets 3
  std::uint8_t carriageActive = 0;  // where the chosen carriage move began, 0 for none
  bool alleyActive = false;
  std::uint8_t carriageCount = 3;
  std::uint8_t alleyCount = 2;
  CarriageButton carriageButton = CarriageButton::On;
  bool alleyButton = true;
  std::uint8_t crimeTarget = 1;
  std::uint8_t crimeCount = 0;
  std::uint8_t crimeSpotCount = 0;
  std::array<std::uint8_t, kMaxCrimes> crimeSpots{};  // where he entered play, night by night

  std::array<DetectiveState, kDetectives> detectives{};  // [i - 1] is detective i

  std::uint8_t questionSpot = 0;  // the searched JackSpot of a standing CLUE/ARREST question
  Outcome outcome{};              // when the phase is GameOver

  std::array<SpotToken, kMaxJackSpots + 1> tokens{};  // [n] is JackSpot n
  SpotSet searched;  // searched this night and found empty

  bool operator==(const GameState&) const = default;

  const DetectiveState& detective(int i) const { return detectives[static_cast<std::size_t>(i - 1)]; }
  DetectiveState& detective(int i) { return detectives[static_cast<std::size_t>(i - 1)]; }
  bool isCrimeSpot(int spot) const {
    for (int k = 0; k < crimeSpotCount; ++k)
      if (crimeSpots[static_cast<std::size_t>(k)] == spot) return true;
    return false;
  }
  bool over() const { return phase == Phase::GameOver; }
};

}  // namespace nt::game::rules
