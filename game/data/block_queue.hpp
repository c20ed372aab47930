// BlockQueue<T>: a bounded first-in first-out queue between two threads, guarded by one
// monitor (a mutex and its single wait set).
//
//   Enqueue(item)      waits while full; false (item not added) once the queue is closing
//   Dequeue()          waits while empty; does not notice Close()
//   TryDequeue(out)    waits while empty and not closing; false when closing and empty
//   TryEnqueueNow/TryDequeueNow  never wait: false when full / empty (or closing)
//   Close()            sets closing and wakes every waiter
//
// Waiters are woken when the queue leaves the empty state (count becomes 1) or the full
// state (count becomes capacity - 1): only those two moves can end a wait.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

template <class T>
class BlockQueue {
 public:
  explicit BlockQueue(std::size_t capacity) : capacity(capacity) {}

  bool Enqueue(T item) {
    std::unique_lock lock(monitor);
    wake.wait(lock, [&] { return queue.size() < capacity || closing; });
    if (closing) return false;
    PushLocked(std::move(item));
    return true;
  }
  bool TryEnqueueNow(T& item) {
    std::lock_guard lock(monitor);
    if (closing || queue.size() >= capacity) return false;
    PushLocked(std::move(item));
    return true;
  }
  T Dequeue() {
    std::unique_lock lock(monitor);
    wake.wait(lock, [&] { return !queue.empty(); });
    return PopLocked();
  }
  bool TryDequeue(T& out) {
    std::unique_lock lock(monitor);
    wake.wait(lock, [&] { return !queue.empty() || closing; });
    if (queue.empty()) return false;
    out = PopLocked();
    return true;
  }
  bool TryDequeueNow(T& out) {
    std::lock_guard lock(monitor);
    if (queue.empty()) return false;
    out = PopLocked();
    return true;
  }
  void Close() {
    std::lock_guard lock(monitor);
    closing = true;
    wake.notify_all();
  }
  std::size_t count() const {
    std::lock_guard lock(monitor);
    return queue.size();
  }
  bool Closing() const {
    std::lock_guard lock(monitor);
    return closing;
  }

 private:
  void PushLocked(T item) {
    queue.push_back(std::move(item));
    if (queue.size() == 1) wake.notify_all();
  }
  T PopLocked() {
    T item = std::move(queue.front());
    queue.pop_front();
    if (queue.size() == capacity - 1) wake.notify_all();
    return item;
  }

  std::deque<T> queue;
  const std::size_t capacity;
  bool closing = false;
  mutable std::mutex monitor;
  std::condition_variable wake;
};
