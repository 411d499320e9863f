/*
 * Runs one computer-player job at a time on a worker thread and holds its answer until the caller
 * polls for it. start() leaves a job in a one-place slot and wakes run(), which publishes the
 * result for take(). One mutex guards the slot, answer, generation and flags.
 */
#include "app/thread_thinker.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace nt::app {

namespace {

class ThreadThinker : public views::Thinker {
 public:
  ThreadThinker() : worker_([this] { run(); }) {}

  ~ThreadThinker() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      job_ = nullptr;
    }
    wake_.notify_all();
    worker_.join();
  }

  void start(Job job) override {
    {
      std::lock_guard lock(mutex_);
      ++generation_;
      job_ = std::move(job);
      answer_.reset();
    }
    wake_.notify_all();
  }

  std::optional<Answer> take() override {
    std::lock_guard lock(mutex_);
    if (!answer_) return std::nullopt;
    auto answer = std::move(answer_);
    // A moved-from optional still counts as holding a value, so without this busy() would stay
    // true.
    answer_.reset();
    waiting_ = false;
    return answer;
  }

  void cancel() override {
    std::lock_guard lock(mutex_);
    ++generation_;
    job_ = nullptr;
    answer_.reset();
    waiting_ = false;
  }

  bool busy() const override {
    std::lock_guard lock(mutex_);
    return waiting_ || job_ || answer_;
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || job_; });
      if (stopping_) return;
      Job job = std::move(job_);
      job_ = nullptr;
      // If start() gives generation 1 and cancel() makes it 2 mid-job, the late answer fails the
      // check below.
      const std::uint64_t generation = generation_;
      waiting_ = true;
      lock.unlock();
      // Unlocked, so a long search does not block the other methods; an empty result becomes a
      // default Answer.
      std::optional<Answer> answer = job(0);
      lock.lock();
      // A job replaced or cancelled meanwhile answers no one.
      if (generation == generation_) answer_ = std::move(answer).value_or(Answer{});
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  Job job_;
  std::optional<Answer> answer_;
  std::uint64_t generation_ = 0;
  bool waiting_ = false;  // the job of this generation runs or its answer waits
  bool stopping_ = false;
  std::thread worker_;  // last: it starts once the rest is made
};

}  // namespace

std::unique_ptr<views::Thinker> makeThreadThinker() { return std::make_unique<ThreadThinker>(); }

}  // namespace nt::app
