// The controller's events: every event sent in a game that goes through all
// of its phases carries exactly its own fields with their types, and only
// the values its listeners expect; and the --events log writes each one as
// one line.
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "game/event_log.h"
#include "game/support/game_rig.h"
#include "game/support/rules_table.h"

namespace nt::game::testing {
namespace {

using namespace rules;
using nlohmann::json;

enum class Kind { Boolean, Integer, Text, JackOrDetective, SpotOrEmpty, Record, TokenOrFalse, Marker, History };

struct EventShape {
  std::map<std::string, Kind> fields;
};

const std::map<std::string, EventShape>& shapes() {
  static const std::map<std::string, EventShape> table = [] {
    std::map<std::string, EventShape> t;
    const EventShape enabled{{{"enabled", Kind::Boolean}}};
    for (const char* name : {"enableAlley", "enableAutoPlay", "enableCarriage", "enableHideout", "enableReplay",
                             "enableRewind", "lockCarriage", "toggleActionOverlay", "toggleAlley",
                             "toggleArrestOverlay", "toggleCarriage", "toggleEndTurn", "toggleHideoutSelect",
                             "toggleTokens", "toggleUndo"})
      t[name] = enabled;
    t["enableDetective"] = {{{"target", Kind::Integer}, {"enabled", Kind::Boolean}}};
    t["enableOverlay"] = {{{"enabled", Kind::Boolean}, {"current_player", Kind::JackOrDetective}}};
    t["placeToken"] = {{{"target", Kind::Record}}};
    t["undoToken"] = {{{"target", Kind::Record}}};
    t["preloadReplay"] = {{{"history", Kind::History}}};
    t["resumeGame"] = {{{"history", Kind::History}}};
    t["redoTap"] = {{{"token", Kind::JackOrDetective}, {"spot", Kind::Integer}}};
    t["setAlleyCount"] = {{{"count", Kind::Integer}}};
    t["setCarriageCount"] = {{{"count", Kind::Integer}}};
    t["setMoveCount"] = {{{"count", Kind::Integer}}};
    t["setFocus"] = {{{"target", Kind::Marker}}};
    t["setHideout"] = {{{"hideout", Kind::Integer}}};
    t["setNight"] = {{{"night", Kind::Integer}}};
    t["toggleCurrentPlayer"] = {{{"isJack", Kind::Boolean}}};
    t["toggleDetective"] = {{{"target", Kind::Integer}}};
    t["toggleEndGameOverlay"] = {{{"toggle", Kind::Boolean}}};
    t["toggleMovementSheet"] = {{{"toggle", Kind::Boolean}}};
    t["toggleRound"] = {{{"winner", Kind::JackOrDetective}}};
    t["updateMoveTrack"] = {{{"spot", Kind::SpotOrEmpty},
                             {"turn", Kind::Integer},
                             {"night", Kind::Integer},
                             {"token", Kind::TokenOrFalse}}};
    return t;
  }();
  return table;
}

bool fits(const json& v, Kind k) {
  switch (k) {
    case Kind::Boolean: return v.is_boolean();
    case Kind::Integer: return v.is_number_integer();
    case Kind::Text: return v.is_string();
    case Kind::JackOrDetective: return v == "jack" || v == "detective";
    case Kind::SpotOrEmpty: return v.is_number_integer() || v == "";
    case Kind::Record: return v.is_object() && v.contains("id");
    case Kind::TokenOrFalse: return v == false || v == "carriage" || v == "alley";
    case Kind::Marker: return v == "jack" || (v.is_number_integer() && v >= 1 && v <= 5);
    case Kind::History: return v == "history";
  }
  return false;
}

// Every event sent so far has its name's fields and no others.
std::vector<std::string> misshapen(const std::vector<Event>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    const auto it = shapes().find(e.name);
    if (it == shapes().end()) {
      out.push_back("unknown event " + e.name);
      continue;
    }
    const EventShape& shape = it->second;
    std::set<std::string> keys;
    for (auto f = e.fields.begin(); f != e.fields.end(); ++f) keys.insert(f.key());
    std::set<std::string> want;
    for (const auto& [k, kind] : shape.fields) want.insert(k);
    if (keys != want) out.push_back(e.name + " carries " + e.fields.dump());
    for (const auto& [k, kind] : shape.fields)
      if (e.fields.contains(k) && !fits(e.fields[k], kind)) out.push_back(e.name + "." + k + " is " + e.fields[k].dump());
  }
  return out;
}

// A game through every phase: hideout, crime, placements, carriage,
// alley, searches with a clue and the arrest choice, undos of several
// kinds, the hideout, night 2, and the end.
void wholeGame(GameRig& rig) {
  openNightOne(rig, 26, 1, {3, 23, 200, 210, 230});
  rig->setFocus(Side::Jack);
  rig->tapPiece(std::nullopt);
  moveJackTo(rig, 26);  // home through crossing 4: the hideout is offered
  rig->undo();
  rig.settle();
  rig->toggleCarriage();
  moveJackTo(rig, 26);  // first leg with the carriage
  rig->undo();
  rig.settle();
  rig->toggleCarriage();
  rig->toggleAlley();
  moveJackTo(rig, 7);  // an alley neighbour
  endTurn(rig);
  rig->setActiveDetective(2);  // on 23, next to 7 where Jack stands
  rig.tapJack(7);              // arrest choice and a clue on his trail
  rig.settle();
  rig->setFocus(Side::Detective);
  rig->undo();
  rig.settle();
  moveDetectiveTo(rig, 1, 4);  // crossing 3 to 4, one step
  endTurn(rig);
  rig->undo();  // the detectives' end of turn
  rig.settle();
  endTurn(rig);
  rig->toggleAlley();  // every crossing of 26 is held now: home by the last alley
  moveJackTo(rig, 26);
  rig->toggleMovementSheet();
  rig->toggleEndGame();
  rig->enterHideout();
  rig.settle();
  rig->start(4);
  moveJackTo(rig, 9);
  rig->endGame();
  rig.settle();
}

TEST(ControllerEvents, EveryEventCarriesExactlyItsFields) {
  GameRig rig;
  wholeGame(rig);
  EXPECT_EQ(misshapen(rig.events()), std::vector<std::string>{});
  // The game did send the events of all its phases.
  std::set<std::string> sent;
  for (const auto& e : rig.events()) sent.insert(e.name);
  for (const char* name : {"enableHideout", "toggleArrestOverlay", "lockCarriage", "undoToken", "setFocus",
                           "toggleDetective", "toggleRound", "enableOverlay", "toggleEndGameOverlay", "setHideout"})
    EXPECT_TRUE(sent.count(name)) << name;
}

TEST(ControllerEvents, TheReplayOfThatGameSendsWellFormedEventsToo) {
  GameRig live;
  wholeGame(live);
  ASSERT_TRUE(live.hasFile(live.historyFileName()));
  GameRig rig;
  rig.writeFile(rig.historyFileName(), live.readFile(live.historyFileName()));
  rig->loadReplay();
  rig->setupBoard();
  rig.settle();
  for (int i = 0; i < 12; ++i) {
    rig->replay();
    rig.settle();
  }
  rig->rewind();
  rig.settle();
  rig->autoReplay(true);
  rig.advance(1000);
  rig->autoReplay(false);
  rig.settle();
  EXPECT_EQ(misshapen(rig.events()), std::vector<std::string>{});
  std::set<std::string> sent;
  for (const auto& e : rig.events()) sent.insert(e.name);
  for (const char* name : {"preloadReplay", "redoTap", "enableRewind", "enableReplay", "enableAutoPlay"})
    EXPECT_TRUE(sent.count(name)) << name;
}

TEST(ControllerEvents, OneWayEventsOnlyEverCarryTheirOneValue) {
  GameRig rig;
  wholeGame(rig);
  const std::map<std::string, std::pair<std::string, json>> fixed{
      {"enableOverlay", {"enabled", false}},       {"toggleActionOverlay", {"enabled", true}},
      {"enableHideout", {"enabled", true}},        {"toggleArrestOverlay", {"enabled", true}},
      {"toggleMovementSheet", {"toggle", true}},   {"toggleEndGameOverlay", {"toggle", true}}};
  for (const auto& e : rig.events()) {
    const auto it = fixed.find(e.name);
    if (it != fixed.end()) {
      EXPECT_EQ(e.fields[it->second.first.c_str()], it->second.second) << e.name;
    }
  }
}

TEST(ControllerEvents, TheEventsLogWritesOneLineAnEvent) {
  GameRig rig;
  rig.beginGame(195);
  moveJackTo(rig, 1);
  rig->setFocus(Side::Jack);
  std::vector<std::string> lines;
  for (const auto& e : rig.events()) lines.push_back(eventLogLine(e));
  const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has(R"({"event":"setNight","night":1})"));
  EXPECT_TRUE(has(R"({"event":"setFocus","target":"jack"})"));
  for (const auto& l : lines) EXPECT_EQ(l.find('\n'), std::string::npos);

  endTurn(rig);
  moveDetectiveTo(rig, 3, 100);
  rig->setFocus(Side::Detective);
  EXPECT_EQ(eventLogLine(rig.events().back()), R"({"event":"setFocus","target":3})");
  const GameHistory history;
  EXPECT_EQ(eventLogLine(PreloadReplay{history}), R"({"event":"preloadReplay","history":"history"})");
}

TEST(ControllerEvents, ATapOnADetectivesPieceSelectsItWithOneEvent) {
  // The marker's tap reaches the controller alone; the HUD hears of it
  // through the controller's toggleDetective, sent once by the selection.
  GameRig rig;
  rig.beginGame(195);
  moveJackTo(rig, 1);
  endTurn(rig);
  int heard = 0;
  const auto listening = rig->on<ToggleDetective>([&](const ToggleDetective& e) {
    ++heard;
    EXPECT_EQ(e.detective, 5);
  });
  rig->tapPiece(5);
  EXPECT_EQ(heard, 1);  // once, from setActiveDetective
  EXPECT_EQ(rig->activeDetective(), 5);
}

}  // namespace
}  // namespace nt::game::testing
