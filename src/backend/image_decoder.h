#pragma once
// Decodes pictures on a thread of its own, so a large one (the board) is
// ready before it is needed and never stalls the event thread. The decoded
// tiles wait, a few bands at most, until the event thread takes them to
// make its textures (textures belong to the renderer's thread); taking them
// frees them. Each finished band wakes the event loop with an SDL event.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "backend/image_tiles.h"

namespace nt::backend {

class ImageDecoder {
 public:
  ImageDecoder();
  ~ImageDecoder();  // stops after the band under way; what is left is freed
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  // Queues a file under a key; a key asked for again is decoded once.
  void request(const std::string& key, const std::filesystem::path& file);

  struct Output {
    std::string key;
    ImageBand band;      // empty when only news of the end
    bool finished = false;  // the key's last band (or its failure)
    bool failed = false;
  };
  // What is decoded so far, in order; `wait` blocks until there is something
  // (or nothing more is under way).
  std::deque<Output> take(bool wait);
  // Whether a key was asked for and is not yet wholly taken.
  bool pending(const std::string& key) const;

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<std::string, std::filesystem::path>> queue_;
  std::set<std::string> pending_;  // asked for and not yet finished in take()
  std::set<std::string> asked_;
  std::deque<Output> done_;
  std::size_t bandsWaiting_ = 0;
  bool working_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace nt::backend
