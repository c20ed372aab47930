// Poolable<T> and PoolManager: per-type recycling of short-lived plain records (event
// registrations, server packets), so steady play does not allocate them.
//
//   auto rec = Dat_Event::GetPooled();      // oldest idle object, or a new T
//   ...
//   Dat_Event::Dispose(std::move(rec));     // OnDispose(), then back to the queue
//
// Each type's queue is first-in first-out, created on first use and registered with
// PoolManager so that PoolManager::Flush() empties every pool (nothing in play calls it).
// Pools only grow, to the most objects idle at once. Main thread only.
// Not supported: handing a subclass object to its base's pool (Dispose throws).
// The clear handlers are kept across a re-created PoolManager (pools register only once).
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "game/core/single_manager.hpp"

class PoolManager : public SingleManager<PoolManager> {
 public:
  void RegisterPool(std::function<void()> clearHandler);
  void Flush();  // calls every registered clear handler, in registration order

 private:
  static inline std::vector<std::function<void()>> onFlush;
};

template <class T>
class Poolable {
 public:
  virtual ~Poolable() = default;

  static std::unique_ptr<T> GetPooled() {
    auto& pool = Pool();
    if (pool.empty()) return std::make_unique<T>();
    std::unique_ptr<T> obj = std::move(pool.front());
    pool.pop_front();
    return obj;
  }
  static void Dispose(std::unique_ptr<T> obj) {
    if (!obj) return;
    if (typeid(*obj) != typeid(T))
      throw std::invalid_argument("Poolable::Dispose: object is not of the pool's type");
    obj->OnDispose();
    Pool().push_back(std::move(obj));
  }
  static void ClearPool() { Pool().clear(); }
  static std::size_t IdleCount() { return Pool().size(); }

  // Called before the object is queued; subclasses drop their references here.
  virtual void OnDispose() {}

 private:
  static std::deque<std::unique_ptr<T>>& Pool() {
    static std::deque<std::unique_ptr<T>>* pool = [] {
      auto* q = new std::deque<std::unique_ptr<T>>();  // lives for the process
      PoolManager::instance().RegisterPool([] { Poolable<T>::ClearPool(); });
      return q;
    }();
    return *pool;
  }
};
