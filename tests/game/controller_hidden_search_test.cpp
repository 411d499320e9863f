// Hidden Jack's searches: every search asks CLUE or ARREST wherever Jack is
// and changes nothing until it is answered; each answer is recorded, taken
// back by undo, and given again by the resume and the replay.
#include <optional>

#include <gtest/gtest.h>

#include "game/support/game_rig.h"
#include "game/support/game_snapshot.h"
#include "game/support/scripted_game.h"

namespace nt::game::testing {
namespace {

using nlohmann::json;
using Answer = SearchAnswer::Answer;

// Crossing 12, one step from 29, touches JackSpots 5, 11 and 21; 4 reaches
// 5, and 5 reaches 11 (while no detective stands on 12).
constexpr int kPlacedOn = 29, kSearchFrom = 12;
constexpr int kCrime = 4, kTrail = 5, kJackAt = 11, kEmpty = 21;

// Night 1 in Hidden Jack: the crime on 4, detective 1 placed on crossing 29,
// Jack through 5 to 11, detective 1 a step on to crossing 12, beside Jack,
// his trail and an empty JackSpot, with two steps left.
void toTheSearch(GameRig& rig, GameMode mode = GameMode::Hidden) {
  rig->setMode(mode);
  rig.beginGame(spots::kHideout);
  ASSERT_TRUE(jackTo(rig, kCrime));
  endTurn(rig);
  ASSERT_TRUE(placeDetectives(rig, {kPlacedOn, spots::kFar[0], spots::kFar[1], spots::kFar[2], spots::kFar[3]}));
  endTurn(rig);
  ASSERT_TRUE(jackTo(rig, kTrail));
  endTurn(rig);
  endTurn(rig);
  ASSERT_TRUE(jackTo(rig, kJackAt));
  endTurn(rig);
  ASSERT_TRUE(detectiveTo(rig, 1, kSearchFrom));
  ASSERT_EQ(rig->currentPlayer(), Side::Detective);
  ASSERT_EQ(rig->mode(), mode);
}

// What the controller told its listeners of the round's end and the
// searches' answers (the trace leaves out how a round ended).
struct Heard {
  explicit Heard(Controller& c) {
    listening += c.on<ToggleRound>([this](const ToggleRound& e) { end = e.how; });
    listening += c.on<SearchAnswer>([this](const SearchAnswer& e) { answers.push_back({e.answer, e.spot}); });
  }
  std::optional<RoundEnd> end;
  std::vector<std::pair<Answer, int>> answers;
  Connections listening;
};

struct SearchCase {
  const char* name;
  int spot;
  bool arrest;               // ARREST, else CLUE
  RecordKind recorded;
  std::optional<Answer> answer;
  bool turnEnds;             // the detective's moves are used up
  bool marked;               // the spot is marked searched
};

const SearchCase kCases[] = {
    {"clue_where_jack_is", kJackAt, false, RecordKind::PlaceClue, Answer::ClueFound, true, false},
    {"arrest_where_jack_is", kJackAt, true, RecordKind::EndGame, std::nullopt, false, false},
    {"clue_on_the_trail", kTrail, false, RecordKind::PlaceClue, Answer::ClueFound, true, false},
    {"arrest_on_the_trail", kTrail, true, RecordKind::FailedArrest, Answer::NoOneHere, true, false},
    {"clue_on_an_empty_spot", kEmpty, false, RecordKind::MarkSearched, Answer::NoClue, false, true},
    {"arrest_on_an_empty_spot", kEmpty, true, RecordKind::FailedArrest, Answer::NoOneHere, true, false},
};

const HistoryRecord& lastRecord(const GameHistory& h) {
  const HistoryRecord* last = nullptr;
  for (const auto& night : h.nights())
    for (const auto& slot : night)
      for (const auto& r : slot) last = &r;
  return *last;
}

class HiddenSearch : public ::testing::TestWithParam<SearchCase> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(toTheSearch(rig));
    before = snapshot(rig);
    beforeFile = rig.readFile(rig.resumeFileName());
  }
  // The search tap, then the answer.
  void searchAndAnswer(GameRig& table) {
    table.tapJack(GetParam().spot);
    table.settle();
    if (GetParam().arrest) table->arrest();
    else table->clue();
    table.settle();
  }

  GameRig rig;
  GameSnapshot before;
  std::string beforeFile;
};

TEST_P(HiddenSearch, TheTapOnlyAsksAndTheAnswerTakesEffect) {
  const SearchCase& c = GetParam();
  rig.clearEvents();
  EXPECT_FALSE(rig.tapJack(c.spot));
  rig.settle();
  // Asked wherever Jack is, and nothing else: no token, no record, no move.
  EXPECT_EQ(rig.eventNames(), std::vector<std::string>{"toggleArrestOverlay"});
  EXPECT_TRUE(differences(before, snapshot(rig), {}).empty());

  Heard heard(rig.controller());
  if (c.arrest) rig->arrest();
  else rig->clue();
  rig.settle();

  const GameHistory& h = rig->history();
  EXPECT_EQ(lastRecord(h).kind, c.recorded);
  EXPECT_EQ(lastRecord(h).action.spot, c.recorded == RecordKind::EndGame ? 0 : c.spot);
  if (c.answer) {
    ASSERT_EQ(heard.answers.size(), 1u);
    EXPECT_EQ(heard.answers[0], std::make_pair(*c.answer, c.spot));
    // Hidden Jack's trace carries the answer.
    EXPECT_EQ(rig.count("searchAnswer"), 1);
    EXPECT_EQ(rig->pieces().detective(1).moves, c.turnEnds ? 3 : 1);
    EXPECT_EQ(json::parse(rig.readFile(rig.resumeFileName())), h.toJson());
  } else {
    EXPECT_TRUE(heard.answers.empty());
    EXPECT_EQ(heard.end, RoundEnd::Arrested);
    EXPECT_EQ(lastRecord(h).action.how, RoundEnd::Arrested);
    EXPECT_FALSE(rig.hasFile(rig.resumeFileName()));
    EXPECT_EQ(json::parse(rig.readFile(rig.historyFileName()))[0][6].back()["action"]["how"], "arrested");
  }
  const bool clueFound = c.answer == Answer::ClueFound;
  EXPECT_EQ(rig.area(c.spot).token, clueFound ? std::optional(TokenType::Clue) : before.tokens.count(c.spot)
                                                                                      ? std::optional(before.tokens.at(c.spot).first)
                                                                                      : std::nullopt);
  EXPECT_EQ(rig->searchedSpots(), c.marked ? std::vector<int>{c.spot} : std::vector<int>{});
  if (c.marked) EXPECT_EQ(rig.last("markSearched"), (json{{"spot", c.spot}, {"searched", true}}));
  else EXPECT_EQ(rig.count("markSearched"), 0);
}

TEST_P(HiddenSearch, UndoTakesTheAnswerBack) {
  const SearchCase& c = GetParam();
  searchAndAnswer(rig);
  rig.clearEvents();
  if (c.recorded == RecordKind::EndGame) {
    // A finished game stays as it was saved.
    const auto ended = snapshot(rig);
    undo(rig);
    EXPECT_TRUE(differences(ended, snapshot(rig), {}).empty());
    return;
  }
  undo(rig);
  const auto diff = differences(before, snapshot(rig), {});
  EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
  EXPECT_EQ(rig.readFile(rig.resumeFileName()), beforeFile);
  if (c.marked) {
    EXPECT_EQ(rig.last("markSearched"), (json{{"spot", c.spot}, {"searched", false}}));
  }
  // The question does not stand again: an answer now does nothing.
  const auto history = rig->history().toJson();
  rig->clue();
  rig->arrest();
  EXPECT_EQ(rig->history().toJson(), history);
}

TEST_P(HiddenSearch, TheResumeGivesTheAnswerAgain) {
  const SearchCase& c = GetParam();
  searchAndAnswer(rig);
  const GameSnapshot live = snapshot(rig);
  if (c.recorded == RecordKind::EndGame) {
    // The arrest ended the game: nothing is left to resume, nor of 1.2.0.
    EXPECT_FALSE(rig.hasFile(rig.resumeFileName()));
    EXPECT_FALSE(rig.hasFile(rig.runtime().build().previousResumeFileName()));
    return;
  }

  GameRig copy;
  Heard heard(copy.controller());
  copy.writeFile(copy.resumeFileName(), rig.readFile(rig.resumeFileName()));
  copy->resumeGame();
  copy->setupBoard();
  ASSERT_TRUE(copy.settle());
  EXPECT_EQ(copy->mode(), GameMode::Hidden);
  Allowances allow;
  allow.undoDepth = false;  // every answer has its entry, replayed or live
  const auto diff = differences(live, snapshot(copy), allow);
  EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
  ASSERT_EQ(heard.answers.size(), 1u);
  EXPECT_EQ(heard.answers[0], std::make_pair(*c.answer, c.spot));

  // Taken back after the resume as in live play.
  undo(copy);
  EXPECT_EQ(copy.readFile(copy.resumeFileName()), beforeFile);
  EXPECT_TRUE(copy->searchedSpots().empty());
  EXPECT_EQ(copy->pieces().detective(1).moves, 1);
}

TEST_P(HiddenSearch, TheReplayGivesTheAnswerAndTheEndAsPlayed) {
  const SearchCase& c = GetParam();
  Heard liveHeard(rig.controller());
  searchAndAnswer(rig);
  rig->endGame();  // after any answer but the arrest, at once
  rig.settle();
  ASSERT_TRUE(liveHeard.end);

  GameRig board;
  Heard heard(board.controller());
  ASSERT_TRUE(watchTheReplayOf(rig, board));
  EXPECT_EQ(board->mode(), GameMode::Hidden);
  EXPECT_EQ(heard.answers, liveHeard.answers);
  EXPECT_EQ(heard.end, liveHeard.end);
  EXPECT_EQ(heard.end, c.recorded == RecordKind::EndGame ? RoundEnd::Arrested : RoundEnd::EndedByPlayers);
  EXPECT_EQ(board->searchedSpots(), rig->searchedSpots());
  EXPECT_EQ(board.area(c.spot), rig.area(c.spot));
}

INSTANTIATE_TEST_SUITE_P(Answers, HiddenSearch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HiddenSearchMarks, ASecondSearchOfAMarkedSpotKeepsTheMarkUntilTheFirstIsUndone) {
  GameRig rig;
  ASSERT_NO_FATAL_FAILURE(toTheSearch(rig));
  for (int i = 0; i < 2; ++i) {
    rig.tapJack(kEmpty);
    rig->clue();
    rig.settle();
  }
  EXPECT_EQ(rig->searchedSpots(), std::vector<int>{kEmpty});
  EXPECT_EQ(countRecords(rig->history(), RecordKind::MarkSearched), 2);
  undo(rig);
  EXPECT_EQ(rig->searchedSpots(), std::vector<int>{kEmpty});
  undo(rig);
  EXPECT_TRUE(rig->searchedSpots().empty());
}

TEST(HiddenSearchMarks, GoAtTheNightsEndAndAreClearedByOneEvent) {
  GameRig rig;
  ASSERT_NO_FATAL_FAILURE(toTheSearch(rig));
  rig.tapJack(kEmpty);
  rig->clue();
  rig.settle();
  ASSERT_EQ(rig->searchedSpots(), std::vector<int>{kEmpty});
  endTurn(rig);
  rig.clearEvents();
  rig->enterHideout();
  rig.settle();
  EXPECT_TRUE(rig->searchedSpots().empty());
  EXPECT_EQ(rig.last("markSearched"), (json{{"spot", 0}, {"searched", false}}));
}

TEST(HiddenSearchQuestion, StandsOnlyForTheDetectiveWhoSearched) {
  GameRig rig;
  ASSERT_NO_FATAL_FAILURE(toTheSearch(rig));
  const auto history = rig->history().toJson();
  rig.tapJack(kEmpty);
  rig->setActiveDetective(2);
  rig->arrest();
  rig->clue();
  rig.settle();
  EXPECT_EQ(rig->history().toJson(), history);
  EXPECT_EQ(rig->pieces().detective(2).moves, 0);  // placed, then the turn changed
  // A tap beside no detective asks nothing.
  rig->setActiveDetective(1);
  rig.clearEvents();
  rig.tapJack(150);
  EXPECT_EQ(rig.count("toggleArrestOverlay"), 0);
}

TEST(HiddenSearchQuestion, TheModeIsKeptOnceTheGameHasBegun) {
  GameRig rig;
  ASSERT_NO_FATAL_FAILURE(toTheSearch(rig));
  rig->setMode(GameMode::Open);
  EXPECT_EQ(rig->mode(), GameMode::Hidden);
  EXPECT_EQ(savedJson(rig, rig.resumeFileName())[5], (json{{"mode", "hidden"}}));
}

// The open board answers at once, as before; what it adds is untraced.
TEST(OpenBoardSearch, AnEmptySearchSaysNoClueToTheListenersOnly) {
  GameRig rig;
  ASSERT_NO_FATAL_FAILURE(toTheSearch(rig, GameMode::Open));
  Heard heard(rig.controller());
  const auto history = rig->history().toJson();
  rig.clearEvents();
  rig.tapJack(kEmpty);
  rig.settle();
  EXPECT_EQ(heard.answers, (std::vector<std::pair<Answer, int>>{{Answer::NoClue, kEmpty}}));
  EXPECT_TRUE(rig.events().empty());
  EXPECT_EQ(rig->history().toJson(), history);
  EXPECT_TRUE(rig->searchedSpots().empty());
  // CLUE does nothing on the open board; its file has no set-up.
  rig.tapJack(kJackAt);
  rig.settle();
  const auto afterClue = rig->history().toJson();
  rig->clue();
  EXPECT_EQ(rig->history().toJson(), afterClue);
  EXPECT_EQ(savedJson(rig, rig.resumeFileName()).size(), 5u);
}

TEST(OpenBoardSearch, TheReplayOfAClueThenEndGameNoLongerReadsArrested) {
  GameRig rig;
  ASSERT_NO_FATAL_FAILURE(toTheSearch(rig, GameMode::Open));
  rig.tapJack(kJackAt);  // finds the clue where Jack is, and asks
  rig.settle();
  rig->clue();
  rig->endGame();
  rig.settle();
  GameRig board;
  Heard heard(board.controller());
  ASSERT_TRUE(watchTheReplayOf(rig, board));
  EXPECT_EQ(heard.end, RoundEnd::EndedByPlayers);

  // A file written before the end record said how keeps the old reading.
  json old = json::parse(rig.readFile(rig.historyFileName()));
  old[0][6].back()["action"].erase("how");
  GameRig oldBoard;
  Heard oldHeard(oldBoard.controller());
  oldBoard.writeFile(oldBoard.historyFileName(), old.dump());
  oldBoard->loadReplay();
  oldBoard->setupBoard();
  oldBoard.settle();
  oldBoard->autoReplay(true);
  ASSERT_TRUE(oldBoard.settle());
  EXPECT_EQ(oldHeard.end, RoundEnd::Arrested);
}

}  // namespace
}  // namespace nt::game::testing
