// How a level ends, played through the whole game: the end waits for the goal reports of
// its last move, and every star the level's record gains reaches the star counter once,
// whichever screen stored it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_run_fixture.hpp"

namespace level_test {
namespace {

// ---- the last move's late goal reports ----

struct LastMoveCase {
  const char* name;
  int bubbleGoal;  // bubbles the level asks for; the last move pops one
  bool won;
};

class LastMoveReports : public GameRunTest, public ::testing::WithParamInterface<LastMoveCase> {};

// One move; the path along the bottom pops the bubble over (0,0), whose report lands
// 0.6 s after the pop, after the release has ended and spent the move.
TEST_P(LastMoveReports, TheEndWaitsForThemAndTheyDecideIt) {
  const LastMoveCase& c = GetParam();
  WriteLevel(1, {.moves = 1, .goals = {{4, 1, c.bubbleGoal}}, .bubbles = {{0, 0}}});
  Boot();
  StartLevel(1);
  ASSERT_EQ(BottomPath(3)["linked"].size(), 3u);
  // Frame by frame until an end shows: the report has been counted by then.
  Json first = Dump();
  for (int frame = 0; frame < 300; ++frame) {
    const Json& panels = first["ui"]["panels"];
    if (panels["win"] || panels["lastchance"] || panels["lose"]) break;
    Run(R"({"cmd":"wait","seconds":0.0167})");
    first = Dump();
  }
  EXPECT_EQ(first["level"]["goals"]["4_1"], c.bubbleGoal - 1) << "the end came before the report";
  Settle();
  const Json end = Dump();
  const Json& lv = end["level"];
  EXPECT_EQ(lv["step"], 0);
  EXPECT_EQ(lv["goals"]["4_1"], c.bubbleGoal - 1) << "the late report counted";
  EXPECT_EQ(lv["stats"]["NowTargetNum"], 1);
  EXPECT_TRUE(lv["isOver"]);
  const Json& panels = end["ui"]["panels"];
  EXPECT_EQ(panels["win"], c.won) << panels.dump();
  EXPECT_EQ(panels["lastchance"], !c.won) << panels.dump();
  EXPECT_FALSE(panels["lose"]);
  EXPECT_EQ(lv["isCanRevive"], c.won) << "only a loss spends the last chance";
}

INSTANTIATE_TEST_SUITE_P(Cases, LastMoveReports,
                         ::testing::Values(LastMoveCase{"meetsTheLastGoal", 1, true},
                                           LastMoveCase{"leavesAGoal", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the report is on its way the level takes nothing: no pause, no path.
TEST_F(GameRunTest, WaitingForTheLastMovesReportTakesNoInput) {
  WriteLevel(1, {.moves = 1, .goals = {{4, 1, 1}}, .bubbles = {{0, 0}}});
  Boot();
  StartLevel(1);
  BottomPath(3);
  // Until the release frees the board, then a little: the report is still due.
  for (int i = 0; i < 120 && Dump("board")["board"]["blocked"]; ++i) Run(R"({"cmd":"wait","seconds":0.0167})");
  const Json waiting = Dump();
  ASSERT_EQ(waiting["level"]["goals"]["4_1"], 1) << "the report has not landed yet";
  EXPECT_TRUE(waiting["level"]["isOver"]);
  EXPECT_FALSE(waiting["ui"]["panels"]["lastchance"]);
  Tap("m_btnGamePause");
  EXPECT_FALSE(Dump("ui")["ui"]["panels"]["pause"]) << "the pause press is refused";
  EXPECT_TRUE(Run(R"({"cmd":"path","cells":[[0,1],[1,1],[2,1]]})")["linked"].empty());
  Settle();
  EXPECT_TRUE(Dump("ui")["ui"]["panels"]["win"]);
}

// ---- stars reach the star counter ----

struct StarPathCase {
  const char* name;
  int moves;
  std::vector<std::string> firstEnd;  // the taps that end the first attempt, which reached 3 stars
};

class StarsReachTheCounter : public GameRunTest, public ::testing::WithParamInterface<StarPathCase> {};

// The first attempt scores 3 stars (a path of 3 scores 30) without meeting the goal of 6
// and ends by a restart; the next wins with a path of 7. The stars that the restart
// stored count once, and the win adds none on top.
TEST_P(StarsReachTheCounter, OnceWhicheverScreenStoredThem) {
  const StarPathCase& c = GetParam();
  WriteLevel(1, {.moves = c.moves, .goals = {{1, 0, 6}}, .bubbles = {}});
  Boot();
  StartLevel(1);
  BottomPath(3);
  Settle();
  ASSERT_EQ(Dump("level")["level"]["star"], 3);
  for (const std::string& target : c.firstEnd) {
    Tap(target);
    Settle();
  }
  const Json restarted = Dump();
  ASSERT_EQ(restarted["level"]["goals"]["1_0"], 6) << "a new attempt";
  EXPECT_EQ(restarted["data"]["levels"]["levelStarMapping"]["1"]["star"], 3) << "the restart stored the stars";
  EXPECT_EQ(restarted["data"]["player"]["starCount"], 3) << "and counted them";
  BottomPath(7);
  Settle();
  ASSERT_TRUE(Dump("ui")["ui"]["panels"]["win"]);
  Tap("btnGOHome");
  Settle();
  const Json d = Dump("data")["data"];
  EXPECT_EQ(d["levels"]["levelStarMapping"]["1"]["star"], 3);
  EXPECT_EQ(d["levels"]["currentLevel"], 2);
  EXPECT_EQ(d["player"]["starCount"], 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, StarsReachTheCounter,
                         ::testing::Values(StarPathCase{"pauseRestart", 5, {"m_btnGamePause", "m_Restart"}},
                                           StarPathCase{"loseThenPlayAgain", 1, {"m_close", "btnAgain"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Replaying a won level with as many stars adds nothing to the counter.
TEST_F(GameRunTest, AReplayWinCountsOnlyNewStars) {
  WriteLevel(1, {.moves = 5, .goals = {{1, 0, 3}}, .bubbles = {}});
  Boot();
  for (int play = 0; play < 2; ++play) {
    StartLevel(1);
    BottomPath(3);
    Settle();
    Tap("btnGOHome");
    Settle();
  }
  const Json d = Dump("data")["data"];
  EXPECT_EQ(d["levels"]["levelStarMapping"]["1"]["star"], 3);
  EXPECT_EQ(d["player"]["starCount"], 3);
}

}  // namespace
}  // namespace level_test
