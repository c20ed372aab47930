#include "eng/platform/files.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "eng/core/log.hpp"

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

bool writeAll(int fd, const std::string& bytes) {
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

}  // namespace

std::optional<std::string> read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

// The temporary file gets a fresh name of its own (mkstemp: O_CREAT | O_EXCL, mode 0600),
// so a file or link planted under a predictable name is never opened, and the rename
// replaces a link at `path` rather than writing through it.
bool writeAtomic(const std::string& path, const std::string& bytes) {
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    log::error("cannot write a temporary file beside " + path + ": " + std::strerror(errno));
    return false;
  }
  bool ok = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    log::error("cannot write " + tmp + ": " + std::strerror(err));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    log::error("cannot replace " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  syncDirectoryOf(path);
  return true;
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
