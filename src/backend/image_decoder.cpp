#include "backend/image_decoder.h"

#include <algorithm>

namespace nt::backend {

namespace {
// Decoded bands that may wait for the event thread: a few megabytes each,
// so a busy event thread bounds what is held decoded.
constexpr std::size_t kMostBandsWaiting = 3;
#if defined(__EMSCRIPTEN__)
constexpr int kUnpacksPerTake = 1;
#endif

void wakeEventLoop() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}
}  // namespace

#if defined(__EMSCRIPTEN__)
// A page has one thread (threads would need headers most static hosts cannot
// send): the event thread decodes a queued picture when it next takes, and
// the menu that shows meanwhile waits for that one frame.
ImageDecoder::ImageDecoder() = default;
ImageDecoder::~ImageDecoder() = default;
#else
ImageDecoder::ImageDecoder()
    : thread_([this] {
        run();
        // SDL keeps per-thread state (its error text) for threads it did
        // not start: give it back before this one ends.
        SDL_TLSCleanup();
      }) {}

ImageDecoder::~ImageDecoder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}
#endif

void ImageDecoder::request(const std::string& key, const std::filesystem::path& file, std::int64_t levelledFrom) {
  {
    std::lock_guard lock(mutex_);
    if (!asked_.insert(key).second) return;
    pending_.insert(key);
    queue_.push_back({key, file, levelledFrom, -1, nullptr});
  }
  changed_.notify_all();
}

void ImageDecoder::unpack(const std::string& key, int piece, std::shared_ptr<const PackedPixels> packed, int level) {
  {
    std::lock_guard lock(mutex_);
    // A tile the screen waits for goes before pictures decoded ahead of need.
    auto at = std::find_if(queue_.begin(), queue_.end(), [](const Job& j) { return j.piece < 0; });
    queue_.insert(at, {key, {}, 0, piece, std::move(packed), level});
  }
  changed_.notify_all();
}

void ImageDecoder::work(const Job& job, const std::function<bool(Output)>& handOver) {
  if (job.piece >= 0) {
    Output out{job.key, {}, false, false, job.piece, job.level};
    SurfacePtr pixels = unpackPixels(*job.packed);
    out.failed = !pixels;
    out.band.tiles.push_back({{}, {}, std::move(pixels), nullptr});
    handOver(std::move(out));
    return;
  }
  const bool ok = decodePicture(
      job.file, [&](ImageBand band) { return handOver({job.key, std::move(band), false, false}); },
      job.levelledFrom);
  handOver({job.key, {}, true, !ok});
}

bool ImageDecoder::pending(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return pending_.count(key) > 0;
}

bool ImageDecoder::waitsForTake() const {
#if defined(__EMSCRIPTEN__)
  std::lock_guard lock(mutex_);
  return !queue_.empty();
#else
  return false;
#endif
}

std::deque<ImageDecoder::Output> ImageDecoder::take(bool wait) {
#if defined(__EMSCRIPTEN__)
  // Unpacking a tile takes a few milliseconds of the page's one thread: a
  // take does at most one, so a frame stays within its time however many
  // tiles are asked for (the rest wait for the next frame's take).
  int unpacks = 0;
  while (!queue_.empty() && (queue_.front().piece < 0 || unpacks < kUnpacksPerTake)) {
    const Job job = queue_.front();
    queue_.pop_front();
    unpacks += job.piece >= 0;
    work(job, [this](Output out) {
      done_.push_back(std::move(out));
      return true;
    });
  }
  wait = false;
#endif
  std::unique_lock lock(mutex_);
  if (wait) changed_.wait(lock, [this] { return !done_.empty() || (queue_.empty() && !working_); });
  std::deque<Output> out = std::move(done_);
  done_.clear();
  bandsWaiting_ = 0;
  for (const auto& o : out)
    if (o.finished) pending_.erase(o.key);
  lock.unlock();
  changed_.notify_all();
  return out;
}

void ImageDecoder::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    const Job job = queue_.front();
    queue_.pop_front();
    working_ = true;
    lock.unlock();
    work(job, [&](Output out) {
      std::unique_lock l(mutex_);
      // The end of a job, or one tile the screen waits for, never waits.
      if (!out.finished && out.piece < 0) {
        changed_.wait(l, [this] { return stop_ || bandsWaiting_ < kMostBandsWaiting; });
        if (stop_) return false;  // the band is freed here, and the decode ends
        ++bandsWaiting_;
      }
      done_.push_back(std::move(out));
      l.unlock();
      changed_.notify_all();
      wakeEventLoop();
      return true;
    });
    lock.lock();
    working_ = false;
  }
}

}  // namespace nt::backend
