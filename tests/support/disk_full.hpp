// While a DiskFull lives, writing a regular file past `bytes` fails with EFBIG, the way a
// full disk refuses a write. Unlike permission bits this also holds for root, which the
// tests run as. Creating empty files, renaming and removing still work.
#pragma once
#include <sys/resource.h>

#include <csignal>

class DiskFull {
 public:
  explicit DiskFull(rlim_t bytes = 0) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // EFBIG instead of a killed process
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~DiskFull() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};
