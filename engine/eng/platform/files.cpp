#include "eng/platform/files.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "eng/core/log.hpp"
#include "eng/platform/web.hpp"

namespace fs = std::filesystem;

namespace eng::files {
namespace {

constexpr mode_t kFileMode = 0600;  // records and preferences: the player's alone
constexpr mode_t kDirMode = 0700;

std::string& dataDirOverride() {
  static std::string dir;
  return dir;
}

std::string& dataDirProblemText() {
  static std::string text;
  return text;
}

bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

void syncDirectoryOf(const std::string& path) {
  std::string dir = fs::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// ---- reading ----

std::string fileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link (not followed)";
  return "not a plain file";
}

FileRead refused(std::string problem) {
  FileRead r;
  r.status = FileRead::Status::Refused;
  r.problem = std::move(problem);
  return r;
}

std::string tooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// Reads up to maxBytes + 1 bytes, so a file that grew past the bound since fstat shows.
FileRead readOpened(int fd, std::size_t maxBytes, std::size_t sizeHint) {
  FileRead r;
  r.bytes.resize(std::min(sizeHint, maxBytes) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == r.bytes.size()) {
      if (done > maxBytes) return refused(tooLarge(maxBytes));
      r.bytes.resize(std::min(r.bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd, r.bytes.data() + done, r.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refused(std::strerror(errno));
    if (n == 0) break;
    done += std::size_t(n);
  }
  r.bytes.resize(done);
  r.status = FileRead::Status::Ok;
  return r;
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
  // The type is checked before opening, so no device is ever opened, and again on the
  // open descriptor in case the path changed in between.
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return refused(std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return refused("not a regular file: " + fileKind(st.st_mode));
  // O_NONBLOCK: opening a named pipe put there since the check would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return refused(std::strerror(errno));
  }
  FileRead r;
  if (::fstat(fd, &st) != 0) r = refused(std::strerror(errno));
  else if (!S_ISREG(st.st_mode)) r = refused("not a regular file: " + fileKind(st.st_mode));
  else if (std::size_t(st.st_size) > maxBytes) r = refused(tooLarge(maxBytes));
  else r = readOpened(fd, maxBytes, std::size_t(st.st_size));
  ::close(fd);
  return r;
}

std::optional<std::string> read(const std::string& path) {
  FileRead r = readRegularFile(path);
  if (!r.ok()) return std::nullopt;
  return std::move(r.bytes);
}

// ---- writing ----

bool writeAtomic(const std::string& path, const std::string& bytes, std::string* error) {
  auto fail = [error](std::string message) {
    log::error(message);
    if (error) *error = std::move(message);
    return false;
  };
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return fail("cannot replace " + path + ": not a regular file: " + fileKind(st.st_mode));
  // The temporary file gets a fresh name of its own (mkstemp: O_CREAT | O_EXCL, mode
  // 0600), so a file or link planted under a predictable name is never opened, and the
  // rename replaces a link at `path` rather than writing through it.
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot write a temporary file beside " + path + ": " + std::strerror(errno));
  bool ok = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail("cannot write " + tmp + ": " + std::strerror(err));
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    return fail("cannot replace " + path + ": " + std::strerror(err));
  }
  syncDirectoryOf(path);
  // In a browser the folder lives in memory until stored: the whole new file is there now,
  // so storing it cannot catch it half-written.
  web::persistStorage();
  return true;
}

Appended appendRegular(const std::string& path, std::string_view bytes, std::size_t maxBytes) {
  Appended r;
  // O_NOFOLLOW: a link planted at the path is refused, not written through. O_NONBLOCK:
  // opening a named pipe that has no reader fails at once instead of waiting for one.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kFileMode);
  if (fd < 0) {
    const int err = errno;
    struct stat at{};
    const bool odd = ::lstat(path.c_str(), &at) == 0 && !S_ISREG(at.st_mode);
    r.problem = odd ? "not a regular file: " + fileKind(at.st_mode) : std::strerror(err);
    return r;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    r.problem = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.problem = "not a regular file: " + fileKind(st.st_mode);
  } else {
    const std::size_t before = std::size_t(st.st_size);
    r.fileBytes = before;
    if (bytes.size() > maxBytes || before > maxBytes - bytes.size()) {
      r.status = Appended::Status::Full;
    } else if (writeAll(fd, bytes)) {
      r.status = Appended::Status::Ok;
      r.fileBytes = before + bytes.size();
    } else {
      r.problem = std::string("cannot write: ") + std::strerror(errno);
      // What part of it did reach the file would read as a damaged line.
      if (::ftruncate(fd, off_t(before)) != 0) r.problem += " (and cannot cut back the part written)";
    }
  }
  ::close(fd);
  return r;
}

void failWritesPastSizeLimit() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

int removeStaleTemporaries(const std::string& dir) {
  std::error_code ec;
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    const std::size_t mark = name.rfind(".tmp-");
    // mkstemp's suffix: exactly six characters after the mark.
    if (mark == std::string::npos || mark == 0 || name.size() != mark + 5 + 6) continue;
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  if (removed) web::persistStorage();
  return removed;
}

std::string moveAside(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(target, ec)) continue;
    fs::rename(path, target, ec);
    if (ec) {
      log::error("cannot move " + path + " aside: " + ec.message());
      return {};
    }
    web::persistStorage();
    return target;
  }
  return {};
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Each missing folder is made private (0700); folders that already exist keep their mode.
bool makeDirs(const std::string& dir) {
  if (dir.empty()) return false;
  std::string sofar;
  for (const fs::path& part : fs::path(dir)) {
    sofar = (fs::path(sofar) / part).string();
    if (part == "/" || part.empty()) continue;
    if (::mkdir(sofar.c_str(), kDirMode) != 0 && errno != EEXIST) return false;
  }
  std::error_code ec;
  return fs::is_directory(dir, ec);
}

void setDataDir(const std::string& dir) {
  dataDirProblemText().clear();
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  dataDirOverride() = d;
}

// Without a home (no XDG_DATA_HOME nor HOME) there is no per-user place to keep progress.
// A shared folder under the temp directory would let anyone on the machine read, plant or
// replace the player's files, so there is no data directory then: callers refuse to start.
const std::string& dataDir() {
  std::string& dir = dataDirOverride();
  if (dir.empty()) {
    char* pref = SDL_GetPrefPath("Linkfall", "linkfall");
    if (!pref) {
      dataDirProblemText() = std::string("no per-user data directory (") + SDL_GetError() +
                             "); set HOME or pass --data-dir DIR";
      log::error(dataDirProblemText());
      return dir;
    }
    dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  }
  makeDirs(dir);
  return dir;
}

const std::string& dataDirProblem() { return dataDirProblemText(); }

}  // namespace eng::files
