/*
 * Stores a game's records by night and move slot, and converts them to and from JSON. Reading runs
 * from GameHistory::fromJson through parseRecord for each entry and parseSetup for the sixth
 * element; a failed check throws Reject, which fromJson turns into the reason it returns. Writing
 * runs through the two toJson methods, whose fields must agree with actionKeys and parseSetup, or
 * the reader refuses what was written. Lookups and cuts work on RecordRef positions, which name a
 * place and not a record, so after a truncation the same position can later hold another one.
 */
#include "game/game_history.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

namespace nt::game {

using nlohmann::json;

// These texts are the "target" values in saved files: if one changes, files holding the old text
// are refused as an unknown target. The return after the switch serves only a value outside the
// enum.
std::string recordKindName(RecordKind k) {
  switch (k) {
    case RecordKind::SpotTap: return "spot_tap";
    case RecordKind::PlaceClue: return "place_clue";
    case RecordKind::ToggleCurrentPlayer: return "toggleCurrentPlayer";
    case RecordKind::EnterHideout: return "enter_hideout";
    case RecordKind::EndGame: return "endgame";
    case RecordKind::MarkSearched: return "mark_searched";
    case RecordKind::FailedArrest: return "failed_arrest";
  }
  return "spot_tap";
}

// Inverts recordKindName by trying each kind, so the texts are spelled in one place. A new kind
// has to join this list too, or its records could be written but not read back.
std::optional<RecordKind> parseRecordKind(const std::string& text) {
  for (RecordKind k : {RecordKind::SpotTap, RecordKind::PlaceClue, RecordKind::ToggleCurrentPlayer,
                       RecordKind::EnterHideout, RecordKind::EndGame, RecordKind::MarkSearched,
                       RecordKind::FailedArrest})
    if (recordKindName(k) == text) return k;
  return std::nullopt;
}

namespace {

// The keys each kind's "action" carries, exactly.
std::vector<std::string> actionKeys(RecordKind k) {
  std::vector<std::string> common = {"current_player", "active_detective", "night_count", "move_count"};
  switch (k) {
    // Eight keys in all: the spot, the four common ones and three more. Their order matters only
    // for which missing key parseRecord names first.
    case RecordKind::SpotTap:
      common.insert(common.begin(), "spot");
      common.insert(common.end(), {"token", "carriage_token_inplay", "alley_token_inplay"});
      return common;
    case RecordKind::PlaceClue:
      common.insert(common.begin(), "spot");
      common.push_back("token");
      return common;
    case RecordKind::EnterHideout:
    case RecordKind::MarkSearched:
    case RecordKind::FailedArrest:
      common.insert(common.begin(), "spot");
      return common;
    case RecordKind::ToggleCurrentPlayer:
    case RecordKind::EndGame:
      return common;
  }
  return common;
}

// Keys a kind's action may carry besides its own: an end record written
// before it said how the game ended lacks "how".
std::vector<std::string> optionalActionKeys(RecordKind k) {
  if (k == RecordKind::EndGame) return {"how"};
  return {};
}

// Zero stands for "none" in memory and is written as false. falseOrInteger undoes this, and as its
// callers pass 1 as the lower bound, a literal 0 in a file is refused.
json falseOr(int value) { return value ? json(value) : json(false); }

// A failed check carries its reason up to fromJson.
struct Reject : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Gives the place as a person counts it: night 2, slot 7, index 0 reads "night 2 move 7 record 1".
std::string where(int night, int slot, std::size_t index) {
  return "night " + std::to_string(night) + " move " + std::to_string(slot) + " record " +
         std::to_string(index + 1);
}

// A whole number that fits an int, or nothing: a larger one must not wrap
// round to a small, plausible spot number.
std::optional<int> wholeInt(const json& v) {
  // is_number_integer() is true for unsigned values as well, so this test has to come first;
  // otherwise a number above the signed 64-bit maximum would be read as a negative one.
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    return std::nullopt;
  }
  // Floats end here too, so a caller using wholeInt directly refuses 12.0, while integerField
  // takes it as 12.
  return std::nullopt;
}

// Splits a bad number into two reasons, too large for an int or not whole. The key must be
// present, which parseRecord has checked before it calls this.
int integerField(const json& action, const char* key, const std::string& at) {
  const json& v = action.at(key);
  if (v.is_number_integer() || v.is_number_unsigned()) {
    if (const auto n = wholeInt(v)) return *n;
    throw Reject(at + ": " + key + " out of range");
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 7.0 passes as 7 and 7.5 does not. The bound of 1e9 keeps the cast within int, as converting
    // a larger double would be undefined behaviour.
    if (std::floor(d) == d && std::abs(d) < 1e9) return static_cast<int>(d);
  }
  throw Reject(at + ": " + key + " is not a whole number");
}

// false, or a whole number in [lo, hi].
int falseOrInteger(const json& action, const char* key, int lo, int hi, const std::string& at) {
  const json& v = action.at(key);
  if (v.is_boolean()) {
    // Only false means "none"; true carries no number and is refused.
    if (v.get<bool>()) throw Reject(at + ": " + key + " is true");
    return 0;
  }
  const int n = integerField(action, key, at);
  if (n < lo || n > hi) throw Reject(at + ": " + key + " out of range");
  return n;
}

// The match is exact and case-sensitive, and a value that is not a text fails as well, so later
// code can compare the result with "jack" and treat anything else as the detectives.
std::string sideField(const json& action, const char* key, const std::string& at) {
  const json& v = action.at(key);
  if (!v.is_string() || (v != "jack" && v != "detective")) throw Reject(at + ": " + key + " is not a side");
  return v.get<std::string>();
}

// Checks in a fixed order: the outer shape, then the set of action keys, then each value. The
// later steps index const json with [], which requires the key to exist, so the key checks must
// stay ahead of them. The first failure ends the reading.
HistoryRecord parseRecord(const json& j, int night, int slot, std::size_t index, int jackSpots,
                          int detectiveSpots) {
  const std::string at = where(night, slot, index);
  if (!j.is_object() || j.size() != 2 || !j.contains("target") || !j.contains("action"))
    throw Reject(at + ": not a record of target and action");
  if (!j["target"].is_string()) throw Reject(at + ": target is not a text");
  const auto kind = parseRecordKind(j["target"].get<std::string>());
  if (!kind) throw Reject(at + ": unknown target " + j["target"].get<std::string>());
  const json& a = j["action"];
  if (!a.is_object()) throw Reject(at + ": action is not a record");
  const auto keys = actionKeys(*kind);
  const auto optional = optionalActionKeys(*kind);
  std::size_t optionalPresent = 0;
  for (const auto& k : optional) optionalPresent += a.contains(k) ? 1 : 0;
  // Together with the loop below, this makes the key set exact: if the size fits and every
  // required key is there, no room is left for a stranger. An endgame record has four fields, or
  // five with "how"; five with some other key leaves optionalPresent at 0 and fails as 5 against
  // 4.
  if (a.size() != keys.size() + optionalPresent) throw Reject(at + ": action has other fields than its kind's");
  for (const auto& k : keys)
    if (!a.contains(k)) throw Reject(at + ": action lacks " + k);

  HistoryRecord r;
  r.kind = *kind;
  HistoryAction& act = r.action;
  act.currentPlayer = sideField(a, "current_player", at);
  act.activeDetective = falseOrInteger(a, "active_detective", 1, 5, at);
  act.nightCount = integerField(a, "night_count", at);
  act.moveCount = integerField(a, "move_count", at);
  // The night is stored twice, by the record's position in the file and in the record itself, and
  // the two have to agree.
  if (act.nightCount != night) throw Reject(at + ": night_count does not match its night");
  if (act.moveCount != slot) throw Reject(at + ": move_count does not match its slot");

  switch (*kind) {
    case RecordKind::SpotTap: {
      // The token is read before the spot because the two sides number their spots separately and
      // it decides which limit applies.
      act.token = sideField(a, "token", at);
      const int limit = act.token == "jack" ? jackSpots : detectiveSpots;
      act.spot = integerField(a, "spot", at);
      if (act.spot < 1 || act.spot > limit) throw Reject(at + ": spot out of range");
      // Checked against jackSpots whichever side was tapped, as the value is a JackSpot.
      act.carriageTokenInplay = falseOrInteger(a, "carriage_token_inplay", 1, jackSpots, at);
      const json& alley = a["alley_token_inplay"];
      if (!alley.is_boolean()) throw Reject(at + ": alley_token_inplay is not true or false");
      act.alleyTokenInplay = alley.get<bool>();
      if (act.carriageTokenInplay && act.alleyTokenInplay)
        throw Reject(at + ": carriage and alley both in use");
      break;
    }
    case RecordKind::PlaceClue:
      act.spot = integerField(a, "spot", at);
      if (act.spot < 1 || act.spot > jackSpots) throw Reject(at + ": spot out of range");
      // Comparing json with a text is false for any other type, so a missing side written as false
      // is refused here too.
      if (a["token"] != "jack") throw Reject(at + ": token of a clue is not jack");
      act.token = "jack";
      break;
    case RecordKind::EnterHideout:
      // Unlike the other kinds, 0 is accepted, which is the value HistoryAction starts with. The
      // upper limit is the larger of the two boards' counts because the record does not say which
      // numbering the spot belongs to.
      act.spot = integerField(a, "spot", at);
      // The spot last tapped, which may have been a crossing the tap was refused on.
      if (act.spot < 0 || act.spot > std::max(jackSpots, detectiveSpots)) throw Reject(at + ": spot out of range");
      break;
    case RecordKind::MarkSearched:
    case RecordKind::FailedArrest:
      act.spot = integerField(a, "spot", at);
      if (act.spot < 1 || act.spot > jackSpots) throw Reject(at + ": spot out of range");
      // Only a detective searches, and only the one selected.
      if (act.currentPlayer != "detective" || !act.activeDetective) throw Reject(at + ": not a detective's search");
      break;
    case RecordKind::EndGame:
      if (a.contains("how")) {
        const json& how = a["how"];
        // parseRoundEnd is asked only about texts; a number or null becomes nullopt and fails with
        // the same reason as an unknown word.
        const auto end = how.is_string() ? parseRoundEnd(how.get<std::string>()) : std::nullopt;
        // A night's end in the hideout is no end of the game.
        if (!end || *end == RoundEnd::Hideout) throw Reject(at + ": how is not how a game ends");
        act.how = end;
      }
      break;
    case RecordKind::ToggleCurrentPlayer:
      break;
  }
  return r;
}

// Reads the fields one by one and applies the rules between them only after the loop. The keys
// arrive in alphabetical order, so "detectives" and "jack" are seen before "mode", and a check
// inside the loop would test a half-filled set-up.
GameSetup parseSetup(const json& j) {
  if (!j.is_object()) throw Reject("the game's set-up is not a record");
  GameSetup setup;
  // Kept apart from setup.seed because 0 is a valid seed and also the default, so the value cannot
  // tell whether the field was there.
  bool seeded = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const json& value = it.value();
    if (key == "mode") {
      const auto mode = value.is_string() ? parseMode(value.get<std::string>()) : std::nullopt;
      if (!mode) throw Reject("the game's mode is neither open nor hidden");
      setup.mode = *mode;
    } else if (key == "jack" || key == "detectives") {
      const auto level = value.is_string() ? players::parseLevel(value.get<std::string>()) : std::nullopt;
      if (!level) throw Reject("the computer's level for " + key + " is not random, greedy or strong");
      (key == "jack" ? setup.computerJack : setup.computerDetectives) = level;
    } else if (key == "seed") {
      // Looks at the number in the type it is stored in, since a non-negative value may be held as
      // signed when the JSON was built in code. The range is checked before the cast below, which
      // would otherwise turn 4294967296 into 0.
      const bool inRange = value.is_number_unsigned() ? value.get<std::uint64_t>() <= UINT32_MAX
                           : value.is_number_integer() ? value.get<std::int64_t>() >= 0 &&
                                                             value.get<std::int64_t>() <= std::int64_t{UINT32_MAX}
                                                       : false;
      if (!inRange) throw Reject("the game's seed is not a whole number from 0 to 4294967295");
      setup.seed = static_cast<std::uint32_t>(value.get<std::uint64_t>());
      seeded = true;
    } else {
      throw Reject("the game's set-up has an unknown field " + key);
    }
  }
  // The writer leaves an open board's set-up out: one written down came
  // from elsewhere, and would not be written back as it was read.
  if (setup == GameSetup{} && !seeded)
    throw Reject("the game's set-up is an open board's, which is never written");
  if (setup.computerPlays() && setup.mode != GameMode::Hidden)
    throw Reject("the computer plays only with Hidden Jack");
  if (setup.computerJack && setup.computerDetectives) throw Reject("the computer plays both sides");
  // After these checks two shapes remain: hidden mode alone, or hidden mode with one computer side
  // and a seed. A set-up with a level and a seed but no mode keeps the default Open and has
  // already failed above.
  if (setup.computerPlays() != seeded) throw Reject("a seed belongs with a computer player, and only there");
  return setup;
}

// The seed is written exactly when a computer plays, the same condition parseSetup demands on
// reading. Whether the set-up is written at all is decided by GameHistory::toJson.
json setupJson(const GameSetup& setup) {
  json j = {{"mode", modeName(setup.mode)}};
  if (setup.computerJack) j["jack"] = players::levelName(*setup.computerJack);
  if (setup.computerDetectives) j["detectives"] = players::levelName(*setup.computerDetectives);
  if (setup.computerPlays()) j["seed"] = setup.seed;
  return j;
}

}  // namespace

// Writes only the fields the record's kind carries and checks none of them. Other members of
// HistoryAction are dropped, so a record compares equal after a round trip only if those were at
// their defaults. A field added here must also be added to actionKeys or optionalActionKeys, or
// the reader will refuse the record.
json HistoryRecord::toJson() const {
  json a = json::object();
  a["current_player"] = action.currentPlayer;
  a["active_detective"] = falseOr(action.activeDetective);
  a["night_count"] = action.nightCount;
  a["move_count"] = action.moveCount;
  switch (kind) {
    case RecordKind::SpotTap:
      a["spot"] = action.spot;
      a["token"] = action.token;
      a["carriage_token_inplay"] = falseOr(action.carriageTokenInplay);
      a["alley_token_inplay"] = action.alleyTokenInplay;
      break;
    case RecordKind::PlaceClue:
      a["spot"] = action.spot;
      a["token"] = action.token;
      break;
    case RecordKind::EnterHideout:
    case RecordKind::MarkSearched:
    case RecordKind::FailedArrest:
      a["spot"] = action.spot;
      break;
    case RecordKind::EndGame:
      if (action.how) a["how"] = roundEndName(*action.how);
      break;
    case RecordKind::ToggleCurrentPlayer:
      break;
  }
  return json{{"target", recordKindName(kind)}, {"action", std::move(a)}};
}

bool GameHistory::empty() const {
  for (const auto& night : nights_)
    for (const auto& slot : night)
      if (!slot.empty()) return false;
  return true;
}

// The move count is clamped to a slot, so 0 files into slot 1 and 21 into slot 20, but the night
// is not: one outside 1 to 4 makes slot() throw std::out_of_range. In a slot already holding two
// records the returned index is 2.
RecordRef GameHistory::append(int night, int moveCount, HistoryRecord record) {
  const int s = slotOfMoveCount(moveCount);
  auto& list = slot(night, s);
  list.push_back(std::move(record));
  return {night, s, list.size() - 1};
}

// The ranges are tested first because slot() would throw; a default RecordRef, with night 0, thus
// gives nullptr. The pointer leads into the slot's vector, so appending to that slot or cutting it
// can leave it dangling.
const HistoryRecord* GameHistory::at(const RecordRef& ref) const {
  if (ref.night < 1 || ref.night > kNights || ref.slot < 1 || ref.slot > kSlots) return nullptr;
  const auto& list = slot(ref.night, ref.slot);
  return ref.index < list.size() ? &list[ref.index] : nullptr;
}

// Returns 0 for a night out of range as well, so nightHasRecords answers false there instead of
// throwing.
int GameHistory::firstRecordedSlot(int night) const {
  if (night < 1 || night > kNights) return 0;
  for (int s = 1; s <= kSlots; ++s)
    if (!slot(night, s).empty()) return s;
  return 0;
}

void GameHistory::truncateFrom(const RecordRef& ref) {
  if (ref.night < 1 || ref.night > kNights || ref.slot < 1 || ref.slot > kSlots) return;
  auto& first = slot(ref.night, ref.slot);
  // Without this test an index past the end would make resize add default records. With three
  // records in slot 5, cutting at index 1 keeps one and empties slots 6 to 20. Those later slots
  // are cleared even when the index names no record; other nights stay as they are.
  if (ref.index < first.size()) first.resize(ref.index);
  for (int s = ref.slot + 1; s <= kSlots; ++s) slot(ref.night, s).clear();
}

// Empties the slots but leaves the hideout, the set-up and the other nights alone.
void GameHistory::clearNight(int night) {
  if (night < 1 || night > kNights) return;
  for (auto& s : nights_[night - 1]) s.clear();
}

std::vector<RecordRef> GameHistory::refsAfter(const RecordRef& ref) const {
  std::vector<RecordRef> out;
  if (ref.night < 1 || ref.night > kNights || ref.slot < 1 || ref.slot > kSlots) return out;
  for (int s = ref.slot; s <= kSlots; ++s) {
    const auto& list = slot(ref.night, s);
    // Only the first slot starts behind the reference; later ones start at 0. From {2, 3, 0}, with
    // two records in slot 3 and one in slot 4, this gives {2, 3, 1} and {2, 4, 0}.
    for (std::size_t i = (s == ref.slot ? ref.index + 1 : 0); i < list.size(); ++i)
      out.push_back({ref.night, s, i});
  }
  return out;
}

// Each level starts as json::array() so that an empty slot is written as []; a default json would
// be null, which fromJson refuses as not a list.
json GameHistory::toJson() const {
  json top = json::array();
  for (const auto& night : nights_) {
    json n = json::array();
    for (const auto& slot : night) {
      json s = json::array();
      for (const auto& r : slot) s.push_back(r.toJson());
      n.push_back(std::move(s));
    }
    top.push_back(std::move(n));
  }
  // Without a hideout the result has four elements, which fromJson accepts only with
  // requireHideout false, and the set-up is left out with it.
  if (hideout_) {
    top.push_back(*hideout_);
    // Written only past the open board's shape, and only where the hideout
    // before it is, as the reader finds it by its place.
    if (setup_ != GameSetup{}) top.push_back(setupJson(setup_));
  }
  return top;
}

// Fills a local history and hands it over only once everything has passed, so a caller gets either
// a complete history or a reason, never a partly read game.
GameHistory::Parsed GameHistory::fromJson(const json& j, int jackSpots, int detectiveSpots,
                                          bool requireHideout) {
  Parsed out;
  try {
    if (!j.is_array()) throw Reject("not a list of nights");
    // Five or six elements are accepted whatever requireHideout says, and a hideout that is
    // present is always checked. The size has to be known before the elements are indexed below.
    if (j.size() != 5 && j.size() != 6 && !(j.size() == 4 && !requireHideout))
      throw Reject(requireHideout ? "not four nights and a hideout" : "not four nights");
    GameHistory h;
    for (int n = 1; n <= kNights; ++n) {
      const json& night = j[n - 1];
      if (!night.is_array() || night.size() != static_cast<std::size_t>(kSlots))
        throw Reject("night " + std::to_string(n) + " is not 20 move slots");
      for (int s = 1; s <= kSlots; ++s) {
        const json& slot = night[s - 1];
        if (!slot.is_array()) throw Reject("night " + std::to_string(n) + " move " + std::to_string(s) + " is not a list");
        for (std::size_t i = 0; i < slot.size(); ++i)
          h.slot(n, s).push_back(parseRecord(slot[i], n, s, i, jackSpots, detectiveSpots));
      }
    }
    if (j.size() >= 5) {
      const json& hide = j[4];
      // The type and size are settled before the range test, so a text, a fraction or an oversized
      // number gives the same reason as a spot off the board.
      const auto whole = wholeInt(hide);
      if (!whole) throw Reject("the hideout is not a JackSpot");
      const int spot = *whole;
      if (spot < 1 || spot > jackSpots) throw Reject("the hideout is not a JackSpot");
      h.setHideout(spot);
    }
    if (j.size() == 6) h.setSetup(parseSetup(j[5]));
    out.history = std::move(h);
  } catch (const Reject& e) {
    out.reason = e.what();
  } catch (const json::exception& e) {
    // Catches errors nlohmann raises itself, such as a value of the wrong type, so that they too
    // come back as a reason.
    out.reason = std::string("malformed: ") + e.what();
  }
  return out;
}

}  // namespace nt::game
