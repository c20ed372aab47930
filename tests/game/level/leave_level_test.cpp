// Leaving a level unfinished by the pause panel's Home, in the whole game: the level is
// over from that tap, so nothing still on its way lands on it and the lobby does not take
// a return to the game for a return to the level.
#include <gtest/gtest.h>

#include "tests/game/level/game_run_fixture.hpp"

namespace level_test {
namespace {

OneColourLevel WithMoves(int moves) {
  OneColourLevel level;
  level.moves = moves;
  return level;
}

class LeaveLevel : public GameRunTest {
 protected:
  Json Level() { return Dump("level")["level"]; }
  Json Advert() { return Dump("ui")["ui"]["advert"]; }
  void Home() {
    Tap("m_btnGamePause");
    Tap("m_GoHome");
    if (!Advert().is_null()) Tap("btnAdClose");  // the back-to-game advert of an odd level
    ASSERT_TRUE(Advert().is_null());
  }
  void FocusAwayAndBack() {
    Run(R"({"cmd":"focus","state":"lost"})");
    Run(R"({"cmd":"focus","state":"gained"})");
  }
};

TEST_F(LeaveLevel, HomeEndsTheLevelSoTheLobbyShowsNoBackToGameAdvert) {
  WriteLevel(1, WithMoves(5));
  Boot();
  StartLevel(1);
  FocusAwayAndBack();
  ASSERT_FALSE(Advert().is_null()) << "level 1 runs: coming back shows the back-to-game advert";
  Tap("btnAdClose");
  Home();
  EXPECT_TRUE(Level()["isOver"]);
  EXPECT_EQ(Dump("ui")["ui"]["scene"], "welcome");
  FocusAwayAndBack();
  EXPECT_TRUE(Advert().is_null()) << "no level runs in the lobby";
}

TEST_F(LeaveLevel, HomeWhileTheRevivesSparkFliesLandsNoMovesOnTheLevelLeft) {
  WriteLevel(1, WithMoves(1));
  WriteSave("DAT_ITEM_INFO", {{"items", {{"0", 500}}}});
  Boot();
  StartLevel(1);
  ASSERT_EQ(BottomPath(3)["linked"].size(), 3u);
  Settle();
  ASSERT_TRUE(Dump("ui")["ui"]["panels"]["lastchance"]);
  Tap("m_btn_cost");
  Run(R"({"cmd":"wait","seconds":0.2})");  // the spark is on its way to the moves label
  Home();
  Run(R"({"cmd":"wait","seconds":2})");
  const Json level = Level();
  EXPECT_EQ(level["step"], 0) << "the five moves stay with the level that was left";
  EXPECT_TRUE(level["isOver"]);
}

}  // namespace
}  // namespace level_test
