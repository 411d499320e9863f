// The desktop's worker thread: a job's answer comes back to the frame that
// asks for it, once; a job cancelled or replaced while it runs never
// answers. The jobs here wait on a condition the test opens, so nothing
// depends on how fast the machine is.
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "app/thread_thinker.h"

namespace nt::app {
namespace {

using game::rules::Action;
using game::rules::ActionKind;
using Answer = views::Thinker::Answer;

// A gate the jobs wait at until the test opens it.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  int entered = 0;
  void pass() {
    std::unique_lock lock(m);
    ++entered;
    cv.notify_all();
    cv.wait(lock, [this] { return open; });
  }
  void waitForEntries(int n) {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return entered >= n; });
  }
  void openUp() {
    std::lock_guard lock(m);
    open = true;
    cv.notify_all();
  }
};

Answer moveTo(int target) { return Answer{Action{ActionKind::MoveJack, static_cast<std::uint8_t>(target)}}; }

views::Thinker::Job jobAnswering(Gate& gate, int target) {
  return [&gate, target](int playouts) -> std::optional<Answer> {
    EXPECT_EQ(playouts, 0) << "the thread works the whole search out at once";
    gate.pass();
    return moveTo(target);
  };
}

// The answer, asked for as the frames ask (each ask gives nothing until it is there).
std::optional<Answer> awaitAnswer(views::Thinker& t) {
  for (int frame = 0; frame < 200000; ++frame) {
    if (auto a = t.take()) return a;
    std::this_thread::yield();
  }
  return std::nullopt;
}

TEST(ThreadThinker, AnswersOnceWhatTheLastJobStartedWorkedOut) {
  auto thinker = makeThreadThinker();
  Gate gate;
  thinker->start(jobAnswering(gate, 7));
  gate.waitForEntries(1);
  EXPECT_TRUE(thinker->busy());
  EXPECT_EQ(thinker->take(), std::nullopt) << "nothing while the job runs";
  gate.openUp();
  const auto answer = awaitAnswer(*thinker);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, moveTo(7));
  EXPECT_EQ(thinker->take(), std::nullopt) << "an answer is taken once";
  EXPECT_FALSE(thinker->busy());
}

TEST(ThreadThinker, AJobCancelledOrReplacedWhileItRunsNeverAnswers) {
  auto thinker = makeThreadThinker();
  Gate gate;
  thinker->start(jobAnswering(gate, 1));
  gate.waitForEntries(1);  // the first job runs
  thinker->start(jobAnswering(gate, 2));  // replaces it
  thinker->cancel();                      // and is cancelled before it starts
  thinker->start(jobAnswering(gate, 3));
  gate.openUp();
  const auto answer = awaitAnswer(*thinker);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, moveTo(3)) << "only the last job's answer comes";
  EXPECT_EQ(thinker->take(), std::nullopt);

  // A job cancelled while it runs: it finishes, and nothing comes of it.
  Gate second;
  thinker->start(jobAnswering(second, 4));
  second.waitForEntries(1);
  thinker->cancel();
  EXPECT_FALSE(thinker->busy());
  second.openUp();
  thinker.reset();  // waits for the job to end
}

}  // namespace
}  // namespace nt::app
