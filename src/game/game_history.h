#pragma once
// The recorded game: four nights of 20 move slots of records, plus the
// hideout, and how the game is played. Its JSON form is what the resume and
// history files hold:
//   [night1, night2, night3, night4, hideout]            an open board game
//   [night1, night2, night3, night4, hideout, {"mode": "hidden"}]
//   [..., hideout, {"mode": "hidden", "jack": "strong", "seed": 12345}]
// each night an array of 20 slots, each slot an array of
//   {"target": kind, "action": {fields of that kind}}
// with false written as JSON false. Loading checks the whole shape and
// every field, so a damaged or hand-edited file is rejected with a reason
// instead of reaching the game. The sixth element, the game's set-up, is
// written only when it differs from an open board, so that an open board's
// files read as they did before it existed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_mode.h"
#include "game/players/level.h"
#include "game/round_end.h"

namespace nt::game {

inline constexpr int kNights = 4;
inline constexpr int kSlots = 20;

// The slot a move count files into: a carriage taken on move 20 lifts the
// count to 21, whose records stay in the last slot.
inline int slotOfMoveCount(int moveCount) {
  return moveCount < 1 ? 1 : (moveCount > kSlots ? kSlots : moveCount);
}

// MarkSearched and FailedArrest are the answers of Hidden Jack's search
// question that the open board never records: CLUE where nothing was to be
// found, ARREST where Jack was not.
enum class RecordKind { SpotTap, PlaceClue, ToggleCurrentPlayer, EnterHideout, EndGame, MarkSearched, FailedArrest };

// "spot_tap", "place_clue", "toggleCurrentPlayer", "enter_hideout", "endgame",
// "mark_searched", "failed_arrest"
std::string recordKindName(RecordKind k);
std::optional<RecordKind> parseRecordKind(const std::string& text);

// The fields of a record's "action", taken when it was appended. Which of
// them a kind carries is fixed: spot_tap all; place_clue spot..token;
// enter_hideout, mark_searched and failed_arrest spot and the four common
// ones; the others the four common ones, endgame with `how` besides (files
// written before it existed lack it, and the replay then works it out).
struct HistoryAction {
  int spot = 0;                    // JackSpot number or DetectiveSpot id
  std::string currentPlayer;       // "jack" or "detective"
  int activeDetective = 0;         // 0 is saved as false
  int nightCount = 0;
  int moveCount = 0;
  std::string token;               // spot_tap: the side tapped; place_clue: "jack"
  int carriageTokenInplay = 0;     // 0 is false, else the JackSpot the carriage move began at
  bool alleyTokenInplay = false;
  std::optional<RoundEnd> how;     // endgame: how the game ended

  bool operator==(const HistoryAction&) const = default;
};

struct HistoryRecord {
  RecordKind kind = RecordKind::SpotTap;
  HistoryAction action;

  nlohmann::json toJson() const;
  bool operator==(const HistoryRecord&) const = default;
};

using HistorySlot = std::vector<HistoryRecord>;
using HistoryNight = std::array<HistorySlot, kSlots>;

// Where a record stands: night and slot 1-based, index 0-based in its slot.
struct RecordRef {
  int night = 0;
  int slot = 0;
  std::size_t index = 0;
  bool operator==(const RecordRef&) const = default;
};

// The choices a game is played with, fixed when it begins. An object in the
// files, so that further choices can join it without another change of the
// format. A side the computer plays has its level; the computer plays only
// Hidden Jack (on the open board its detectives would see Jack), and its
// decisions are drawn from the game's seed, so that a resumed game plays on
// as it would have.
struct GameSetup {
  GameMode mode = GameMode::Open;
  std::optional<players::Level> computerJack;
  std::optional<players::Level> computerDetectives;
  std::uint32_t seed = 0;  // only with a computer player

  bool computerPlays() const { return computerJack || computerDetectives; }
  bool operator==(const GameSetup&) const = default;
};

class GameHistory {
 public:
  // 1-based access, as players count nights and moves.
  HistorySlot& slot(int night, int move) { return nights_.at(night - 1).at(move - 1); }
  const HistorySlot& slot(int night, int move) const { return nights_.at(night - 1).at(move - 1); }
  const std::array<HistoryNight, kNights>& nights() const { return nights_; }

  std::optional<int> hideout() const { return hideout_; }
  void setHideout(std::optional<int> h) { hideout_ = h; }
  const GameSetup& setup() const { return setup_; }
  void setSetup(GameSetup setup) { setup_ = setup; }

  bool empty() const;  // no record in any night (the hideout aside)

  // Appends to the slot of that night and move count; gives where it went.
  RecordRef append(int night, int moveCount, HistoryRecord record);
  const HistoryRecord* at(const RecordRef& ref) const;
  // The lowest slot of a night holding a record, 0 when the night has none.
  int firstRecordedSlot(int night) const;
  bool nightHasRecords(int night) const { return firstRecordedSlot(night) != 0; }
  // Removes the record at `ref` and every later record of its night.
  void truncateFrom(const RecordRef& ref);
  void clearNight(int night);
  // The records of a night that follow `ref`, in the order they were played.
  std::vector<RecordRef> refsAfter(const RecordRef& ref) const;

  bool operator==(const GameHistory&) const = default;

  nlohmann::json toJson() const;

  struct Parsed;
  // Reads the JSON form; `requireHideout` false accepts a history whose
  // hideout element is missing (and so its set-up, which follows it). Spots are checked against the board's sizes.
  static Parsed fromJson(const nlohmann::json& json, int jackSpots, int detectiveSpots,
                         bool requireHideout = true);

 private:
  std::array<HistoryNight, kNights> nights_{};
  std::optional<int> hideout_;
  GameSetup setup_;
};

struct GameHistory::Parsed {
  std::optional<GameHistory> history;
  std::string reason;  // why it was rejected
};

}  // namespace nt::game
