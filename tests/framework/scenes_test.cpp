// Scene changes: fade out, teardown of everything the old scene left
// pending, the new scene's create step, and what goes wrong on the way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fw_support.h"

namespace {

using nt::Group;
using nt::Rect;
using nt::SceneChange;
using nt::make;

// What the test scenes did, kept outside them since they are torn down.
struct Journal {
  std::vector<std::string> created;
  std::vector<nlohmann::json> params;
  int destroyed = 0;
  int lateCallbacks = 0;  // a left scene's timer or tween that ran anyway
  std::weak_ptr<Group> lastView;
};

class BusyScene : public nt::Scene {
 public:
  BusyScene(nt::Runtime& rt, Journal& j, std::string name, bool fail = false)
      : rt_(rt), j_(j), name_(std::move(name)), fail_(fail) {}
  ~BusyScene() override {
    ++j_.destroyed;
    *gone_ = true;
  }

  void create(const nlohmann::json& params) override {
    j_.created.push_back(name_);
    j_.params.push_back(params);
    j_.lastView = viewPtr();
    auto piece = make<Rect>(10, 10);
    view().insert(piece);
    // Work that outlasts any visit: a long timer, a long tween, and a timer
    // that starts another one each time it fires.
    rt_.timers().after(5000, late());
    rt_.tweens().to(piece, nt::TweenTo{.x = 300.0}, {.time = 5000, .onComplete = late()});
    rearm(rt_, late());
    if (fail_) throw std::runtime_error("create failed in " + name_);
  }

 private:
  // Counts a call that comes after the scene is gone.
  std::function<void()> late() {
    return [gone = gone_, j = &j_] {
      if (*gone) ++j->lateCallbacks;
    };
  }
  static void rearm(nt::Runtime& rt, std::function<void()> check) {
    rt.timers().after(1000, [&rt, check] {
      check();
      rearm(rt, check);
    });
  }
  nt::Runtime& rt_;
  Journal& j_;
  std::string name_;
  bool fail_;
  std::shared_ptr<bool> gone_ = std::make_shared<bool>(false);
};

class ScenesTest : public ::testing::Test {
 protected:
  nt::testing::World world;
  nt::Runtime& rt = *world.runtime;
  Journal journal;

  void SetUp() override {
    for (const char* name : {"menu", "board"})
      rt.scenes().registerScene(name, [this, name] { return std::make_unique<BusyScene>(rt, journal, name); });
    rt.scenes().registerScene("broken",
                              [this] { return std::make_unique<BusyScene>(rt, journal, "broken", true); });
    rt.scenes().registerScene("unbuildable", []() -> std::unique_ptr<nt::Scene> {
      throw std::runtime_error("no such art");
    });
  }
  bool onStage(const std::weak_ptr<Group>& view) {
    auto v = view.lock();
    return v && v->parent() == &rt.stage();
  }
};

TEST_F(ScenesTest, GoingWithoutAFadeHappensInTheNextFrame) {
  EXPECT_TRUE(rt.scenes().gotoScene("menu"));
  EXPECT_TRUE(journal.created.empty());  // never under the caller
  rt.step();
  EXPECT_EQ(journal.created, std::vector<std::string>{"menu"});
  EXPECT_EQ(rt.scenes().currentName(), "menu");
  EXPECT_TRUE(onStage(journal.lastView));
  EXPECT_EQ(journal.lastView.lock()->alpha, 1);
  EXPECT_FALSE(rt.scenes().changing());
}

TEST_F(ScenesTest, AFadeRunsTheOldSceneOutTearsItDownAndBuildsTheNew) {
  rt.scenes().gotoScene("menu");
  rt.step();
  const auto menuView = journal.lastView;

  ASSERT_TRUE(rt.scenes().gotoScene("board", SceneChange{.fadeMs = 140, .params = {{"resume", true}}}));
  EXPECT_TRUE(rt.scenes().changing());
  EXPECT_FALSE(rt.scenes().gotoScene("menu"));  // asked again while under way: ignored
  world.run(40);
  EXPECT_LT(menuView.lock()->alpha, 1);
  EXPECT_EQ(journal.created.size(), 1u);

  world.run(40);  // past half the fade: the swap
  EXPECT_TRUE(menuView.expired());
  EXPECT_EQ(journal.destroyed, 1);
  EXPECT_EQ(journal.created, (std::vector<std::string>{"menu", "board"}));
  EXPECT_EQ(journal.params.back(), (nlohmann::json{{"resume", true}}));
  EXPECT_TRUE(onStage(journal.lastView));
  EXPECT_LT(journal.lastView.lock()->alpha, 1);  // fading in
  EXPECT_TRUE(rt.scenes().changing());

  world.run(100);
  EXPECT_FALSE(rt.scenes().changing());
  EXPECT_EQ(journal.lastView.lock()->alpha, 1);
  EXPECT_EQ(rt.scenes().currentName(), "board");
  EXPECT_EQ(rt.stage().numChildren(), 2u);  // the board's view and the busy indicator

  // Nothing the menu left pending ever runs; the board's own work does.
  world.run(4000);
  EXPECT_EQ(journal.lateCallbacks, 0);
  rt.scenes().gotoScene("menu");
  world.run(10000);
  EXPECT_EQ(journal.lateCallbacks, 0);
  EXPECT_EQ(journal.destroyed, 2);
}

TEST_F(ScenesTest, TapsAreDroppedDuringAChange) {
  rt.scenes().gotoScene("menu");
  rt.step();
  int taps = 0;
  auto button = make<Rect>(480, 320);
  button->anchorX = button->anchorY = 0;
  button->addTapListener([&](const nt::TapEvent&) { return ++taps > 0; });
  rt.stage().insert(button);
  rt.scenes().gotoScene("board", {.fadeMs = 140});
  rt.input().touchDown(1, 10, 10);
  rt.input().touchUp(1, 10, 10);
  EXPECT_EQ(taps, 0);
  world.run(200);
  rt.input().touchDown(1, 10, 10);
  rt.input().touchUp(1, 10, 10);
  EXPECT_EQ(taps, 1);
}

TEST_F(ScenesTest, AnUnknownSceneIsAnError) {
  EXPECT_THROW(rt.scenes().gotoScene("nowhere"), std::runtime_error);
  EXPECT_FALSE(rt.scenes().changing());
  EXPECT_TRUE(rt.scenes().gotoScene("menu"));
}

TEST_F(ScenesTest, AFailingCreateStepGoesToTheHookAndTheAppGoesOn) {
  rt.scenes().gotoScene("broken", {.fadeMs = 140});
  world.run(200);
  EXPECT_EQ(world.errors, std::vector<std::string>{"create failed in broken"});
  EXPECT_EQ(rt.scenes().currentName(), "broken");
  EXPECT_TRUE(onStage(journal.lastView));  // what it built before the error stays
  EXPECT_FALSE(rt.scenes().changing());
  EXPECT_TRUE(rt.scenes().gotoScene("menu", {.fadeMs = 140}));
  world.run(200);
  EXPECT_EQ(rt.scenes().currentName(), "menu");
}

TEST_F(ScenesTest, ASceneThatCannotBeMadeLeavesTheAppUsable) {
  rt.scenes().gotoScene("menu");
  rt.step();
  rt.scenes().gotoScene("unbuildable", {.fadeMs = 140});
  world.run(200);
  EXPECT_EQ(world.errors, std::vector<std::string>{"no such art"});
  EXPECT_FALSE(rt.scenes().changing());
  EXPECT_EQ(rt.scenes().current(), nullptr);
  EXPECT_TRUE(rt.scenes().gotoScene("board"));
  rt.step();
  EXPECT_EQ(rt.scenes().currentName(), "board");
  EXPECT_EQ(rt.stage().numChildren(), 2u);
}

}  // namespace

namespace {

TEST_F(ScenesTest, AChangeWaitsForWhatTheNextSceneNeedsAfterTheOldFadedOutThenFadesInWhole) {
  bool boardReady = false;
  std::vector<std::string> asked;
  rt.scenes().setReadyCheck([&](const std::string& scene) {
    asked.push_back(scene);
    return scene != "board" || boardReady;
  });
  rt.scenes().gotoScene("menu");
  rt.step();
  ASSERT_EQ(rt.scenes().currentName(), "menu");
  const auto menuView = journal.lastView;

  rt.scenes().gotoScene("board", SceneChange{.fadeMs = 200});
  world.run(300);  // the fade out is long over
  EXPECT_EQ(menuView.lock()->alpha, 0);
  EXPECT_EQ(journal.created, std::vector<std::string>{"menu"});
  EXPECT_TRUE(rt.scenes().changing());
  EXPECT_GE(asked.size(), 10u) << "asked again every frame";

  boardReady = true;
  rt.step();
  EXPECT_EQ(journal.created, (std::vector<std::string>{"menu", "board"}));
  EXPECT_TRUE(menuView.expired());
  // The fade in runs its whole length, a little more each frame.
  double last = journal.lastView.lock()->alpha;
  int frames = 0;
  while (rt.scenes().changing() && frames < 60) {
    rt.step();
    const double now = journal.lastView.lock()->alpha;
    EXPECT_GT(now, last);
    EXPECT_LT(now - last, 0.2);
    last = now;
    ++frames;
  }
  EXPECT_EQ(last, 1);
  EXPECT_GE(frames, 6);  // 100 ms
}

}  // namespace
