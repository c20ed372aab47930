/*
 * Expands one 32-bit seed into four state words and advances them on each draw. Int and float
 * results all come from next(), one draw each, but an empty int range takes none.
 */
#include "eng/core/random.hpp"

namespace eng {
namespace {
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t splitmix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return uint32_t((z ^ (z >> 31)) >> 32);
}
}  // namespace

void Random::setSeed(uint32_t seed) {
  uint64_t st = seed;
  for (auto& w : s_) w = splitmix(st);
}

uint32_t Random::next() {
  const uint32_t result = rotl(s_[1] * 5, 7) * 9;
  // Saved before s_[1] changes below.
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened so hi - lo cannot overflow int. For range(2, 12), a draw of 0x80000000 gives 2 + 5 =
  // 7.
  uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
  return int(int64_t(lo) + int64_t((uint64_t(next()) * span) >> 32));
}

// Keeps 24 bits, which a float holds exactly.
float Random::value() { return float(next() >> 8) / float((1u << 24) - 1); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

Random& random() {
  static Random r;
  return r;
}

Random& cosmeticRandom() {
  static Random r(0x5EEDu);
  return r;
}

}  // namespace eng
