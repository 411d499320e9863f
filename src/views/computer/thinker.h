#pragma once
// Where a computer player works out its decision, off the frame that asks
// for it: a worker thread on the desktop (the app's), or the frames
// themselves where there are no threads. A job is a pure function of what
// it was handed, so where it runs changes nothing of its answer.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/rules/action.h"

namespace nt::views {

class Thinker {
 public:
  using Answer = std::vector<game::rules::Action>;
  // One call of the job does at most `playouts` of its search's playouts
  // (0: all of them) and gives the answer once the search is done; called
  // again, it goes on where it stopped.
  using Job = std::function<std::optional<Answer>(int playouts)>;

  virtual ~Thinker() = default;
  // Starts a job; the answer of any job started before it never comes.
  virtual void start(Job job) = 0;
  // The answer of the job started last, once, when it is done; asked once
  // a frame.
  virtual std::optional<Answer> take() = 0;
  // Forgets the job under way: its answer never comes.
  virtual void cancel() = 0;
  // A job was started and its answer not yet taken nor cancelled.
  virtual bool busy() const = 0;
};

// Works the job out in the frames, a slice of kFramePlayouts in each take():
// for a build without threads (no frame holds up the page for long), and
// for tests, where the frames an answer takes must not depend on the machine.
inline constexpr int kFramePlayouts = 200;
std::unique_ptr<Thinker> makeFrameThinker();

using ThinkerFactory = std::function<std::unique_ptr<Thinker>()>;

}  // namespace nt::views
