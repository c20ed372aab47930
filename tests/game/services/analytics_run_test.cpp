// The reports of the whole game as a player causes them, read back from the report file:
// taps and focus changes go through the runner, time is its frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/automation/object_lookup.hpp"
#include "game/services/house_ad_provider.hpp"
#include "game/services/ta_api_utility.hpp"
#include "report_files.hpp"
#include "tests/game/level/game_run_fixture.hpp"

namespace level_test {
namespace {

using services_test::Named;
using services_test::ReadReports;

class AnalyticsRun : public GameRunTest {
 protected:
  std::vector<nlohmann::json> Events(const std::string& name) {
    TAApiUtility::Instance().Flush();
    return Named(ReadReports(dir.file("data/analytics/events.jsonl")), name);
  }
  std::vector<bool> IsFirst(const std::string& name) {
    std::vector<bool> out;
    for (const nlohmann::json& e : Events(name)) out.push_back(e["properties"]["IsFirst"].get<bool>());
    return out;
  }
  // Away and back while a level runs: on an odd level the back-to-game interstitial.
  void LeaveAndComeBack() {
    Run(R"({"cmd":"focus","state":"lost"})");
    Run(R"({"cmd":"focus","state":"gained"})");
    Run(R"({"cmd":"wait","seconds":)" + std::to_string(HouseAdProvider::kAdvertSeconds + 0.5) + "}");
  }
};

TEST_F(AnalyticsRun, InterstitialReportsAreFirstOnlyUntilTheFirstInterstitialHasClosed) {
  WriteSaveText("DAT_LEVEL_INFO", R"({"currentLevel": 3, "maxEnterLevel": 3})");
  Boot();
  StartLevel(3);
  for (int shown = 0; shown < 2; ++shown) {
    LeaveAndComeBack();
    Tap("btnAdClose");
    Settle();
  }
  EXPECT_EQ(IsFirst("InsertAD_Show"), (std::vector<bool>{true, false}));
  EXPECT_EQ(IsFirst("InsertAD_Close"), (std::vector<bool>{true, false}));
}

struct LevelEnterCase {
  const char* what;
  int current, entered;  // the level record before the start
  int level;             // the level started
  const char* type;
};

class LevelEnterType : public AnalyticsRun, public ::testing::WithParamInterface<LevelEnterCase> {};

// "New" while the highest level entered is the current level, whichever level is played.
TEST_P(LevelEnterType, ComparesTheHighestEnteredWithTheCurrentLevel) {
  const LevelEnterCase& c = GetParam();
  WriteSaveText("DAT_LEVEL_INFO",
                R"({"currentLevel": )" + std::to_string(c.current) + R"(, "maxEnterLevel": )" + std::to_string(c.entered) + "}");
  Boot();
  StartLevel(c.level);
  Run(R"({"cmd":"wait","seconds":0.2})");
  const auto enters = Events("Level_Enter");
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0]["properties"]["Level_ID"], c.level);
  EXPECT_EQ(enters[0]["properties"]["LevelType"], c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LevelEnterType,
    ::testing::Values(LevelEnterCase{"a replay before the current level was entered", 4, 3, 2, "Contonue"},
                      LevelEnterCase{"the current level entered now", 4, 3, 4, "New"},
                      LevelEnterCase{"a replay once the current level was entered", 4, 4, 1, "New"}),
    [](const ::testing::TestParamInfo<LevelEnterCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnalyticsRun, TheLobbySettingsPanelReportsNoAdvertExposure) {
  Boot();
  Settle();
  Tap("Top/btnSetting");
  Run(R"({"cmd":"wait","seconds":0.5})");
  std::vector<eng::Object*> panel;
  FindActiveObjects("SettingPanel", panel);
  EXPECT_FALSE(panel.empty()) << "the panel opened";
  EXPECT_TRUE(Events("Ad_Exposure").empty());
}

}  // namespace
}  // namespace level_test
