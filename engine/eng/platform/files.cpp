#include "eng/platform/files.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "eng/core/log.hpp"

namespace fs = std::filesystem;

namespace eng::files {
namespace {

std::string& dataDirOverride() {
  static std::string dir;
  return dir;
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

// ---- reading ----

std::string fileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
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
  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write " + tmp + ": " + std::strerror(errno));
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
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

bool makeDirs(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  return !ec && fs::is_directory(dir, ec);
}

void setDataDir(const std::string& dir) {
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  dataDirOverride() = d;
}

const std::string& dataDir() {
  std::string& dir = dataDirOverride();
  if (dir.empty()) {
    if (char* pref = SDL_GetPrefPath("Linkfall", "linkfall")) {
      dir = pref;
      SDL_free(pref);
    } else {
      dir = (fs::temp_directory_path() / "linkfall").string();
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  }
  makeDirs(dir);
  return dir;
}

}  // namespace eng::files
