#include "game/config/map_choice.hpp"

#include <algorithm>

namespace {
// Uniform integer in [lo, hi], both ends included.
int Draw(eng::Random& random, int lo, int hi) { return random.range(lo, hi + 1); }
}  // namespace

int GetRandomMapID(int preMapId, int levelCount, eng::Random& random) {
  if (preMapId <= 0) return Draw(random, 1, std::max(levelCount, 1));
  // A stored map above the level count (the count went down) must not widen range A.
  const int aHigh = std::min(preMapId - 1, std::max(levelCount, 1));
  const bool hasA = aHigh >= 1;
  const bool hasB = preMapId + 1 <= levelCount - 1;
  if (!hasA && !hasB) return levelCount >= 2 ? 2 : 1;  // preMapId is 1
  if (!hasB) return Draw(random, 1, aHigh);
  if (!hasA) return Draw(random, preMapId + 1, levelCount - 1);
  const int a = Draw(random, 1, aHigh);
  const int b = Draw(random, preMapId + 1, levelCount - 1);
  return Draw(random, 0, 1) == 0 ? a : b;
}
