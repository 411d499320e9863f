/*
 * Runs the job on the thread that calls take(), one slice a call, until it answers.
 */
#include "views/computer/thinker.h"

namespace nt::views {

namespace {

class FrameThinker : public Thinker {
 public:
  void start(Job job) override { job_ = std::move(job); }
  std::optional<Answer> take() override {
    if (!job_) return std::nullopt;
    auto answer = job_(kFramePlayouts);
    // Letting the job go ends busy() and keeps the answer from coming twice.
    if (answer) job_ = nullptr;
    return answer;
  }
  void cancel() override { job_ = nullptr; }
  bool busy() const override { return static_cast<bool>(job_); }

 private:
  Job job_;
};

}  // namespace

std::unique_ptr<Thinker> makeFrameThinker() { return std::make_unique<FrameThinker>(); }

}  // namespace nt::views
