// A revive played through the in-game screen: the last chance's pay button, the spark
// that carries the five moves to the moves label, and what the player may tap while it
// flies (pause, restart, home, a path on the board).
#include <gtest/gtest.h>

#include "eng/core/object.hpp"
#include "game/config/constant.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/lose_settlement.hpp"
#include "game/presentation/effect_manager.hpp"
#include "play_fixture.hpp"

namespace level_test {
namespace {

constexpr int kCost = 100;  // "revive_cost"
constexpr int kGold = 150;
constexpr const char* kThree = "[[0,0],[1,0],[2,0]]";
// One colour, so every path of neighbours links; a goal out of reach, so no path wins.
const LevelSetup kOneMove{.moves = 1, .goals = {{1, 0, 999}}, .colours = 1};

GameController& GC() { return GameController::instance(); }
bool Shown(const eng::Component* panel) { return panel && panel->object()->activeSelf(); }
bool LastChanceShown() { return Shown(GamePad::Instace()->m_lastchance.get()); }
bool LoseShown() { return Shown(GamePad::Instace()->m_lose.get()); }

class ReviveFlight : public PlayTest {
 protected:
  // Level 1 with one move, spent: the last chance is open.
  void OutOfMoves(int gold = kGold) {
    WriteLevel(1, kOneMove);
    SetGold(gold);
    Run(R"({"cmd":"start_level","level":1})");
    Settle();
    ASSERT_EQ(Path(kThree)["linked"].size(), 3u);
    Settle();
    ASSERT_TRUE(LastChanceShown());
    ASSERT_EQ(GC().Step, 0);
  }
  static int Sparks() { return EffectManager::instance().QueryEffectCount(Constant::BUFF_EFFECT_NAME); }
};

// ---- a new attempt started while the spark flies ----

struct LeaveCase {
  const char* name;
  std::vector<std::string> lines;  // what the player does 0.2 s after paying
};

class LeaveDuringFlight : public ReviveFlight, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveDuringFlight, TheNewAttemptGetsItsOwnMovesAndItsLastChance) {
  ASSERT_NO_FATAL_FAILURE(OutOfMoves());
  Tap("m_btn_cost");
  Wait(0.2);
  for (const std::string& line : GetParam().lines) Run(line);
  Wait(2);  // the spark lands long before this
  Settle();
  EXPECT_EQ(GC().Step, 1) << "the level's own move, nothing more";
  EXPECT_FALSE(GC().IsOver());
  EXPECT_TRUE(GC().IsCanRevive());
  EXPECT_EQ(GC().data.ReviveNum, 0);
  EXPECT_EQ(Gold(), kGold - kCost) << "the revive was paid once";

  ASSERT_EQ(Path(kThree)["linked"].size(), 3u);
  Settle();
  EXPECT_EQ(GC().Step, 0);
  EXPECT_TRUE(LastChanceShown()) << "the new attempt has its last chance";
  EXPECT_FALSE(LoseShown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveDuringFlight,
    ::testing::Values(LeaveCase{"Restart",
                                {R"({"cmd":"tap","target":"m_btnGamePause"})", R"({"cmd":"tap","target":"m_Restart"})"}},
                      LeaveCase{"HomeAndStartAgain",
                                {R"({"cmd":"tap","target":"m_btnGamePause"})", R"({"cmd":"tap","target":"m_GoHome"})",
                                 R"({"cmd":"start_level","level":1})"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Restart during the spark, spend the new attempt's move and revive again before the first
// spark lands: only the second revive's spark brings moves, when it lands.
TEST_F(ReviveFlight, ASecondRevivesMovesComeWithItsOwnSpark) {
  ASSERT_NO_FATAL_FAILURE(OutOfMoves(2 * kCost));
  Tap("m_btn_cost");
  Tap("m_btnGamePause");
  Tap("m_Restart");
  ASSERT_EQ(Path(kThree)["linked"].size(), 3u);
  for (int i = 0; i < 60 && !LastChanceShown(); ++i) Wait(1.0 / 60);
  ASSERT_TRUE(LastChanceShown());
  Tap("m_btn_cost");
  ASSERT_EQ(Sparks(), 2) << "the second revive must be paid while the first spark flies";
  for (int i = 0; i < 120 && Sparks() == 2; ++i) Wait(1.0 / 60);
  Wait(0.1);
  ASSERT_EQ(Sparks(), 1) << "the first spark has landed, the second not";
  EXPECT_EQ(GC().Step, 0) << "the first spark belongs to an attempt that has ended";
  Settle();
  EXPECT_EQ(GC().Step, 5);
  EXPECT_EQ(Gold(), 0) << "two revives paid";
}

// ---- the board while the moves are on their way ----

struct HeldCase {
  const char* name;
  double after;  // seconds after paying
};

class PathDuringRevive : public ReviveFlight, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(PathDuringRevive, IsNotTakenUntilAllFiveMovesAreIn) {
  ASSERT_NO_FATAL_FAILURE(OutOfMoves());
  Tap("m_btn_cost");
  Wait(GetParam().after);
  ASSERT_TRUE(GC().Reviving());
  EXPECT_EQ(Path("[[0,1],[1,1],[2,1]]")["linked"], nlohmann::json::array());
  Settle();
  EXPECT_EQ(GC().Step, 5);
  EXPECT_FALSE(GC().IsOver());
  EXPECT_FALSE(LoseShown());
  EXPECT_EQ(GC().data.NowMoveCount, 1);
  EXPECT_EQ(Gold(), kGold - kCost);

  EXPECT_EQ(Path(kThree)["linked"].size(), 3u) << "once they are in the board takes moves again";
  Settle();
  EXPECT_EQ(GC().Step, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathDuringRevive,
                         ::testing::Values(HeldCase{"SparkFlying", 0.2}, HeldCase{"MovesLanding", 1.05}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviveFlight, ABoosterWaitsForTheMovesToo) {
  DataManager::instance().itemInfo.FixItem("1", 1);  // the hammer
  ASSERT_NO_FATAL_FAILURE(OutOfMoves());
  Tap("m_btn_cost");
  Wait(0.2);
  Tap("Goods1");
  EXPECT_EQ(GC().TryUseThisItem, "") << "not armed while the spark flies";
  Settle();
  Tap("Goods1");
  EXPECT_EQ(GC().TryUseThisItem, "1") << "armed once the moves are in";
}

}  // namespace
}  // namespace level_test
