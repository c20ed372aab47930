// The leaderboard: the rivals' rule as a table of cases, and the page in the whole game
// (a saved standing shown sorted, then moved by a won level).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/automation/object_lookup.hpp"
#include "game/config/config_manager.hpp"
#include "game/data/record_limits.hpp"
#include "game/lobby/rank_panel.hpp"
#include "tests/game/level/game_run_fixture.hpp"

namespace level_test {
namespace {

struct RivalCase {
  const char* name;
  int rival, player, earned;      // rival's and player's stars, stars just earned
  int fWait, fStrategy, fs, changeNum;
  int s1w, s2w, s3w;
  int draw;                        // the random number, -1: must not be drawn
  int gain;
};

class RivalRule : public ::testing::TestWithParam<RivalCase> {};

TEST_P(RivalRule, Gains) {
  const RivalCase& c = GetParam();
  Dat_RankListItem rival;
  rival.starsCount = c.rival;
  rival.FWait = c.fWait;
  rival.FStrategy = c.fStrategy;
  rival.FS = c.fs;
  rival.ChangeNum = c.changeNum;
  rival.s1w = c.s1w;
  rival.s2w = c.s2w;
  rival.s3w = c.s3w;
  int asked = -1;
  const int gain = RivalGain(rival, c.player, c.earned, [&](int total) {
    asked = total;
    return c.draw;
  });
  EXPECT_EQ(gain, c.gain);
  if (c.draw < 0) {
    EXPECT_EQ(asked, -1) << "no draw";
  } else {
    EXPECT_EQ(asked, c.s1w + c.s2w + c.s3w);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RivalRule,
    ::testing::Values(RivalCase{"leadOfFWaitWaits", 15, 10, 3, 5, 10, 6, 1, 5, 3, 2, -1, 0},
                      RivalCase{"leadBelowFWaitSteps", 14, 10, 3, 5, 10, 6, 1, 5, 3, 2, 7, 3},
                      RivalCase{"trailingByFStrategyCatchesUp", 0, 10, 3, 5, 10, 6, 1, 5, 3, 2, -1, 6},
                      RivalCase{"trailingLessSteps", 1, 10, 3, 5, 10, 6, 1, 5, 3, 2, 0, 1},
                      RivalCase{"changeNumAboveEarnedWaits", 10, 10, 2, 5, 10, 6, 3, 5, 3, 2, -1, 0},
                      RivalCase{"changeNumEqualEarnedSteps", 10, 10, 3, 5, 10, 6, 3, 5, 3, 2, 5, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Weights (5, 3, 2): draws 0..5 give one star, 6..9 three; two stars cannot come (3 < 6).
TEST(RivalRuleWeights, FiveThreeTwo) {
  Dat_RankListItem rival;
  rival.FWait = 100;
  rival.FStrategy = 100;
  rival.s1w = 5;
  rival.s2w = 3;
  rival.s3w = 2;
  std::vector<int> gains;
  for (int draw = 0; draw < 10; ++draw) gains.push_back(RivalGain(rival, 0, 1, [draw](int) { return draw; }));
  EXPECT_EQ(gains, (std::vector<int>{1, 1, 1, 1, 1, 1, 3, 3, 3, 3}));
}

// Weights at the top of their range: the draw's range stops at INT_MAX instead of wrapping.
TEST(RivalRuleWeights, HugeWeightsSaturateTheirSum) {
  Dat_RankListItem rival;
  rival.FWait = 100;
  rival.FStrategy = 100;
  rival.s1w = rival.s2w = rival.s3w = record_limits::kMaxCount;
  int asked = 0;
  EXPECT_EQ(RivalGain(rival, 0, 1, [&](int total) { return asked = total; }), 3);
  EXPECT_EQ(asked, INT_MAX);
}

// ---- the page ----

class RankPageTest : public GameRunTest {
 protected:
  static eng::Object* Lines() {
    std::vector<eng::Object*> found;
    FindActiveObjects("RankRoot/List/Content", found);
    return found.empty() ? nullptr : found.front();
  }
  static std::vector<std::string> Order() {
    std::vector<std::string> names;
    if (eng::Object* lines = Lines())
      for (std::size_t i = 0; i < lines->childCount(); ++i) names.push_back(lines->child(i)->name());
    return names;
  }
  // The trophy picture of each line, "" when it shows none.
  static std::vector<std::string> Trophies() {
    std::vector<std::string> pictures;
    if (eng::Object* lines = Lines())
      for (std::size_t i = 0; i < lines->childCount(); ++i) {
        eng::Object* trophy = lines->child(i)->find("img_trophy");
        pictures.push_back(trophy && trophy->activeSelf() ? trophy->getComponent<eng::Image>()->sprite() : "");
      }
    return pictures;
  }
  static std::string Place() {
    std::vector<eng::Object*> found;
    FindActiveObjects("RankRoot/MyRank/Place", found);
    return found.empty() ? "<hidden>" : found.front()->getComponent<eng::Text>()->text();
  }
};

// Ada and Bo lead by far and wait; Cy leads by 2 with FWait 1 and waits; Di trails by
// FStrategy 3 once the player has 3 stars and jumps by FS 4.
TEST_F(RankPageTest, TheSavedStandingShowsSortedAndAWinMovesIt) {
  WriteSaveText("DAT_RANK_INFO", R"({"leaderboards": [
      {"name": "me", "starsCount": 10},
      {"name": "Cy", "starsCount": 5, "FWait": 1, "FStrategy": 50},
      {"name": "Ada", "starsCount": 30, "FWait": 1, "FStrategy": 50},
      {"name": "Di", "starsCount": 0, "FWait": 50, "FStrategy": 3, "FS": 4},
      {"name": "Bo", "starsCount": 20, "FWait": 1, "FStrategy": 50}]})");
  WriteLevel(1, {.moves = 5, .goals = {{1, 0, 3}}, .bubbles = {}});
  Boot();
  Tap("ItemRank");
  Settle();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Ada", "Bo", "me", "Cy", "Di"}));
  EXPECT_EQ(Place(), "3");
  EXPECT_EQ(Trophies(), (std::vector<std::string>{"common/rankLTrophy_0", "common/rankLTrophy_1", "common/rankLTrophy_2", "", ""}));
  Tap("ItemMain");
  Settle();
  StartLevel(1);
  Json cells = Json::array({{0, 0}, {1, 0}, {2, 0}});
  Run(R"({"cmd":"path","cells":)" + cells.dump() + "}");
  Settle();
  Tap("btnGOHome");
  Settle();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Ada", "Bo", "Cy", "Di", "me"})) << "me has the 3 stars of level 1";
  EXPECT_EQ(Place(), "5");
  const Json saved = Dump("data")["data"]["rank"]["leaderboards"];
  ASSERT_EQ(saved.size(), 5u);
  EXPECT_EQ(saved[3]["name"], "Di");
  EXPECT_EQ(saved[3]["starsCount"], 4);
  EXPECT_EQ(saved[4]["name"], "me");
  EXPECT_EQ(saved[4]["starsCount"], 3);
}

// A record with far more lines than rivals (edited or damaged): the page builds one line
// per rival and the player's own, the best first, not one per saved line.
TEST_F(RankPageTest, APageHasAtMostALinePerRivalAndThePlayer) {
  std::string lines = R"({"name": "me", "starsCount": 1})";
  for (int i = 0; i < 3000; ++i) lines += R"(,{"name": "R)" + std::to_string(i) + R"(", "starsCount": )" + std::to_string(i) + "}";
  WriteSaveText("DAT_RANK_INFO", R"({"leaderboards": [)" + lines + "]}");
  Boot();
  Tap("ItemRank");
  Settle();
  const std::size_t rivals = ConfigManager::instance().Leaderboard.size();
  ASSERT_GT(rivals, 0u);
  const std::vector<std::string> order = Order();
  ASSERT_EQ(order.size(), rivals + 1);
  EXPECT_EQ(order.front(), "R" + std::to_string(record_limits::kMaxRankLines - 2)) << "the best of the lines kept";
}

}  // namespace
}  // namespace level_test
