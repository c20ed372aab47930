#include "game/core/pool.hpp"

PoolManager& PoolManager::instance() {
  static PoolManager manager;
  return manager;
}

void PoolManager::RegisterPool(std::function<void()> clearHandler) {
  onFlush.push_back(std::move(clearHandler));
}

void PoolManager::Flush() {
  for (auto& clear : onFlush) clear();
}
