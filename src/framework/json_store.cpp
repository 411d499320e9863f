/*
 * Keeps JSON values as files in the documents directory. save() writes a neighbouring .tmp file,
 * flushes it, renames it over the target and then flushes the directory; that order lets a crash
 * leave the old content or the new, not a partial file. load() reads a whole file up to a size
 * limit and parses it. Both return the failures they detect as text in the result.
 */
#include "framework/json_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace nt {

namespace {

// Reads errno, so it must run before close() or unlink(), which may overwrite it.
std::string sysError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write() may take fewer bytes than asked: 600 of 1000 leaves 400 for the next round.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. This is best effort: a directory that cannot be opened is
// passed over.
void syncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

JsonSave JsonStore::save(const std::string& fileName, const nlohmann::json& value) const {
  const auto path = files_.resolve(fileName, Directory::Documents);
  if (!path) return {false, "not a file name: " + fileName};
  std::error_code ec;
  // The error code is not looked at here; a directory that could not be made shows up as a failed
  // open below.
  std::filesystem::create_directories(path->parent_path(), ec);
  std::string text;
  try {
    // dump() throws on strings that are not valid UTF-8. Doing it before any file is opened leaves
    // the disk files untouched.
    text = value.dump();
  } catch (const nlohmann::json::exception& e) {
    return {false, "cannot write " + fileName + ": " + e.what()};
  }
  // Same directory as the target, since rename() cannot cross file systems.
  const std::filesystem::path tmp = path->string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return {false, sysError("open")};
  if (!writeAll(fd, text)) {
    const auto reason = sysError("write");
    ::close(fd);
    ::unlink(tmp.c_str());
    return {false, reason};
  }
  // The hook can end the save at this step. The .tmp file stays, as after a crash, and the next
  // save truncates it.
  if (fault_ && fault_(Step::Written)) {
    ::close(fd);
    return {false, "stopped after writing"};
  }
  // Must come before the rename, or a power cut could leave the final name on data that never
  // reached the disk.
  if (::fsync(fd) != 0) {
    const auto reason = sysError("fsync");
    ::close(fd);
    ::unlink(tmp.c_str());
    return {false, reason};
  }
  ::close(fd);
  if (fault_ && fault_(Step::Synced)) return {false, "stopped before renaming"};
  if (::rename(tmp.c_str(), path->c_str()) != 0) {
    const auto reason = sysError("rename");
    ::unlink(tmp.c_str());
    return {false, reason};
  }
  if (fault_ && fault_(Step::Renamed)) return {false, "stopped before syncing the directory"};
  syncDirectory(path->parent_path());
  files_.documentsChanged();
  return {true, ""};
}

JsonLoad JsonStore::load(const std::string& fileName) const {
  const auto path = files_.resolve(fileName, Directory::Documents);
  if (!path) return {std::nullopt, "not a file name: " + fileName};
  std::ifstream in(*path, std::ios::binary);
  if (!in) return {std::nullopt, "cannot open " + fileName};
  std::error_code ec;
  const auto size = std::filesystem::file_size(*path, ec);
  if (ec) return {std::nullopt, "cannot read " + fileName};
  // Tested before the content is read, so an oversized file is not pulled into memory.
  if (size > kMaxFileBytes) return {std::nullopt, fileName + " is too large"};
  std::ostringstream buf;
  buf << in.rdbuf();
  // With exceptions off, malformed text yields a discarded value; an empty file ends up there too.
  auto parsed = nlohmann::json::parse(buf.str(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return {std::nullopt, fileName + " is not JSON"};
  return {std::move(parsed), ""};
}

}  // namespace nt
