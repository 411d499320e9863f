// The game is saved after every action because phones kill apps without
// warning. This test plays real games in the app binary and kills the process
// (SIGKILL) at random moments: at a random controller event, or right as a
// save creates or finishes its temporary file. After every kill the resume
// file must be the previous save or the new one: present once written, never
// torn, and loadable as a saved game. Some of the survivors are resumed, and
// resuming must leave the saved records as they were.
//
// NT_KILLS sets how many kills (default 48; `make killtest` runs 400).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/game_history.h"
#include "support/run_app.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kResume = "resume_1.3.0.json";
constexpr const char* kResumeTmp = "resume_1.3.0.json.tmp";

enum class KillAt { Event, SaveBegins, SaveWritten };

struct Outcome {
  bool killed = false;       // the process was still running when killed
  bool insideWrite = false;  // its temporary file was left behind
  bool torn = false;         // the resume file did not load as a saved game
  bool lost = false;         // a written resume file was gone
  std::string detail;
};

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool loadsAsSavedGame(const fs::path& p) {
  auto j = nlohmann::json::parse(readAll(p), nullptr, false);
  return !j.is_discarded() && nt::game::GameHistory::fromJson(j, 195, 238).history.has_value();
}

pid_t startApp(const fs::path& dir) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    const std::string app = nt::testing::appBinary().string();
    const std::string script = (fs::path(NT_SOURCE_DIR) / "tests" / "e2e" / "full_game.txt").string();
    execl(app.c_str(), app.c_str(), "--headless", "--documents", "docs", "--script", script.c_str(), "--events",
          "events.jsonl", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

Outcome killOnce(const fs::path& dir, KillAt when, int nth) {
  Outcome out;
  fs::create_directories(dir / "docs");
  fs::create_directories(dir / "out");
  const int fd = inotify_init1(IN_CLOEXEC);
  inotify_add_watch(fd, (dir / "docs").c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE);
  inotify_add_watch(fd, dir.c_str(), IN_MODIFY | IN_CREATE);
  const pid_t pid = startApp(dir);
  bool written = false, deleted = false, exited = false;
  int seen = 0;
  alignas(inotify_event) char buf[8192];
  // Once the process has ended, what it changed before it ended is still
  // queued on the watch: read to the end of the queue (a game that ended
  // deleted its resume file) and only then judge.
  for (bool drained = false; !drained;) {
    // Block on the watch, but look at the process every 50 ms so one that
    // ended before the chosen moment is noticed.
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval tv{0, exited ? 0 : 50000};
    const bool ready = select(fd + 1, &set, nullptr, nullptr, &tv) > 0;
    if (exited && !ready) drained = true;
    if (ready) {
      const ssize_t n = read(fd, buf, sizeof buf);
      for (char* p = buf; n > 0 && p < buf + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        const std::string name = e->len ? e->name : "";
        bool hit = false;
        if (name == kResume && (e->mask & IN_MOVED_TO)) written = true;
        if (name == kResume && (e->mask & IN_DELETE)) deleted = true;
        if (when == KillAt::Event && name == "events.jsonl" && (e->mask & IN_MODIFY)) hit = ++seen == nth;
        if (when == KillAt::SaveBegins && name == kResumeTmp && (e->mask & IN_CREATE)) hit = ++seen == nth;
        if (when == KillAt::SaveWritten && name == kResumeTmp && (e->mask & IN_CLOSE_WRITE)) hit = ++seen == nth;
        // The rest of the batch still counts: those changes were made
        // before the kill (a game that ended deleted its resume file).
        if (hit && !out.killed) out.killed = kill(pid, SIGKILL) == 0;
        p += sizeof(inotify_event) + e->len;
      }
    }
    int status = 0;
    if (!exited && (out.killed || waitpid(pid, &status, WNOHANG) == pid)) {
      if (out.killed) waitpid(pid, &status, 0);
      exited = true;
    }
  }
  close(fd);
  out.insideWrite = out.killed && fs::exists(dir / "docs" / kResumeTmp);
  const fs::path resume = dir / "docs" / kResume;
  if (fs::exists(resume)) {
    out.torn = !loadsAsSavedGame(resume);
    if (out.torn) out.detail = "torn: " + readAll(resume).substr(0, 200);
  } else if (written && !deleted) {
    out.lost = true;
    out.detail = "the resume file vanished";
  }
  return out;
}

int killCount() {
  if (const char* v = std::getenv("NT_KILLS")) return std::max(1, std::atoi(v));
  return 48;
}

}  // namespace

TEST(KillTest, SavesSurviveTheProcessBeingKilledAtAnyMoment) {
  const int kills = killCount();
  const auto root = nt::testing::freshDir("kill");
  std::atomic<int> next{0}, tried{0}, inside{0}, torn{0}, lost{0}, resumed{0}, resumeFailed{0};
  std::mutex m;
  std::vector<std::string> problems;
  auto worker = [&](unsigned seed) {
    std::mt19937 rng(seed);
    for (int i; (i = next++) < kills;) {
      const fs::path dir = root / std::to_string(i);
      const auto when = static_cast<KillAt>(i % 3);
      const int nth = when == KillAt::Event ? std::uniform_int_distribution<int>(1, 500)(rng)
                                            : std::uniform_int_distribution<int>(1, 45)(rng);
      const Outcome o = killOnce(dir, when, nth);
      tried += o.killed;
      inside += o.insideWrite;
      torn += o.torn;
      lost += o.lost;
      if (o.torn || o.lost) {
        std::lock_guard<std::mutex> g(m);
        problems.push_back("kill " + std::to_string(i) + ": " + o.detail);
      }
      // Every fourth survivor is played on from its resume file.
      if (o.killed && !o.torn && i % 4 == 0 && fs::exists(dir / "docs" / kResume)) {
        const auto survivor = nlohmann::json::parse(readAll(dir / "docs" / kResume), nullptr, false);
        const auto run = nt::testing::runApp(
            "--headless --documents docs --script " +
                (fs::path(NT_SOURCE_DIR) / "tests" / "e2e" / "resume_part2.txt").string(),
            "cd " + dir.string() + " &&");
        ++resumed;
        if (run.status != 0) {
          ++resumeFailed;
          std::lock_guard<std::mutex> g(m);
          problems.push_back("kill " + std::to_string(i) + ": resume failed: " + run.output.substr(0, 300));
        } else {
          // Played back and left alone, the resumed game leaves its saved
          // records as they were: the catch-up neither drops nor adds any.
          const fs::path after = dir / "docs" / kResume;
          const auto kept = fs::exists(after) ? nlohmann::json::parse(readAll(after), nullptr, false) : nlohmann::json();
          if (kept != survivor) {
            ++resumeFailed;
            std::lock_guard<std::mutex> g(m);
            problems.push_back("kill " + std::to_string(i) + ": resuming changed the saved game");
          }
        }
      }
      fs::remove_all(dir);
    }
  };
  std::vector<std::thread> pool;
  const unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker, 1234 + t);
  for (auto& t : pool) t.join();
  std::printf("kills tried %d, inside a write %d, files torn %d, files lost %d, resumed %d (%d failed)\n",
              tried.load(), inside.load(), torn.load(), lost.load(), resumed.load(), resumeFailed.load());
  for (const auto& p : problems) ADD_FAILURE() << p;
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(lost.load(), 0);
  EXPECT_EQ(resumeFailed.load(), 0);
  EXPECT_GT(tried.load(), kills / 2) << "most runs must be killed while still playing";
  fs::remove_all(root);
}
