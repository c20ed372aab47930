// The play reports of a real game: level 1 played through the script runner leaves its
// reports in the data directory's report file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "game/services/ta_api_utility.hpp"
#include "game_run_fixture.hpp"
#include "tests/game/services/report_files.hpp"

namespace level_test {
namespace {

using services_test::Named;
using services_test::ReadReports;

// One path of three meets the goal of 3, so the level is won on the first of its five moves.
TEST_F(GameRunTest, AWonLevelReportsItsStatisticsAndTheFirstSteps) {
  WriteLevel(1, {.moves = 5, .goals = {{1, 0, 3}}, .bubbles = {}});
  Boot();
  Run(R"({"cmd":"wait","seconds":1.1})");  // the lobby's first-login report and registration time
  StartLevel(1);
  ASSERT_EQ(BottomPath(3)["linked"].size(), 3u);
  Settle();
  const Json dump = Dump();
  ASSERT_TRUE(dump["ui"]["panels"]["win"]) << dump["ui"].dump();
  // Read after Settle, so these numbers are later than the ones in the win report.
  const Json stats = dump["level"]["stats"];
  // Reports still held in memory would be missing from the files read below.
  TAApiUtility::Instance().Flush();
  const auto events = ReadReports(dir.file("data/analytics/events.jsonl"));

  const auto wins = Named(events, "Level_Win");
  ASSERT_EQ(wins.size(), 1u);
  const Json& p = wins[0]["properties"];
  EXPECT_EQ(p["Level_ID"], 1);
  EXPECT_EQ(p["Maxlevel"], 1);
  EXPECT_TRUE(p["Duration"].is_number_integer());
  const char* statKeys[] = {"TargetNum", "NowTargetNum", "MoveCount", "NowMoveCount", "UseProp1", "UseProp2",
                            "UseProp3", "UseProp4", "Deadlock", "UseBoosters1", "UseBoosters2", "UseBoosters3",
                            "MakeRow", "MakeColumn", "MakeBomb", "ReviveNum"};
  // The report is taken at the win, before the moves left turn into bonus moves.
  const std::map<std::string, int> atTheWin{{"TargetNum", 3}, {"NowTargetNum", 3}, {"MoveCount", 5},
                                            {"NowMoveCount", 1}};
  // The four keys in atTheWin are compared with fixed numbers, the rest with the later dump:
  // NowMoveCount must be 1, while MakeRow must equal its value in stats.
  for (const char* key : statKeys) {
    const auto it = atTheWin.find(key);
    EXPECT_EQ(p[key], it != atTheWin.end() ? Json(it->second) : stats[key]) << key;
  }
  // The 16 keys above plus Level_ID, Maxlevel and Duration; a property added to the report fails
  // here until the list knows it.
  EXPECT_EQ(p.size(), 19u) << p.dump();

  const auto logins = Named(events, "Strat_Login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["properties"]["FirstBegin"], true);
  EXPECT_EQ(Named(events, "Level_Enter").size(), 1u);
  std::vector<std::string> steps;
  for (const auto& g : Named(events, "Guide_Level")) steps.push_back(g["properties"]["Step"]);
  // Each of these steps must be reported exactly once; other steps may appear without failing the
  // test.
  for (const char* step : {"2", "4", "5"}) EXPECT_EQ(std::count(steps.begin(), steps.end(), step), 1) << step;
  const auto attribution = ReadReports(dir.file("data/analytics/attribution.jsonl"));
  EXPECT_EQ(Named(attribution, "af_login").size(), 1u);
  EXPECT_EQ(Named(attribution, "FirstBegin").size(), 1u);
  // Only the last report is looked at, so one that lands after the registration time breaks this
  // check. The list cannot be empty here, since the ASSERT on wins found an entry in it.
  EXPECT_TRUE(events.back()["user_properties"].contains("first_regtime")) << events.back().dump();
}

}  // namespace
}  // namespace level_test
