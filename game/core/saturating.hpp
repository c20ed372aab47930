// Integer arithmetic that stops at the ends of a range instead of wrapping: counts read
// from files can be anywhere in int, and one more win must not turn them negative.
//
//   gold = AddSaturated(gold, reward, 0, kMaxCount);
#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>

inline int ClampTo(std::int64_t v, int lo, int hi) {
  return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
}

inline int AddSaturated(int a, int b, int lo = INT_MIN, int hi = INT_MAX) {
  return ClampTo(static_cast<std::int64_t>(a) + b, lo, hi);
}
