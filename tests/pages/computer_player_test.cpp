// The computer at the table, through the real scenes on the virtual clock:
// whole games against a person (played here by a random player that taps
// as a person does), the pace and the hurry, the person's taps on the
// computer's side, undo with the computer's replies, an undo while it
// thinks, a resumed game that plays on as the uninterrupted one did, and
// its replay.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "game/controller.h"
#include "game/knowledge/recorded_view.h"
#include "game/players/player.h"
#include "game/players/public_table.h"
#include "game/rules/random_player.h"
#include "game/rules/rules.h"
#include "game/rules/table_actions.h"
#include "game/rules/table_state.h"
#include "pages/board_scene.h"
#include "pages_app.h"
#include "views/computer/computer_turns.h"
#include "views/map_view.h"

namespace nt::pages {
namespace {

using game::GameSetup;
using game::Side;
using game::players::Level;
using game::rules::Action;
using game::rules::ActionKind;
using game::rules::Asked;

int recordsOf(const game::GameHistory& h) {
  int n = 0;
  for (const auto& night : h.nights())
    for (const auto& slot : night) n += static_cast<int>(slot.size());
  return n;
}

// A thinker that holds every job until the test lets it answer.
struct HeldJobs {
  views::Thinker::Job job;
  int started = 0;
};
class HeldThinker : public views::Thinker {
 public:
  explicit HeldThinker(std::shared_ptr<HeldJobs> jobs) : jobs_(std::move(jobs)) {}
  void start(Job job) override {
    jobs_->job = std::move(job);
    ++jobs_->started;
    answer_.reset();
  }
  std::optional<Answer> take() override {
    auto a = std::move(answer_);
    answer_.reset();
    return a;
  }
  void cancel() override {
    jobs_->job = nullptr;
    answer_.reset();
  }
  bool busy() const override { return jobs_->job || answer_; }
  // Works the held job out; its answer comes at the next take().
  void release() {
    if (!jobs_->job) return;
    answer_ = jobs_->job(0);
    jobs_->job = nullptr;
  }

 private:
  std::shared_ptr<HeldJobs> jobs_;
  std::optional<Answer> answer_;
};

class ComputerGame : public App {
 protected:
  ~ComputerGame() override { person_.reset(); }

  game::Controller& game() { return *boardController(runtime_->scenes().current()); }
  views::MapView& map() { return *dynamic_cast<views::MapView*>(named("map")); }
  bool shown(const std::string& name) {
    DisplayObject* o = named(name);
    return o && runtime_->input().takesPart(*o);
  }
  bool thinkingShown() {
    DisplayObject* o = named("hud.thinking");
    return o && o->isVisible;
  }

  void begin(std::optional<Level> jack, std::optional<Level> detectives, std::uint32_t seed = 7,
             std::optional<Level> personLevel = std::nullopt) {
    seed_ = seed;
    start(844, 390);
    // New Game's rows of who plays, then Hidden Jack.
    tap("newGame");
    ms(400);
    if (jack) tap("players.jack." + std::string(game::players::levelName(*jack)));
    if (detectives) tap("players.detectives." + std::string(game::players::levelName(*detectives)));
    frames(1);
    tap("mode.hidden");
    ms(400);
    ASSERT_EQ(scene(), "mainboard");
    ASSERT_EQ(game().setup().seed, seed);
    ASSERT_TRUE(game().setup().computerPlays());
    watchPerson(personLevel);
  }

  // --- the person ---
  // Plays the side the computer does not, at random but always the same
  // on the same table: each choice is seeded by the records so far and the
  // table's point, so a resumed game makes the choices the whole one did.
  struct Person {
    Person() = default;
    // A player's level for the person, or none for random choices.
    std::unique_ptr<game::players::JackPlayer> jack;
    std::unique_ptr<game::players::DetectivePlayer> detectives;
    std::vector<Action> buffer;
    // The person's choices since the last record: the seed's second half,
    // so that choices which change little (a detective selected) do not
    // repeat in a loop.
    int records = -1, sinceRecord = 0;
  };
  void watchPerson(std::optional<Level> level = std::nullopt) {
    person_ = std::make_unique<Person>();
    if (!rules_) {
      graph_ = std::make_unique<game::BoardGraph>(game().graph());
      rules_ = std::make_unique<game::rules::Rules>(*graph_);
    }
    if (level) {
      person_->jack = game::players::makeJack(*level, *rules_);
      person_->detectives = game::players::makeDetectives(*level, *rules_);
    }
  }

  std::optional<Asked> asked() {
    auto alpha = [&](const char* name) { return named(name)->alpha; };
    for (const char* o : {"overlay.wait", "overlay.arrest", "overlay.hideout"})
      if (alpha(o) > 0 && alpha(o) < 1) return std::nullopt;
    if (alpha("overlay.wait") > 0) return Asked::NightStart;
    if (alpha("overlay.arrest") > 0) return Asked::SearchQuestion;
    if (alpha("overlay.hideout") > 0) return Asked::HideoutOffer;
    return Asked::Nothing;
  }

  // The person's next action, when the game stands on their decision at rest.
  std::optional<Action> personsChoice() {
    game::Controller& c = game();
    if (c.gameOver() || c.resuming() || c.moveInProgress() || map().flashPending()) return std::nullopt;
    const auto now = asked();
    if (!now) return std::nullopt;
    const auto s = game::rules::tableState(c, true, *now);
    const Side side = game::players::jacksDecision(s.phase) ? Side::Jack : Side::Detective;
    const auto& setup = c.setup();
    if (side == Side::Jack ? setup.computerJack.has_value() : setup.computerDetectives.has_value()) return std::nullopt;
    const int records = recordsOf(c.history());
    if (records != person_->records) person_->records = records, person_->sinceRecord = 0;
    std::mt19937_64 rng(game::players::decisionSeed(static_cast<std::uint64_t>(records),
                                                    static_cast<std::uint64_t>(person_->sinceRecord++)));
    if (person_->jack) {
      const auto view = game::knowledge::recordedView(c.history(), c.night());
      const game::players::Decision d{rng(), {100, 0}};
      const Action a = side == Side::Jack
                           ? person_->jack->decide(s, view, d)
                           : person_->detectives->decide(game::players::PublicTable::of(s, view), d);
      return a.kind == ActionKind::Wait ? Action{ActionKind::Kill} : a;
    }
    // Never WAIT (it shows only on the overlay, so the table would ask the
    // same again), never a token while one is chosen (it would only go
    // back and forth), never the end of the game.
    rules_->legalActions(s, person_->buffer);
    std::vector<Action> options;
    for (const Action& a : person_->buffer) {
      const bool toggle = a.kind == ActionKind::ToggleCarriage || a.kind == ActionKind::ToggleAlley;
      if (a.kind == ActionKind::Wait || a.kind == ActionKind::EndGame) continue;
      if (toggle && (s.carriageActive || s.alleyActive)) continue;
      options.push_back(a);
    }
    if (options.empty()) return std::nullopt;
    return options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rng)];
  }

  // The person's action as a person makes it: spots through the map's own
  // taps, the overlays' options by a tap on their pads.
  void personPlays(const Action& a) {
    game::rules::TableHands hands;
    hands.tap = [this](Side side, int spot) { return map().tapSpot(side, spot); };
    hands.choose = [this](ActionKind answer) {
      switch (answer) {
        case ActionKind::Wait: tap("wait.wait"); break;
        case ActionKind::Kill: tap("wait.kill"); break;
        case ActionKind::AnswerClue: tap("arrest.clue"); break;
        case ActionKind::AnswerArrest: tap("arrest.arrest"); break;
        case ActionKind::KeepRunning: tap("hideout.keepRunning"); break;
        case ActionKind::EnterHideout: tap("hideout.enterHideout"); break;
        default: return false;
      }
      return true;
    };
    game::rules::playOnTable(game(), a, hands);
  }

  // The sheet over the board (it opens by itself at each night's end): the
  // computer waits until it is closed, so the person closes it, as a person
  // does once they have read it.
  bool sheetShown() { return named("sheet")->alpha > 0; }
  bool closeSheet() {
    if (!sheetShown() || game().gameOver()) return false;
    tap("sheet.backdrop");
    return true;
  }
  // What the person does next, when it is their turn or the sheet lies open.
  void personActs() {
    if (closeSheet()) return;
    if (auto a = personsChoice()) personPlays(*a);
  }

  // Frames until the game is over (or `frames` have passed), the person
  // acting every 20 frames when it is their turn. `stop` ends it early.
  void playOn(int frames, const std::function<bool()>& stop = nullptr) {
    for (int f = 0; f < frames && !game().gameOver(); ++f) {
      if (stop && stop()) return;
      if (f % 20 == 0) personActs();
      runtime_->step();
      ASSERT_TRUE(errors_.empty()) << errors_.front();
    }
  }

  std::unique_ptr<Person> person_;
  std::unique_ptr<game::BoardGraph> graph_;
  std::unique_ptr<game::rules::Rules> rules_;
};

// --- whole games ---

struct Pairing {
  const char* name;
  std::optional<Level> jack, detectives;
  std::optional<views::Audience> audience;  // all game long
};

TEST_F(ComputerGame, WholeGamesAgainstAPersonReachAnEnd) {
  const Pairing pairings[] = {
      {"computer Jack (greedy) against the person's detectives", Level::Greedy, std::nullopt, views::Audience::Detectives},
      {"computer detectives (greedy) against the person's Jack", std::nullopt, Level::Greedy, views::Audience::Everyone},
      {"computer Jack (strong)", Level::Strong, std::nullopt, views::Audience::Detectives},
      {"computer detectives (strong)", std::nullopt, Level::Strong, views::Audience::Everyone},
  };
  for (const Pairing& p : pairings) {
    SCOPED_TRACE(p.name);
    begin(p.jack, p.detectives);
    int coverFrames = 0, otherAudience = 0, computerJackDrawn = 0;
    for (int f = 0; f < 200000 && !game().gameOver(); ++f) {
      if (f % 20 == 0) personActs();
      runtime_->step();
      ASSERT_TRUE(errors_.empty()) << errors_.front();
      Scene* s = runtime_->scenes().current();
      coverFrames += boardCover(s).has_value();
      otherAudience += boardAudience(s) != p.audience && !game().gameOver();
      computerJackDrawn += p.jack && named("map.jack")->isVisible && !game().gameOver();
    }
    EXPECT_TRUE(game().gameOver()) << "the game ended, at night " << game().night() << " move " << game().moveCount();
    EXPECT_EQ(coverFrames, 0) << "no cover passes the device between the person and the computer";
    EXPECT_EQ(otherAudience, 0) << "one audience all game";
    EXPECT_EQ(computerJackDrawn, 0) << "the computer's Jack is never drawn for the detectives";
    int bySide[2] = {0, 0};
    for (const auto& night : game().history().nights())
      for (const auto& slot : night)
        for (const auto& r : slot) ++bySide[r.action.currentPlayer == "jack"];
    EXPECT_GT(bySide[0], 0) << "the detectives played";
    EXPECT_GT(bySide[1], 0) << "Jack played";
    runtime_.reset();
  }
}

// --- the pace, the thinking line, the hurry, the person's taps ---

TEST_F(ComputerGame, TheComputerPausesBetweenActionsSaysItThinksAndATapHurriesIt) {
  begin(std::nullopt, Level::Greedy);
  // The person's Jack: hideout, KILL, crime, end of turn.
  playOn(20000, [&] { return game().currentPlayer() == Side::Detective; });
  ASSERT_EQ(game().currentPlayer(), Side::Detective) << game().night() << " over " << game().gameOver() << " " << game().moveCount() << " t " << runtime_->clock().now();
  // The detectives' first turn: five placements and the turn's end, each
  // at least a pause after the one before.
  std::vector<double> actedAt;
  std::size_t eventsSeen = events_.size();
  for (int f = 0; f < 2000 && game().currentPlayer() == Side::Detective; ++f) {
    runtime_->step();
    for (; eventsSeen < events_.size(); ++eventsSeen)
      if (events_[eventsSeen] == "toggleDetective" || events_[eventsSeen] == "toggleCurrentPlayer")
        actedAt.push_back(runtime_->clock().now());
    if (game().currentPlayer() == Side::Detective) {
      EXPECT_TRUE(thinkingShown()) << "frame " << f;
    }
  }
  ASSERT_EQ(game().currentPlayer(), Side::Jack);
  EXPECT_FALSE(thinkingShown()) << "the person's turn";
  ASSERT_GE(actedAt.size(), 5u);
  for (std::size_t k = 1; k < actedAt.size(); ++k)
    EXPECT_GE(actedAt[k] - actedAt[k - 1], views::ComputerTurns::kPauseMs - 1) << "between actions " << k - 1 << " and " << k;

  // The next turn: a tap on the board during the pause plays the next
  // action at once, and says why the tap did nothing else.
  playOn(20000, [&] { return game().currentPlayer() == Side::Detective; });
  ASSERT_EQ(game().currentPlayer(), Side::Detective);
  const auto pieces = game().pieces();
  ms(100);
  const std::size_t before = events_.size();
  tap("map.board");
  runtime_->step();
  runtime_->step();
  const auto acted = [&](const char* name) {
    return std::find(events_.begin() + static_cast<std::ptrdiff_t>(before), events_.end(), name) != events_.end();
  };
  EXPECT_TRUE(acted("toggleDetective") || acted("enableDetective") || acted("toggleCurrentPlayer"))
      << "the hurried action came within two frames, not after the pause";
  ASSERT_NE(named("hud.reasonText"), nullptr);
  EXPECT_EQ(dynamic_cast<Text*>(named("hud.reasonText"))->text(), "Not your turn");
  EXPECT_EQ(game().pieces().jack.inplay, pieces.jack.inplay);

  // A pan while the computer plays still moves the board.
  ASSERT_EQ(game().currentPlayer(), Side::Detective);
  const double x0 = map().x;
  Input& in = runtime_->input();
  in.touchDown(0, 300, 150);
  for (int k = 1; k <= 10; ++k) {
    in.touchMove(0, 300 - 8 * k, 150);
    runtime_->step();
  }
  in.touchUp(0, 220, 150);
  ms(300);
  EXPECT_LT(map().x, x0 - 20) << "the board followed the finger";
}

TEST_F(ComputerGame, AtANightsEndTheComputerWaitsUntilThePersonHasClosedTheSheet) {
  begin(Level::Greedy, std::nullopt);
  // The person's detectives play, never closing the sheet, until a night ends.
  for (int f = 0; f < 200000 && !game().gameOver() && !sheetShown(); ++f) {
    if (f % 20 == 0)
      if (auto a = personsChoice()) personPlays(*a);
    runtime_->step();
    ASSERT_TRUE(errors_.empty()) << errors_.front();
  }
  ASSERT_FALSE(game().gameOver()) << "the first night ended with the game";
  ASSERT_TRUE(sheetShown());
  const int records = recordsOf(game().history());
  ms(10000);
  EXPECT_TRUE(sheetShown());
  EXPECT_EQ(recordsOf(game().history()), records) << "nothing was played beneath the sheet";
  EXPECT_EQ(game().currentPlayer(), Side::Jack) << "the next night stands on the computer's Jack";

  ASSERT_TRUE(closeSheet());
  const double closedAt = runtime_->clock().now();
  for (int f = 0; f < 2000 && recordsOf(game().history()) == records; ++f) runtime_->step();
  ASSERT_GT(recordsOf(game().history()), records) << "the computer played once the sheet was closed";
  EXPECT_GE(runtime_->clock().now() - closedAt, views::ComputerTurns::kPauseMs)
      << "after its pause, which starts when the table can be seen again";
}

TEST_F(ComputerGame, APersonsTapOnTheComputersSideChangesNothingAtAnyMoment) {
  begin(std::nullopt, Level::Greedy);
  playOn(20000, [&] { return game().currentPlayer() == Side::Detective; });
  ASSERT_EQ(game().currentPlayer(), Side::Detective);
  // Through the detectives' turns: taps on what the computer's side would
  // tap (a detective's icon, a crossing, the turn's end) every few frames.
  const char* taps[] = {"hud.detective1", "hud.detective3", "hud.nextTurn", "detective:120", "hud.carriage"};
  int tried = 0;
  for (int f = 0; f < 3000 && !game().gameOver(); ++f) {
    if (game().currentPlayer() == Side::Detective && f % 7 == 0) {
      const int selected = game().activeDetective();
      const auto records = recordsOf(game().history());
      if (DisplayObject* o = named(taps[tried % 5])) {
        const Bounds b = o->contentBounds();
        runtime_->input().touchDown(0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        runtime_->input().touchUp(0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        ++tried;
        // Only the hurry: the running move lands, nothing of the person's is taken.
        EXPECT_EQ(recordsOf(game().history()), records) << taps[(tried - 1) % 5];
        EXPECT_EQ(game().activeDetective(), selected);
      }
    }
    if (closeSheet()) {
    } else if (auto a = personsChoice(); a && f % 20 == 0) {
      personPlays(*a);
    }
    runtime_->step();
    ASSERT_TRUE(errors_.empty()) << errors_.front();
  }
  EXPECT_GT(tried, 20);
  playOn(200000);
  EXPECT_TRUE(game().gameOver()) << "the game, hurried all along, still reaches its end";
}

// --- undo ---

TEST_F(ComputerGame, UndoTakesBackThePersonsActionWithTheComputersRepliesAndTheyComeAgain) {
  begin(std::nullopt, Level::Greedy, 7, Level::Greedy);
  // Rounds of the person's Jack and the computer's detectives' replies.
  playOn(40000, [&] {
    return game().night() >= 1 && game().moveCount() >= 7 && game().currentPlayer() == Side::Jack &&
           game().pieces().jack.moves == 0;
  });
  ASSERT_EQ(game().currentPlayer(), Side::Jack);
  const game::GameHistory replied = game().history();
  // The person's last action was the end of Jack's turn: undo goes back
  // through the detectives' replies to just before it.
  const int undoDepth = static_cast<int>(game().undoDepth());
  tap("hud.undo");
  ms(400);
  EXPECT_EQ(game().currentPlayer(), Side::Jack) << undoDepth << " -> " << game().undoDepth() << " records " << recordsOf(replied) << " -> " << recordsOf(game().history()) << " moves " << int(game().moveCount());
  EXPECT_GE(game().pieces().jack.moves, 1) << "his move stands; the turn's end is taken back";
  const int afterUndo = recordsOf(game().history());
  EXPECT_LT(afterUndo, recordsOf(replied));
  // The turn ended again: the computer replies as it did.
  game().toggleCurrentPlayer();
  playOn(20000, [&] { return game().currentPlayer() == Side::Jack; });
  EXPECT_EQ(game().history(), replied) << "the same replies, record for record";
}

TEST_F(ComputerGame, AnUndoWhileTheComputerThinksDropsItsAnswer) {
  auto jobs = std::make_shared<HeldJobs>();
  HeldThinker* thinker = nullptr;
  thinkers_ = [jobs, &thinker] {
    auto t = std::make_unique<HeldThinker>(jobs);
    thinker = t.get();
    return t;
  };
  begin(std::nullopt, Level::Greedy);
  // The person's Jack: hideout, KILL, crime, and the turn's end.
  playOn(20000, [&] { return game().currentPlayer() == Side::Detective; });
  ASSERT_EQ(game().currentPlayer(), Side::Detective);
  ms(200);
  ASSERT_TRUE(jobs->job) << "the detectives' first decision is being worked out";
  const int records = recordsOf(game().history());
  tap("hud.undo");  // in reach while the computer plays
  ms(100);
  EXPECT_EQ(game().currentPlayer(), Side::Jack) << "the turn's end is taken back";
  ASSERT_NE(thinker, nullptr);
  thinker->release();  // a search cancelled cleanly has nothing to answer
  ms(2000);
  EXPECT_EQ(game().currentPlayer(), Side::Jack);
  EXPECT_EQ(recordsOf(game().history()), records - 1) << "nothing of the cancelled search was played";
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(game().pieces().detective(i).inplay);

  // The turn ends again: the computer starts its decision afresh and plays.
  const int startedBefore = jobs->started;
  game().toggleCurrentPlayer();
  ms(100);
  EXPECT_EQ(jobs->started, startedBefore + 1);
  for (int k = 0; k < 40 && game().currentPlayer() == Side::Detective; ++k) {
    thinker->release();
    ms(700);
  }
  EXPECT_EQ(game().currentPlayer(), Side::Jack) << "the detectives played their turn";
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(game().pieces().detective(i).inplay);
}

// --- resume and replay ---

// Where two recorded games part, for a failure message.
std::string firstDifference(const game::GameHistory& a, const game::GameHistory& b) {
  for (int n = 1; n <= game::kNights; ++n)
    for (int m = 1; m <= game::kSlots; ++m) {
      const auto &sa = a.slot(n, m), &sb = b.slot(n, m);
      for (std::size_t k = 0; k < std::max(sa.size(), sb.size()); ++k) {
        const std::string ra = k < sa.size() ? sa[k].toJson().dump() : "none";
        const std::string rb = k < sb.size() ? sb[k].toJson().dump() : "none";
        if (ra != rb)
          return "night " + std::to_string(n) + " move " + std::to_string(m) + " record " + std::to_string(k) + ": " +
                 ra + " / " + rb;
      }
    }
  return a.toJson().dump() == b.toJson().dump() ? "" : "the set-up or the hideout";
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(ComputerGame, AResumedGamePlaysOnAsTheWholeGameDidAndItsReplayReachesTheSameEnd) {
  for (const Pairing& p : {Pairing{"computer detectives", std::nullopt, Level::Strong, std::nullopt},
                           Pairing{"computer Jack", Level::Strong, std::nullopt, std::nullopt}}) {
    SCOPED_TRACE(p.name);
    begin(p.jack, p.detectives, 11, Level::Greedy);
    // Midway through the game, on any side's turn.
    // (The person's seeds count their choices since the last record, which a
    // resume starts again: the file is taken where they have made none.)
    playOn(200000, [&] {
      const int records = recordsOf(game().history());
      return records >= 8 && (person_->records != records || person_->sinceRecord == 0);
    });
    ASSERT_FALSE(game().gameOver());
    const std::string saved = readAll(documents_ / "resume_1.3.0.json");
    ASSERT_FALSE(saved.empty());
    playOn(400000);
    ASSERT_TRUE(game().gameOver());
    const game::GameHistory whole = game().history();

    // The same game resumed from the file in another run of the app.
    runtime_.reset();
    person_.reset();
    std::filesystem::remove_all(documents_);
    std::filesystem::create_directories(documents_);
    writeDocument("resume_1.3.0.json", saved);
    start(844, 390);
    tap("newGame");
    ms(400);
    tap("resume.resumeGame");
    ms(400);
    ASSERT_EQ(scene(), "mainboard");
    watchPerson(Level::Greedy);
    playOn(400000);
    ASSERT_TRUE(game().gameOver());
    EXPECT_EQ(game().history(), whole) << "the resumed game's records are the whole game's: "
                                       << firstDifference(game().history(), whole);

    // Its replay, stepped with the forward button, reaches the same end.
    ASSERT_TRUE(std::filesystem::exists(documents_ / "history_1.3.0.json"));
    const int nightsPlayed = game().night();
    const auto endPieces = game().pieces();
    const int jackEnd = game().jackPosition();
    runtime_.reset();
    person_.reset();
    start();
    tap("watchReplay");
    ms(400);
    ASSERT_EQ(scene(), "replay");
    game::Controller& replay = game();
    for (int step = 0; step < 5000 && !replay.gameOver(); ++step) {
      replay.replay();
      ms(600);
    }
    EXPECT_TRUE(replay.gameOver()) << "the replay reached the end";
    EXPECT_EQ(replay.night(), nightsPlayed);
    EXPECT_EQ(replay.history().nights(), whole.nights());
    EXPECT_EQ(replay.jackPosition(), jackEnd);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(replay.pieces().detective(i).spot, endPieces.detective(i).spot) << i;
    runtime_.reset();
  }
}

}  // namespace
}  // namespace nt::pages
