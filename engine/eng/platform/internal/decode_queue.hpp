// Worker threads that decode PNG files into textures while the main thread goes on
// recording the frame: the rasters a frame asks for are decoded side by side and waited
// for only when the frame is rasterised (sprite_cache.hpp). A job touches nothing but its
// own bytes and result. Without workers (one core, or the browser build, which has no
// threads) nothing is queued: threaded() is false and callers decode at once.
#pragma once
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "eng/platform/internal/texture.hpp"

namespace eng::detail {

class DecodeQueue {
 public:
  struct Result {
    bool ok = false;
    Texture texture;
    std::string error;  // when not ok
  };

  // Up to two workers, one core always left to the main thread.
  static int defaultWorkers();

  explicit DecodeQueue(int workers = defaultWorkers()) : workers_(workers) {}
  ~DecodeQueue();  // drops the jobs not started, waits for those running
  DecodeQueue(const DecodeQueue&) = delete;
  DecodeQueue& operator=(const DecodeQueue&) = delete;

  bool threaded() const { return workers_ > 0; }
  // Queues the decoding of a PNG file (the workers start with the first job).
  std::future<Result> decode(std::string png);
  // Runs the jobs no worker has taken yet on the calling thread, instead of waiting.
  void helpOut();

 private:
  void work();
  bool runOne(std::unique_lock<std::mutex>& lock);

  int workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<Result()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace eng::detail
