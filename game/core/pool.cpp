/*
 * Keeps the pools' clear handlers in one static list and runs them on request.
 */
#include "game/core/pool.hpp"

void PoolManager::RegisterPool(std::function<void()> clearHandler) {
  onFlush.push_back(std::move(clearHandler));
}

void PoolManager::Flush() {
  for (auto& clear : onFlush) clear();
}
