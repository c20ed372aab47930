// The clock command on the real game: the pinned local clock moves with the frames, so a
// scripted midnight stores the new day in the frame it begins, and a clock set back
// stores nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/level/game_controller.hpp"
#include "game/lobby/wall_clock.hpp"
#include "tests/game/level/game_run_fixture.hpp"

namespace {

class ClockScriptTest : public level_test::GameRunTest {
 protected:
  void TearDown() override {
    wallclock::Unpin();
    GameRunTest::TearDown();
  }
  int StoredDay() { return Dump("data")["data"]["settings"]["nowTime"].get<int>(); }
};

TEST_F(ClockScriptTest, MidnightOnThePinnedClockStoresTheNewDayOnce) {
  wallclock::Pin(*wallclock::ParseStamp("2026-12-24 23:59:57"));  // a fresh install that evening
  Boot();
  EXPECT_EQ(StoredDay(), 2026358);
  const Json set = Run(R"({"cmd":"clock","set":"2026-12-24 23:59:58"})");
  EXPECT_EQ(set["time"], "2026-12-24 23:59:58");
  EXPECT_EQ(set["day"], 2026358);
  EXPECT_TRUE(set["pinned"].get<bool>());
  Run(R"({"cmd":"wait","seconds":1.9})");
  EXPECT_EQ(StoredDay(), 2026358);
  Run(R"({"cmd":"wait","seconds":0.2})");
  EXPECT_EQ(StoredDay(), 2026359);
  const Json advanced = Run(R"({"cmd":"clock","advance":86400})");  // suspended for a day
  EXPECT_EQ(advanced["day"], 2026360);
  Run(R"({"cmd":"wait","seconds":0.1})");
  EXPECT_EQ(StoredDay(), 2026360);
  Run(R"({"cmd":"clock","set":"2026-01-01 12:00:00"})");
  Run(R"({"cmd":"wait","seconds":1})");
  EXPECT_EQ(StoredDay(), 2026360) << "a clock set back stores nothing";
}

TEST_F(ClockScriptTest, LevelPlayTimeStartsAtTheLevelAndCountsFramesNotWallTime) {
  WriteLevel(1, {});
  Boot();
  Run(R"({"cmd":"wait","seconds":5})");  // time in the lobby is no play time
  Run(R"({"cmd":"start_level","level":1})");
  const float atStart = GameController::instance().GameDuration();
  EXPECT_LT(atStart, 0.1f);
  Run(R"({"cmd":"clock","advance":600})");  // wall time the frames never saw
  Run(R"({"cmd":"wait","seconds":2})");
  EXPECT_NEAR(GameController::instance().GameDuration() - atStart, 2.0f, 0.05f);
}

TEST_F(ClockScriptTest, RefusesBadArguments) {
  Boot();
  for (const char* line : {R"({"cmd":"clock"})", R"({"cmd":"clock","set":"2026-02-30 10:00:00"})",
                           R"({"cmd":"clock","advance":-1})", R"({"cmd":"clock","advance":1e12})",
                           R"({"cmd":"clock","set":"2026-01-01","advance":5})", R"({"cmd":"clock","system":false})"})
    Run(line, false);
  EXPECT_FALSE(Run(R"({"cmd":"clock","system":true})")["pinned"].get<bool>());
}

}  // namespace
