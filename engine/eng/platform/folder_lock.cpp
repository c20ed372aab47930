/*
 * Opens or creates the lock file, checks its type, then tries the lock without waiting; the
 * descriptor that carries the lock passes to the returned object.
 */
#include "eng/platform/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

std::unique_ptr<FolderLock> FolderLock::Take(const std::string& dir, std::string* problem, Failure* failure) {
  auto fail = [&](Failure why, std::string text) {
    if (failure) *failure = why;
    if (problem) *problem = std::move(text);
    return nullptr;
  };
  // Set only on entry, so success reports None; `problem` keeps its old text then.
  if (failure) *failure = Failure::None;
#ifdef __EMSCRIPTEN__
  (void)dir;
  (void)fail;
  // -1 means no descriptor, so the destructor closes nothing.
  return std::unique_ptr<FolderLock>(new FolderLock(-1));
#else
  const std::string path = dir + "/" + kFileName;
  // Not through a link, and never waiting on a named pipe put in its place.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return fail(Failure::Unusable, "cannot open the lock file " + path + ": " + std::strerror(errno));
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(Failure::Unusable, "the lock file " + path + " is not a regular file");
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno and Held would be misread as Unusable.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return fail(Failure::Held, "the data folder " + dir + " is in use by another running game");
    return fail(Failure::Unusable, "cannot lock " + path + ": " + std::strerror(err));
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
#endif
}

FolderLock::~FolderLock() {
  // Closing releases the lock; the file stays for the next Take to open.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
