// Back (Escape) as a phone player presses it, through the runner's key command on the
// whole game: every window and panel it closes, the in-level pause it opens and answers,
// the end panels that take it as their own buttons, and the places it must leave alone.
#include <gtest/gtest.h>

#include <string>

#include "game/level/item_manager.hpp"
#include "tests/game/level/game_run_fixture.hpp"

namespace level_test {
namespace {

OneColourLevel Level(int moves, int goalCount = 40) {
  OneColourLevel level;
  level.moves = moves;
  level.goals = {{1, 0, goalCount}};
  return level;
}

class BackKeyTest : public GameRunTest {
 protected:
  void Back() { Run(R"({"cmd":"key","key":"back"})"); }
  Json Ui() { return Dump("ui")["ui"]; }
  Json Windows() { return Ui()["windows"]; }
  bool Lobby(const std::string& panel) { return Ui()["lobby"][panel].get<bool>(); }
  bool Panel(const std::string& panel) { return Ui()["panels"][panel].get<bool>(); }
  void Wait(double s) { Run(R"({"cmd":"wait","seconds":)" + std::to_string(s) + "}"); }
  void Click(float x, float y) {
    Run(R"({"cmd":"pointer","event":"click","at":[)" + std::to_string(x) + "," + std::to_string(y) + "]}");
  }
};

TEST_F(BackKeyTest, OnTheBareLobbyBackChangesNothing) {
  Boot();
  const Json before = Ui();
  Back();
  Back();
  EXPECT_EQ(Ui(), before);
  EXPECT_EQ(before["scene"], "welcome");
}

TEST_F(BackKeyTest, BackClosesTheLobbyPanelsAndWindowsTopFirst) {
  WriteSave("DAT_ITEM_INFO", {{"items", {{"5", 2}}}});
  Boot();
  Tap("btnLevelMap");
  ASSERT_TRUE(Lobby("levelmap"));
  Tap("Level_1_0");
  ASSERT_EQ(Windows(), Json::array({"wndstart"}));
  Tap("WndStart/Boosters/ItemProp_5");
  ASSERT_EQ(ItemManager::instance().HelpID().size(), 1u) << "the booster was picked";

  Back();  // the start panel goes first, as its close button would: the pick is dropped
  EXPECT_EQ(Windows(), Json::array());
  EXPECT_TRUE(ItemManager::instance().HelpID().empty());
  EXPECT_TRUE(Lobby("levelmap")) << "the map beneath stays";
  Back();
  EXPECT_FALSE(Lobby("levelmap"));
  EXPECT_EQ(Ui()["scene"], "welcome");

  Tap("btnSetting");
  ASSERT_TRUE(Lobby("settings"));
  Back();
  EXPECT_FALSE(Lobby("settings"));
}

TEST_F(BackKeyTest, ATapOutsideTheSettingsPanelClosesItAndATapOnItDoesNot) {
  Boot();
  Tap("btnSetting");
  ASSERT_TRUE(Lobby("settings"));
  Click(0, 60);  // on the panel, between its switches
  EXPECT_TRUE(Lobby("settings"));
  Click(0, -700);  // well below the panel
  EXPECT_FALSE(Lobby("settings"));
}

TEST_F(BackKeyTest, InALevelBackPausesContinuesAndClosesThePurchaseWindow) {
  WriteLevel(1, Level(5));
  Boot();
  StartLevel(1);
  Back();
  EXPECT_TRUE(Panel("pause"));
  Back();
  EXPECT_FALSE(Panel("pause")) << "Back on the pause panel continues";

  Tap("Bottom/Goods1");  // none owned: the purchase window opens
  ASSERT_EQ(Windows(), Json::array({"helpprop"}));
  Back();
  EXPECT_EQ(Windows(), Json::array());
  EXPECT_FALSE(Panel("pause")) << "the window took the key, not the level beneath";
}

TEST_F(BackKeyTest, TheLastChanceAndLosePanelsTakeBackAsTheirCloseButtons) {
  WriteLevel(1, Level(1));
  Boot();
  StartLevel(1);
  BottomPath(3);
  Settle();
  ASSERT_TRUE(Panel("lastchance"));
  Back();  // no thanks
  Settle();
  EXPECT_FALSE(Panel("lastchance"));
  ASSERT_TRUE(Panel("lose"));
  EXPECT_FALSE(Panel("pause"));
  Back();  // home
  Settle();
  EXPECT_FALSE(Panel("lose"));
  EXPECT_EQ(Ui()["scene"], "welcome");
}

TEST_F(BackKeyTest, TheWinPanelIgnoresBack) {
  WriteLevel(1, Level(5, 3));
  Boot();
  StartLevel(1);
  BottomPath(3);
  Settle();
  ASSERT_TRUE(Panel("win"));
  Back();
  Settle();
  EXPECT_TRUE(Panel("win"));
  EXPECT_FALSE(Panel("pause"));
}

}  // namespace
}  // namespace level_test
