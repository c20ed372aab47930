// Star thresholds from the bot's wins, and the report's own check that every win earned a
// star: thresholds set from a set of winning scores give each of those wins a star, the
// summary counts a win below the first threshold, and the report names its level.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bot/level_calibrate.hpp"
#include "game/bot/level_gen.hpp"
#include "game/bot/playtest_report.hpp"

namespace {

TEST(StarCalibration, ThresholdsFromWinsGiveEveryOneOfThemAStar) {
  struct Case {
    const char* what;
    std::vector<unsigned> wins;
  };
  const Case cases[] = {
      {"spread", {1290, 455, 880, 1010, 930, 1120, 760, 990, 1400, 640}},
      {"one win", {700}},
      {"all alike", {500, 500, 500, 500}},
      {"tiny scores", {3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint32_t> s = bot::StarThresholds(c.wins);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_LT(s[0], s[1]);
    EXPECT_LT(s[1], s[2]);
    for (std::uint32_t v : s) EXPECT_EQ(v % 10, 0u);
    const unsigned lowest = *std::min_element(c.wins.begin(), c.wins.end());
    if (lowest >= 10) {
      EXPECT_LE(s[0], lowest) << "the lowest win earns the first star";
    }
  }
  // The second star sits at the median win, the third near the top tenth.
  const std::vector<std::uint32_t> s = bot::StarThresholds({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
  EXPECT_EQ(s[1], 600u);
  EXPECT_EQ(s[2], 1000u);
  EXPECT_TRUE(bot::StarThresholds({}).empty());
}

TEST(StarCalibration, TheStarListIsReplacedAndTheRestOfTheFileKept) {
  const std::string file = "{\n  \"limit\": {\"type\":0,\"condition\":10},\n  \"star\": [1120,1380,1630]\n}\n";
  EXPECT_EQ(bot::WithStars(file, {400, 900, 1200}),
            "{\n  \"limit\": {\"type\":0,\"condition\":10},\n  \"star\": [400,900,1200]\n}\n");
  EXPECT_EQ(bot::WithStars("{\"goal\": []}", {1, 2, 3}), std::nullopt);
}

TEST(StarCalibration, AWinWithoutAStarIsCountedAndReported) {
  auto run = [](bool won, unsigned score, int stars) {
    bot::RunResult r;
    r.level = 4, r.won = won, r.score = score, r.stars = stars;
    return r;
  };
  const bot::LevelSummary clean = bot::Summarise(3, {run(true, 900, 1), run(false, 300, 0), run(true, 1200, 3)});
  const bot::LevelSummary starless = bot::Summarise(4, {run(true, 800, 2), run(true, 420, 0), run(false, 100, 0)});
  EXPECT_EQ(clean.winsWithoutStar, 0) << "a loss without a star is no starless win";
  EXPECT_EQ(starless.winsWithoutStar, 1);
  EXPECT_EQ(starless.winScoreMin, 420u);
  EXPECT_EQ(bot::LevelsWithStarlessWins({clean, starless}), std::vector<int>{4});
  const std::string md = bot::ReportMarkdown({clean, starless}, "", {});
  EXPECT_NE(md.find("| Wins without a star |"), std::string::npos);
  EXPECT_NE(md.find("Wins without a star on level 4"), std::string::npos) << md;
  EXPECT_NE(bot::ReportMarkdown({clean}, "", {}).find("Every win earned at least one star"), std::string::npos);
}

}  // namespace
