// One process per data folder: a FolderLock holds an exclusive advisory lock (flock) on
// a file in the folder for as long as it lives, so two games never write one player's
// files over each other. The system drops the lock when the process ends, however it
// ends, so a killed game never leaves the folder locked.
//
//   std::string problem;
//   auto lock = eng::FolderLock::Take(dataDir, &problem);
//   if (!lock) { /* another process holds it, or the lock file cannot be made: `problem` */ }
//
// In the browser each tab has storage of its own: Take always succeeds there.
#pragma once
#include <memory>
#include <string>

namespace eng {

class FolderLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  enum class Failure { None, Held, Unusable };
  // The lock on `dir`, or null with `failure` and `problem` saying why.
  static std::unique_ptr<FolderLock> Take(const std::string& dir, std::string* problem = nullptr,
                                          Failure* failure = nullptr);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace eng
