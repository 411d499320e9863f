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

#include "backend/picture_levels.h"

namespace nt::backend {

class ImageDecoder {
 public:
  ImageDecoder();
  ~ImageDecoder();  // stops after the band under way; what is left is freed
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  // Queues a file under a key; a key asked for again is decoded once. A
  // picture of `levelledFrom` pixels or more comes in levels (picture_levels.h).
  void request(const std::string& key, const std::filesystem::path& file,
               std::int64_t levelledFrom = kLevelledFromPixels);
  // Unpacks a packed tile of a picture already taken whole, ahead of any
  // decode still queued: its output carries the piece's level and index.
  void unpack(const std::string& key, int piece, std::shared_ptr<const PackedPixels> packed, int level = 0);

  struct Output {
    std::string key;
    ImageBand band;      // empty when only news of the end
    bool finished = false;  // the key's last band (or its failure)
    bool failed = false;
    int piece = -1;  // an unpacked tile: the band holds that one tile
    int level = 0;   // of an unpacked tile
  };
  // What is decoded so far, in order; `wait` blocks until there is something
  // (or nothing more is under way).
  std::deque<Output> take(bool wait);
  // Whether a key was asked for and is not yet wholly taken.
  bool pending(const std::string& key) const;
  // Whether queued work waits for the next take() to be done at all: only
  // where there is no decoder thread (a page), so a loop that rests until
  // input must first take once more.
  bool waitsForTake() const;

 private:
  void run();
  struct Job {
    std::string key;
    std::filesystem::path file;
    std::int64_t levelledFrom = kLevelledFromPixels;
    int piece = -1;  // an unpack, of this piece
    std::shared_ptr<const PackedPixels> packed;
    int level = 0;
  };
  // Does one job; `handOver` takes each output (false stops a decode).
  void work(const Job& job, const std::function<bool(Output)>& handOver);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::set<std::string> pending_;  // asked for and not yet finished in take()
  std::set<std::string> asked_;
  std::deque<Output> done_;
  std::size_t bandsWaiting_ = 0;
  bool working_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace nt::backend
