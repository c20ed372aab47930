// The seeded random generator (xoshiro128**): the same seed gives the same sequence on
// every machine. Integer ranges exclude the upper end; float ranges include both ends.
#pragma once
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint32_t seed = 0) { setSeed(seed); }
  void setSeed(uint32_t seed);
  uint32_t next();                   // raw 32 bits
  int range(int minInclusive, int maxExclusive);  // returns min when max <= min
  float range(float minInclusive, float maxInclusive);
  float value();                     // 0..1 inclusive

 private:
  uint32_t s_[4];
};

// The game's generator, seeded at start-up.
Random& random();
// A second generator for looks only (particles, jitter): drawing from it never shifts the
// game's sequence, so a board plays the same whether or not effects were shown.
Random& cosmeticRandom();

}  // namespace eng
