/*
 * Hands PNG decoding to worker threads through a job deque guarded by mutex_. decode queues a job
 * and returns its future; workers and helpOut both take jobs through runOne, so each job runs
 * once.
 */
#include "eng/platform/internal/decode_queue.hpp"

#include <algorithm>

#include "eng/platform/internal/png_memory.hpp"

namespace eng::detail {

int DecodeQueue::defaultWorkers() {
#ifdef __EMSCRIPTEN__
  return 0;
#else
  // hardware_concurrency may return 0 when unknown; the clamp turns the resulting -1 into no
  // workers.
  return std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 2);
#endif
}

DecodeQueue::~DecodeQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Futures of dropped jobs report a broken promise.
    jobs_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

std::future<DecodeQueue::Result> DecodeQueue::decode(std::string png) {
  std::packaged_task<Result()> job([bytes = std::move(png)] {
    Result r;
    r.ok = decodePng(bytes, r.texture, r.error);
    return r;
  });
  std::future<Result> result = job.get_future();
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
#ifndef __EMSCRIPTEN__
    // Adds one thread per job until workers_ is reached.
    if (threads_.size() < size_t(workers_)) threads_.emplace_back([this] { work(); });
#endif
  }
  wake_.notify_one();
  return result;
}

// Takes the oldest job and runs it with the lock released; false when there is none.
bool DecodeQueue::runOne(std::unique_lock<std::mutex>& lock) {
  if (jobs_.empty()) return false;
  std::packaged_task<Result()> job = std::move(jobs_.front());
  jobs_.pop_front();
  // Decoding unlocked lets other threads queue and take jobs meanwhile.
  lock.unlock();
  job();
  lock.lock();
  return true;
}

void DecodeQueue::helpOut() {
  std::unique_lock lock(mutex_);
  while (runOne(lock)) {
  }
}

void DecodeQueue::work() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // The predicate is checked under the lock, so a job queued just before the wait is not missed.
    if (!runOne(lock)) wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
  }
}

}  // namespace eng::detail
