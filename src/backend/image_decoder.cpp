#include "backend/image_decoder.h"

namespace nt::backend {

namespace {
// Decoded bands that may wait for the event thread: a few megabytes each,
// so a busy event thread bounds what is held decoded.
constexpr std::size_t kMostBandsWaiting = 3;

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

void ImageDecoder::request(const std::string& key, const std::filesystem::path& file) {
  {
    std::lock_guard lock(mutex_);
    if (!asked_.insert(key).second) return;
    pending_.insert(key);
    queue_.emplace_back(key, file);
  }
  changed_.notify_all();
}

bool ImageDecoder::pending(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return pending_.count(key) > 0;
}

std::deque<ImageDecoder::Output> ImageDecoder::take(bool wait) {
#if defined(__EMSCRIPTEN__)
  while (!queue_.empty()) {
    const auto [key, file] = queue_.front();
    queue_.pop_front();
    const std::string name = key;
    const bool ok = decodeTiles(file, [this, &name](ImageBand band) {
      done_.push_back({name, std::move(band), false, false});
      return true;
    });
    done_.push_back({name, {}, true, !ok});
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
    const auto next = queue_.front();
    const std::string& key = next.first;
    queue_.pop_front();
    working_ = true;
    lock.unlock();
    const bool ok = decodeTiles(next.second, [&](ImageBand band) {
      std::unique_lock l(mutex_);
      changed_.wait(l, [this] { return stop_ || bandsWaiting_ < kMostBandsWaiting; });
      if (stop_) return false;  // the band is freed here, and the decode ends
      done_.push_back({key, std::move(band), false, false});
      ++bandsWaiting_;
      l.unlock();
      changed_.notify_all();
      wakeEventLoop();
      return true;
    });
    lock.lock();
    working_ = false;
    done_.push_back({key, {}, true, !ok});
    lock.unlock();
    changed_.notify_all();
    wakeEventLoop();
    lock.lock();
  }
}

}  // namespace nt::backend
