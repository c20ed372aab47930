// The level generator: its refusal rule (only the fixed cells of an opening board count),
// determinism, and the order in which mechanics enter the level set.
#include <gtest/gtest.h>

#include "game/bot/level_gen.hpp"
#include "game/bot/tutorial_boards.hpp"

namespace {

// Checks the level generator from three sides: whether an opening has a move, whether the same
// plan gives the same level, and when mechanics are introduced. Board builds a small config for
// the first of these, filling it with "1" cells and writing the given codes over them. The other
// tests start from PlanFor, and those that go on to Generate pass a string that receives the
// reason for a failure.
TileMapConfig Board(std::initializer_list<std::pair<CellPos, const char*>> cells,
                    std::initializer_list<std::pair<CellPos, int>> overlays = {}) {
  TileMapConfig c;
  c.tileMap.assign(9, std::vector<std::string>(7, "1"));
  c.sptiles.assign(9, std::vector<int>(7, 0));
  // Rows are stored from the top, so a cell with y = 0 goes to index 8 and y = 2 to index 6.
  for (const auto& [cell, code] : cells) c.tileMap[8 - cell.y][cell.x] = code;
  for (const auto& [cell, code] : overlays) c.sptiles[8 - cell.y][cell.x] = code;
  c.star = {1, 2, 3};
  return c;
}

TEST(LevelGen, RefusesAnOpeningWithoutAMove) {
  struct Case {
    const char* what;
    TileMapConfig config;
    bool hasMove;
  };
  // Three tiles of one colour are needed: scrap extends a chain without counting towards it, so
  // 2-scrap-2 fails while 2-2-scrap-2 passes. An overlay of 2 takes its cell out of the chain.
  const Case cases[] = {
      {"random tiles only: nothing is known to link", Board({}), false},
      {"three fixed in a row", Board({{{0, 0}, "1_0_2"}, {{1, 0}, "1_0_2"}, {{2, 0}, "1_0_2"}}), true},
      {"three fixed on a diagonal", Board({{{0, 0}, "1_0_2"}, {{1, 1}, "1_0_2"}, {{2, 2}, "1_0_2"}}), true},
      {"three fixed, one of them another colour", Board({{{0, 0}, "1_0_2"}, {{1, 0}, "1_0_3"}, {{2, 0}, "1_0_2"}}), false},
      {"a wooden box in the middle", Board({{{0, 0}, "1_0_2"}, {{1, 0}, "2_1"}, {{2, 0}, "1_0_2"}}), false},
      {"scrap with two tiles", Board({{{0, 0}, "1_0_2"}, {{1, 0}, "3_1"}, {{2, 0}, "1_0_2"}}), false},
      {"scrap linking three tiles",
       Board({{{0, 0}, "1_0_2"}, {{1, 0}, "1_0_2"}, {{2, 0}, "3_1"}, {{3, 0}, "1_0_2"}}), true},
      {"honey over one of three",
       Board({{{0, 0}, "1_0_2"}, {{1, 0}, "1_0_2"}, {{2, 0}, "1_0_2"}}, {{{1, 0}, 2}}), false},
      {"three fixed apart", Board({{{0, 0}, "1_0_2"}, {{2, 0}, "1_0_2"}, {{4, 0}, "1_0_2"}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bot::OpeningHasMove(c.config), c.hasMove);
  }
}

TEST(LevelGen, GeneratedBoardsAreDeterministicAndPlayable) {
  for (int level = 1; level <= 120; level += 7) {
    SCOPED_TRACE(level);
    std::string why;
    const auto a = bot::Generate(bot::PlanFor(level), why);
    const auto b = bot::Generate(bot::PlanFor(level), why);
    // Stops the test here because the lines below dereference both results.
    ASSERT_TRUE(a && b) << why;
    EXPECT_EQ(bot::LevelJson(*a), bot::LevelJson(*b));
    EXPECT_TRUE(bot::OpeningHasMove(*a));
    const auto other = bot::Generate(bot::PlanFor(level, 12345), why);
    ASSERT_TRUE(other) << why;
    EXPECT_NE(bot::LevelJson(*a), bot::LevelJson(*other)) << "the seed changes the board";
  }
}

TEST(LevelGen, MechanicsEnterOneAtATimeOnTheirTutorialLevel) {
  for (int level = 1; level <= 120; ++level) {
    SCOPED_TRACE(level);
    const bot::LevelPlan p = bot::PlanFor(level);
    EXPECT_LE(bot::IntroLevel(p.primary), level);
    EXPECT_LE(bot::IntroLevel(p.secondary), level);
    // Any level may use mechanics introduced earlier, but a tutorial level must have the new one
    // as its primary; level 1 is exempt from this stricter check.
    if (bot::TutorialFor(level) && level > 1) {
      EXPECT_EQ(bot::IntroLevel(p.primary), level) << "teaches its mechanic";
    }
  }
}

TEST(LevelGen, TutorialLevelsCarryTheirCells) {
  for (const bot::TutorialBoard& t : bot::TutorialBoards()) {
    SCOPED_TRACE(t.level);
    std::string why;
    const auto config = bot::Generate(bot::PlanFor(t.level), why);
    ASSERT_TRUE(config) << why;
    // The condition runs before the message is streamed, so why already holds the reason when it
    // is printed.
    EXPECT_TRUE(bot::HoldsTutorialCells(*config, t, why)) << why;
  }
}

}  // namespace
