/*
 * Pins down how eng::Random behaves: equal seeds repeat a sequence, integer ranges leave out the
 * upper end, and float ranges may touch it. The last test reseeds the shared game generator to
 * show that cosmetic draws do not advance it.
 */
#include <gtest/gtest.h>

#include "eng/core/random.hpp"

TEST(Random, SameSeedSameSequence) {
  eng::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.next();
    EXPECT_EQ(x, b.next());
    differs |= x != c.next();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesUpperEnd) {
  eng::Random r(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 10000; ++i) {
    int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    sawHigh |= v == 2;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty or reversed range gives its first argument rather than failing.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
  EXPECT_EQ(r.range(-3, -2), -3);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
  eng::Random r(9);
  for (int i = 0; i < 10000; ++i) {
    float v = r.range(0.f, 0.9999f);
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 0.9999f);
  }
}

TEST(Random, CosmeticDrawsLeaveTheGameSequenceAlone) {
  eng::random().setSeed(11);
  const uint32_t first = eng::random().next();
  eng::random().setSeed(11);
  for (int i = 0; i < 50; ++i) eng::cosmeticRandom().next();
  EXPECT_EQ(eng::random().next(), first);
}
