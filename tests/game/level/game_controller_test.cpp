// The level controller on its bus: moves, goals, win, last chance, revive, stars,
// restart, progress, boosters and analytics properties.
#include <gtest/gtest.h>

#include "eng/core/log.hpp"
#include "game/board/board_links.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/item_manager.hpp"
#include "game/services/analytics.hpp"
#include "level_fixture.hpp"

namespace level_test {
namespace {

// The events take effect before NotifyEvent returns, so the tests read the controller's state
// right after raising one. Only the revive's moves need frames stepped.
GameController& GC() { return GameController::instance(); }
void Raise(int id) { GameEvents().NotifyEvent(id); }
void Gather(const std::string& key, int n) { GameEvents().NotifyEvent(ManagerEventID::GC_GatherGoalItem, key, n); }
void Score(unsigned points) { GameEvents().NotifyEvent(ManagerEventID::GC_AddScore, points); }
void Start(int level) { GameEvents().NotifyEvent(ManagerEventID::GC_StartGame, level); }

// Keeps each tracked event, in order, in the fixture's own vector. The pointer is not owned: the
// vector must live as long as events can still be tracked here.
struct Recorded : Analytics {
  std::vector<std::pair<std::string, AnalyticsProps>>* out;
  explicit Recorded(std::vector<std::pair<std::string, AnalyticsProps>>* o) : out(o) {}
  void TrackEvent(const std::string& name, const AnalyticsProps& props) override { out->emplace_back(name, props); }
};

class ControllerTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    SetAnalytics(std::make_unique<Recorded>(&sent));
    Listen();
  }
  // The file is written first because starting the level reads it at once. A level the controller
  // starts by itself, as after GC_NextLevel, needs its own WriteLevel beforehand.
  void StartLevel(int level, const LevelSetup& setup) {
    WriteLevel(level, setup);
    Start(level);
  }
  std::vector<std::pair<std::string, AnalyticsProps>> sent;
};

TEST_F(ControllerTest, StartLoadsTheLevelAndCountsItsGoals) {
  // A goal is category, tile type and count, and its key joins the first two: {2, 0, 4} becomes
  // "2_0" with 4 left. TargetNum sums the counts, 10 + 4 = 14.
  StartLevel(3, {.moves = 12, .goals = {{1, 3, 10}, {2, 0, 4}}});
  EXPECT_FALSE(GC().IsOver());
  EXPECT_EQ(GC().Level, 3);
  EXPECT_EQ(GC().Step, 12);
  EXPECT_EQ(GC().data.TargetNum, 14);
  EXPECT_EQ(GC().data.MoveCount, 12);
  EXPECT_EQ(GC().GoalLeft("2_0"), 4);
  EXPECT_EQ(DataManager::instance().levelInfo.QueryLevelMapId(3), 3);
  EXPECT_EQ(DataManager::instance().levelInfo.EnterLevel(), 3);
  ASSERT_FALSE(log.limits.empty());
  EXPECT_EQ(log.limits.back(), "12");
}

TEST_F(ControllerTest, AStoredMapWithoutALevelFileIsChosenAgainAndStored) {
  LevelInfo& levels = DataManager::instance().levelInfo;
  levels.UpdateInfo(3, 9001, 2);  // saved when the level set was larger
  // The capture has to exist before the start, since the warning is logged while the level loads.
  eng::log::LogCapture messages;
  StartLevel(3, {.moves = 12});
  EXPECT_FALSE(GC().IsOver());
  EXPECT_EQ(GC().MapId(), 3);
  ASSERT_FALSE(log.limits.empty());
  EXPECT_EQ(log.limits.back(), "12") << "the level file was read";
  EXPECT_EQ(levels.QueryLevelMapId(3), 3);
  EXPECT_EQ(levels.QueryLevelStarInfo(3), 2) << "the level's stars stay";
  EXPECT_TRUE(messages.contains(eng::log::Level::Warning, "level 3: stored map 9001 has no level file; now played on map 3"));
}

// Both endings are possible here: StepIn takes the moves from 1 to 0 while the goal is already
// met. The win must take precedence, with neither a last chance nor a loss beside it.
TEST_F(ControllerTest, TheMoveThatSpendsTheLastMoveAndMeetsTheLastGoalWins) {
  StartLevel(1, {.moves = 1, .goals = {{1, 3, 5}}});
  Gather("1_3", 5);  // the board reports goals before the move's StepIn
  Raise(ManagerEventID::GC_StepIn);
  EXPECT_EQ(log.Count("ShowWinPanel"), 1);
  EXPECT_EQ(log.Count("ShowLastChance"), 0);
  EXPECT_EQ(log.Count("ShowLosePanel"), 0);
  EXPECT_EQ(GC().Step, 0);
  EXPECT_TRUE(GC().IsOver());
}

TEST_F(ControllerTest, OverCollectingClipsTheCountButCountsEveryItemAndWinsOnce) {
  StartLevel(1, {.goals = {{1, 3, 3}, {1, 4, 2}}});
  // Gathering 5 against a goal of 3 leaves 0, not -2, yet NowTargetNum takes all 5. A met goal
  // then adds nothing more, so the next gather leaves it at 5. The win waits for the second goal,
  // and repeating that gather must not raise it again.
  Gather("1_3", 5);
  EXPECT_EQ(GC().GoalLeft("1_3"), 0);
  EXPECT_EQ(GC().data.NowTargetNum, 5);
  Gather("1_3", 1);  // already met: no count, still refreshed, no win yet
  EXPECT_EQ(GC().data.NowTargetNum, 5);
  Gather("9_9", 4);  // not a goal of this level
  EXPECT_EQ(log.Count("ShowWinPanel"), 0);
  Gather("1_4", 2);
  Gather("1_4", 2);
  EXPECT_EQ(log.Count("ShowWinPanel"), 1);
}

TEST_F(ControllerTest, LastChanceOnceThenTheLoseScreen) {
  StartLevel(1, {.moves = 1});
  Raise(ManagerEventID::GC_StepIn);
  EXPECT_EQ(log.Count("ShowLastChance"), 1);
  // False while the attempt's revive is still unused; the same call gives true at the end, after
  // one has been used.
  EXPECT_FALSE(GC().IsCanRevive());
  SetGold(100);
  GameEvents().NotifyEvent(ManagerEventID::GC_Revival, true);
  Raise(ManagerEventID::GC_RevivalStep);
  // Forty frames are more than the revive needs: its five moves arrive at frames 0, 6, 12, 18 and
  // 24.
  Step(40);
  EXPECT_EQ(GC().Step, 5);
  // The five revived moves run out again. With the revive used, this second time goes straight to
  // the lose panel, so the last chance count stays at 1.
  for (int i = 0; i < 5; ++i) Raise(ManagerEventID::GC_StepIn);
  EXPECT_EQ(log.Count("ShowLastChance"), 1);
  EXPECT_EQ(log.Count("ShowLosePanel"), 1);
  EXPECT_TRUE(GC().IsCanRevive());
  EXPECT_EQ(DataManager::instance().levelInfo.QueryLevelMapId(1), 1);
}

TEST_F(ControllerTest, ReviveAddsMovesOneByOneEveryTenthOfASecond) {
  StartLevel(1, {.moves = 1});
  Raise(ManagerEventID::GC_StepIn);
  GameEvents().NotifyEvent(ManagerEventID::GC_Revival, false);
  // Drops the labels from the start and the spent move, so the list below holds just the revive's
  // own refreshes, one for each move.
  log.limits.clear();
  Raise(ManagerEventID::GC_RevivalStep);
  EXPECT_EQ(GC().Step, 1);  // the first move at once
  // Six frames are the tenth of a second between two moves. The 24 after them would have room for
  // four more, but the count stops at 5 after three.
  Step(6);
  EXPECT_EQ(GC().Step, 2);
  Step(24);
  EXPECT_EQ(GC().Step, 5);
  EXPECT_EQ(log.limits, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

// The moves come with the revive granted to this attempt, once: a revive step during play,
// or a second one for the same revive, adds none.
TEST_F(ControllerTest, RevivalStepsAddMovesOnlyForTheGrantedReviveAndOnce) {
  StartLevel(1, {.moves = 3});
  Raise(ManagerEventID::GC_RevivalStep);
  Step(60);
  EXPECT_EQ(GC().Step, 3) << "no revive granted";
  Raise(ManagerEventID::GC_StepIn);
  Raise(ManagerEventID::GC_StepIn);
  Raise(ManagerEventID::GC_StepIn);
  GameEvents().NotifyEvent(ManagerEventID::GC_Revival, false);
  // The first move comes at once and two more within 12 frames, making 3. The revive step raised
  // then, halfway through, must neither restart the series nor add a second one: the total still
  // ends at 5, not 8.
  Raise(ManagerEventID::GC_RevivalStep);
  Step(12);
  Raise(ManagerEventID::GC_RevivalStep);
  Step(60);
  EXPECT_EQ(GC().Step, 5);
  Raise(ManagerEventID::GC_RevivalStep);
  Step(60);
  EXPECT_EQ(GC().Step, 5) << "the revive's moves are all in";
}

// One way to revive: the gold held, whether gold pays for it, and the gold left afterwards. With
// paid false the gold is not touched, even when it is below the price of 100.
struct ReviveCase {
  const char* name;
  int gold;
  bool paid;
  int goldAfter;
};

class ReviveTest : public ControllerTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveTest, GoldIsTakenOnlyWhenPaidAndMovesResume) {
  const ReviveCase& c = GetParam();
  StartLevel(1, {.moves = 1});
  SetGold(c.gold);
  Raise(ManagerEventID::GC_StepIn);
  GameEvents().NotifyEvent(ManagerEventID::GC_Revival, c.paid);
  EXPECT_EQ(Gold(), c.goldAfter);
  EXPECT_EQ(GC().data.ReviveNum, 1);
  // The attempt is open again as soon as the revive is granted, before a GC_RevivalStep has
  // brought any moves.
  EXPECT_FALSE(GC().IsOver());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Revive, ReviveTest,
                         ::testing::Values(ReviveCase{"ExactCostLeavesNothing", 100, true, 0},
                                           ReviveCase{"AdvertKeepsGold", 37, false, 37}),
                         [](const auto& info) { return std::string(info.param.name); });

// 500 gold would cover the price, so the unchanged purse shows that the revive is refused because
// the attempt is still running, not for lack of gold.
TEST_F(ControllerTest, ARevivalDuringPlayAddsNothing) {
  StartLevel(1, {.moves = 4});
  SetGold(500);
  GameEvents().NotifyEvent(ManagerEventID::GC_Revival, true);
  EXPECT_EQ(Gold(), 500);
  EXPECT_EQ(GC().data.ReviveNum, 0);
}

struct StarCase {
  std::vector<unsigned> thresholds;
  unsigned score;
  int stars;
};

class StarTest : public ControllerTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarTest, StarsFromThresholds) {
  StartLevel(1, {.stars = GetParam().thresholds});
  Score(GetParam().score);
  EXPECT_EQ(GC().Star, GetParam().stars);
}

// A threshold counts as reached at equality: 1999 gives one star, 2000 gives two. Sorted, the
// mixed list puts 1500 between 1000 and 2000, hence one star. A single threshold is all or
// nothing: 499 gives none and 500 gives three.
INSTANTIATE_TEST_SUITE_P(Stars, StarTest,
                         ::testing::Values(StarCase{{1000, 2000, 3000}, 999, 0}, StarCase{{1000, 2000, 3000}, 1999, 1},
                                           StarCase{{1000, 2000, 3000}, 2000, 2}, StarCase{{1000, 2000, 3000}, 3000, 3},
                                           StarCase{{3000, 1000, 2000}, 1500, 1},  // thresholds sorted on load
                                           StarCase{{500}, 499, 0}, StarCase{{500}, 500, 3}));

// Each score event adds to the total, 1500 + 600 = 2100, and the stars are judged on that sum; 600
// alone would not show two.
TEST_F(ControllerTest, ScoresAddUpAndStarsNeverFall) {
  StartLevel(1, {});
  Score(1500);
  Score(600);
  EXPECT_EQ(GC().Score, 2100u);
  EXPECT_EQ(GC().Star, 2);
}

TEST_F(ControllerTest, RestartStoresStarsFirstAndStartsAFreshAttempt) {
  StartLevel(4, {.moves = 8});
  Score(2500);
  Raise(ManagerEventID::GC_StepIn);
  // Set by hand so that the restart has a booster count to clear.
  GC().data.UseProp1 = 2;
  Raise(ManagerEventID::GC_RestartGame);
  // The stars come from the attempt being left, so they must be stored before its score goes back
  // to 0.
  EXPECT_EQ(DataManager::instance().levelInfo.QueryLevelStarInfo(4), 2);
  EXPECT_EQ(log.Count("TM_ClearTileMap"), 1);
  EXPECT_EQ(GC().Score, 0u);
  EXPECT_EQ(GC().Step, 8);
  EXPECT_EQ(GC().data.UseProp1, 0);
  ASSERT_GE(sent.size(), 1u);
  const auto retry = std::find_if(sent.begin(), sent.end(), [](const auto& e) { return e.first == "Level_Retry"; });
  ASSERT_NE(retry, sent.end());
  // Properties are read by position, so their order matters as well as their names. std::get
  // throws if the value is held as another type than the 64-bit integer.
  EXPECT_EQ(retry->second[0].key, "Level_ID");
  EXPECT_EQ(std::get<std::int64_t>(retry->second[0].value), 4);
  EXPECT_EQ(retry->second.size(), 19u);
  EXPECT_EQ(retry->second.back().key, "ReviveNum");
}

TEST_F(ControllerTest, NextLevelAdvancesProgressOnceAndStartsIt) {
  DataManager::instance().levelInfo.Level(12);
  // Level 13 is started by the controller, not by StartLevel, so its file must be there before
  // GC_NextLevel.
  WriteLevel(13, {.moves = 9});
  StartLevel(12, {.stars = {100, 200, 300}});
  Score(300);
  Gather("1_3", 10);
  Raise(ManagerEventID::GC_UpdatePassLevel);  // the win screen's button ...
  Raise(ManagerEventID::GC_NextLevel);        // ... then the next level: no second advance
  EXPECT_EQ(DataManager::instance().levelInfo.Level(), 13);
  EXPECT_EQ(DataManager::instance().levelInfo.QueryLevelStarInfo(12), 3);
  EXPECT_EQ(GC().Level, 13);
  EXPECT_EQ(GC().Step, 9);
  EXPECT_FALSE(GC().IsOver());
}

// Passing level 10 with progress at 12 must not pull the progress back to 11.
TEST_F(ControllerTest, PassingAnEarlierLevelKeepsTheCurrentLevel) {
  DataManager::instance().levelInfo.Level(12);
  StartLevel(10, {});
  Raise(ManagerEventID::GC_UpdatePassLevel);
  EXPECT_EQ(DataManager::instance().levelInfo.Level(), 12);
}

TEST_F(ControllerTest, SpecialTilesMadeAreCountedByKind) {
  StartLevel(1, {});
  // Kind 1 counts as a row and kind 2, made twice, as a column; kinds 3 and 7 both count as bombs.
  for (int skill : {1, 2, 2, 3, 7}) GC().UserCreateSkill(skill);
  EXPECT_EQ(GC().data.MakeRow, 1);
  EXPECT_EQ(GC().data.MakeColumn, 2);
  EXPECT_EQ(GC().data.MakeBomb, 2);
}

TEST_F(ControllerTest, BoardLinksReadTheControllerState) {
  StartLevel(6, {});
  EXPECT_FALSE(boardLinks().LevelOver());
  EXPECT_EQ(boardLinks().Level(), 6);
}

// ---- boosters ----

class BoosterTest : public ControllerTest {
 protected:
  // Two of each booster let a test tell a use, which leaves 1, from a mere arming, which leaves 2.
  void SetUp() override {
    ControllerTest::SetUp();
    StartLevel(1, {});
    for (const char* id : {"1", "2", "3", "4"}) DataManager::instance().itemInfo.FixItem(id, 2);
  }
  void Try(const std::string& id) { GameEvents().NotifyEvent(ManagerEventID::GC_TryUseItem, id); }
  int Count(const std::string& id) { return ItemManager::instance().GetItemNum(id); }
};

// Arming makes the tiles tappable and takes nothing from the stock. The second tap undoes all of
// it: skill and item are cleared, the mask is hidden and the tiles stop taking taps.
TEST_F(BoosterTest, TappingAnArmedBoosterAgainDisarmsItWithoutUsingIt) {
  Try("2");
  EXPECT_EQ(GC().TryUseItemSkill, ItemSkill::DeleteSameColor);
  EXPECT_EQ(log.names.back(), "TilesTappable");
  Try("2");
  EXPECT_EQ(GC().TryUseItemSkill, ItemSkill::None);
  EXPECT_EQ(GC().TryUseThisItem, "");
  EXPECT_EQ(Count("2"), 2);
  EXPECT_EQ(log.Count("HideItemMask"), 1);
  EXPECT_EQ(log.names.back(), "TilesNotTappable");
}

// The reshuffle needs no target tile, so arming, effect, payment and disarming all happen within
// one Try, with no GC_ItemUsed raised by the test.
TEST_F(BoosterTest, TheReshuffleIsUsedTheMomentItIsArmed) {
  Try("4");
  EXPECT_EQ(log.Count("TM_RefreshAllTile"), 1);
  EXPECT_EQ(Count("4"), 1);
  EXPECT_EQ(GC().TryUseItemSkill, ItemSkill::None);
  EXPECT_EQ(log.Count("RefreshItemCount"), 1);
}

TEST_F(BoosterTest, UsingAnArmedBoosterTakesOneAndDisarms) {
  Try("1");
  EXPECT_EQ(GC().TryUseItemSkill, ItemSkill::DeleteOneTile);
  // Stands for the board reporting that the armed booster was applied; the stock drops from 2 to 1
  // here, not at arming.
  Raise(ManagerEventID::GC_ItemUsed);
  EXPECT_EQ(Count("1"), 1);
  EXPECT_EQ(GC().TryUseItemSkill, ItemSkill::None);
  const auto reduce = std::find_if(sent.begin(), sent.end(), [](const auto& e) { return e.first == "Package_Reduce"; });
  ASSERT_NE(reduce, sent.end());
  EXPECT_EQ(std::get<std::string>(reduce->second[0].value), "Level");
  EXPECT_EQ(std::get<std::int64_t>(reduce->second[1].value), 1);  // Prop1Num
}

TEST_F(BoosterTest, CancellingThroughTheMaskKeepsTheBooster) {
  Try("3");
  Raise(ManagerEventID::GC_CancelUseItem);
  EXPECT_EQ(Count("3"), 2);
  EXPECT_EQ(GC().TryUseThisItem, "");
}

// A second booster replaces the armed one directly, without disarming first. An unknown or empty
// id leaves the armed booster as it is.
TEST_F(BoosterTest, ArmingSwitchesFromOneBoosterToAnother) {
  Try("1");
  Try("3");
  EXPECT_EQ(GC().TryUseThisItem, "3");
  EXPECT_EQ(GC().TryUseItemSkill, ItemSkill::RefreshOneTileSubType);
  Try("99");  // not in the table: ignored
  Try("");
  EXPECT_EQ(GC().TryUseThisItem, "3");
}

}  // namespace
}  // namespace level_test
