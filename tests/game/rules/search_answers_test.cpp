// Searches and their answers in both modes, on the model alone: a night on
// the real board where Jack has gone from his crime on 7 to 1 and back to
// 7, detective 1 stands on crossing 4 (beside 1, on his trail, and 26,
// where he never was) and detective 2 on crossing 3 (beside 1 and 7).
#include <algorithm>

#include <gtest/gtest.h>

#include "game/rules/rules.h"
#include "game/support/game_rig.h"

namespace nt::game::rules {
namespace {

using testing::realBoard;

class SearchAnswers : public ::testing::Test {
 protected:
  SearchAnswers() : graph_(realBoard()), rules_(graph_) {}

  GameState play(GameState s, std::initializer_list<Action> actions) {
    for (const Action& a : actions) {
      EXPECT_TRUE(rules_.isLegal(s, a)) << describe(a);
      s = rules_.apply(s, a);
    }
    return s;
  }
  static Action act(ActionKind k, int target = 0) { return Action{k, static_cast<std::uint8_t>(target)}; }

  // The detectives to move, detective `selected` selected.
  GameState beside(Mode mode, int selected) {
    using K = ActionKind;
    GameState s = play(rules_.newGame(mode), {act(K::ChooseHideout, 150), act(K::Kill), act(K::PlaceCrime, 7), act(K::EndTurn)});
    const int places[] = {4, 4, 200, 210, 220};
    for (int i = 1; i <= 5; ++i) s = play(s, {act(K::SelectDetective, i), act(K::PlaceDetective, places[i - 1])});
    s = play(s, {act(K::EndTurn), act(K::MoveJack, 1), act(K::EndTurn), act(K::EndTurn), act(K::MoveJack, 7),
                 act(K::EndTurn), act(K::SelectDetective, 2), act(K::MoveDetective, 3)});
    if (selected != 2) s = play(s, {act(K::SelectDetective, selected)});
    return s;
  }
  bool lists(const GameState& s, Action a) {
    const auto all = rules_.legalActions(s);
    return std::find(all.begin(), all.end(), a) != all.end();
  }

  BoardGraph graph_;
  Rules rules_;
};

TEST_F(SearchAnswers, HiddenJackAsksAtEverySearchAndEachAnswerDoesWhatItSays) {
  struct Case {
    const char* what;
    int detective, spot;
    ActionKind answer;
    Phase phase;        // after the answer
    SpotToken shown;    // what the spot shows after it
    int movesAfter;     // the detective's moves
    bool searchedMark;  // marked as searched and empty
  };
  const Case cases[] = {
      {"CLUE on his trail", 1, 1, ActionKind::AnswerClue, Phase::DetectivesTurn, SpotToken::Clue, 3, false},
      {"CLUE where he never was", 1, 26, ActionKind::AnswerClue, Phase::DetectivesTurn, SpotToken::None, 0, true},
      {"CLUE where he is (his crime)", 2, 7, ActionKind::AnswerClue, Phase::DetectivesTurn, SpotToken::Crime, 1, true},
      {"ARREST on his trail", 1, 1, ActionKind::AnswerArrest, Phase::DetectivesTurn, SpotToken::Trail, 3, false},
      {"ARREST where he never was", 1, 26, ActionKind::AnswerArrest, Phase::DetectivesTurn, SpotToken::None, 3, false},
      {"ARREST where he is", 2, 7, ActionKind::AnswerArrest, Phase::GameOver, SpotToken::Crime, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameState ready = beside(Mode::HiddenJack, c.detective);
    const int movesBefore = ready.detective(c.detective).moves;
    const GameState asked = play(ready, {act(ActionKind::Search, c.spot)});
    ASSERT_EQ(asked.phase, Phase::SearchQuestion);
    // The question alone changes nothing on the board.
    EXPECT_EQ(asked.tokens, ready.tokens);
    EXPECT_EQ(asked.detective(c.detective).moves, movesBefore);
    const auto answers = rules_.legalActions(asked);
    EXPECT_EQ(answers, (std::vector<Action>{act(ActionKind::AnswerClue), act(ActionKind::AnswerArrest)}));

    const GameState after = play(asked, {act(c.answer)});
    EXPECT_EQ(after.phase, c.phase);
    // Answered, the question is gone, also from a game the arrest has ended.
    EXPECT_EQ(after.questionSpot, 0);
    EXPECT_EQ(after.tokens[static_cast<std::size_t>(c.spot)], c.shown);
    EXPECT_EQ(after.detective(c.detective).moves, c.movesAfter);
    EXPECT_EQ(after.searched.test(c.spot), c.searchedMark);
    if (c.phase == Phase::GameOver) {
      EXPECT_EQ(after.outcome, (Outcome{Side::Detective, RoundEnd::Arrested}));
    }
    // A detective whose turn the answer left open may search again.
    EXPECT_EQ(lists(after, act(ActionKind::Search, c.spot)), c.phase != Phase::GameOver && c.movesAfter < 3);
  }
}

TEST_F(SearchAnswers, TheOpenBoardFindsCluesAtOnceAndAsksOnlyWhereJackIs) {
  const GameState ready = beside(Mode::OpenBoard, 1);
  // Nothing to find on 26: no action.
  EXPECT_FALSE(lists(ready, act(ActionKind::Search, 26)));
  const GameState trail = play(ready, {act(ActionKind::Search, 1)});
  EXPECT_EQ(trail.phase, Phase::DetectivesTurn);
  EXPECT_EQ(trail.tokens[1], SpotToken::Clue);
  EXPECT_EQ(trail.detective(1).moves, 3);

  const GameState atJack = play(beside(Mode::OpenBoard, 2), {act(ActionKind::Search, 7)});
  EXPECT_EQ(atJack.phase, Phase::SearchQuestion);
  EXPECT_EQ(atJack.detective(2).moves, 3);  // the clue of his spot is found with the question
  EXPECT_EQ(play(atJack, {act(ActionKind::AnswerClue)}).phase, Phase::DetectivesTurn);
  const GameState arrested = play(atJack, {act(ActionKind::AnswerArrest)});
  EXPECT_EQ(arrested.outcome, (Outcome{Side::Detective, RoundEnd::Arrested}));
  EXPECT_EQ(arrested.questionSpot, 0);
}

TEST_F(SearchAnswers, TheNightsSweepClearsTheSearchedMarks) {
  GameState s = play(beside(Mode::HiddenJack, 1), {act(ActionKind::Search, 26), act(ActionKind::AnswerClue)});
  ASSERT_TRUE(s.searched.test(26));
  // Jack home: the detectives pass, he walks to his hideout by the model's own moves.
  s = play(s, {act(ActionKind::EndTurn)});
  s.hideout = 1;               // a hideout one ordinary move away,
  s.detective(2).spot = 200;   // and no detective on the crossing between
  s = play(s, {act(ActionKind::MoveJack, 1)});
  ASSERT_EQ(s.phase, Phase::HideoutOffer);
  s = play(s, {act(ActionKind::EnterHideout)});
  EXPECT_EQ(s.phase, Phase::NightStart);
  EXPECT_EQ(s.night, 2);
  EXPECT_TRUE(s.searched.none());
  EXPECT_EQ(s.tokens[7], SpotToken::Crime);  // crime scenes stay
  EXPECT_EQ(s.tokens[1], SpotToken::None);
}

}  // namespace
}  // namespace nt::game::rules
