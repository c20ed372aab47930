#include "game/config/map_choice.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every result over many draws, to check ranges rather than single values.
std::set<int> Results(int pre, int count, int draws = 2000) {
  eng::Random random(1234);
  std::set<int> seen;
  for (int i = 0; i < draws; ++i) seen.insert(GetRandomMapID(pre, count, random));
  return seen;
}

struct RangeCase {
  int pre, count;
  int lo, hi;    // every result lies in [lo, hi]
  int excluded;  // never returned (0: nothing to exclude)
};

class MapChoiceRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(MapChoiceRange, StaysInRangeAndAvoidsThePreviousMap) {
  const RangeCase& c = GetParam();
  std::set<int> seen = Results(c.pre, c.count);
  EXPECT_GE(*seen.begin(), c.lo);
  EXPECT_LE(*seen.rbegin(), c.hi);
  if (c.excluded) {
    EXPECT_EQ(seen.count(c.excluded), 0u);
  }
  if (c.pre > 0) {
    EXPECT_EQ(seen.count(c.pre), 0u) << "the previous map came back";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapChoiceRange,
    ::testing::Values(RangeCase{0, 100, 1, 100, 0},   // nothing played yet: any authored map
                      RangeCase{100, 100, 1, 99, 0},  // B is empty: only A
                      RangeCase{99, 100, 1, 98, 100}, // pre + 1 == count: only A
                      RangeCase{50, 100, 1, 99, 100}, // both ranges, never the count itself
                      RangeCase{1, 100, 2, 99, 100},  // A is empty: only B
                      RangeCase{2, 3, 1, 1, 3},
                      RangeCase{120, 100, 1, 100, 0}  // a stored map above the count
                      ));

TEST(MapChoice, NothingPlayedCoversEveryMap) {
  EXPECT_EQ(Results(0, 5), (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(MapChoice, BothSidesOfThePreviousMapAreChosen) {
  std::set<int> seen = Results(50, 100);
  EXPECT_LT(*seen.begin(), 50);
  EXPECT_GT(*seen.rbegin(), 50);
}

TEST(MapChoice, SmallestCountsHaveOneAnswer) {
  eng::Random random(7);
  EXPECT_EQ(GetRandomMapID(1, 2, random), 2);
  EXPECT_EQ(GetRandomMapID(1, 1, random), 1);
}

TEST(MapChoice, SameSeedSameChoices) {
  eng::Random a(99), b(99);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(GetRandomMapID(40, 100, a), GetRandomMapID(40, 100, b));
}

}  // namespace
