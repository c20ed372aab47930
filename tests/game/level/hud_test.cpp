// The in-game screen on the real template: the score count-up, goal flights, the
// pre-level boosters after the goal preview, and boosters armed, cancelled and used
// through their buttons (and the honey rule of a tapped tile).
#include <gtest/gtest.h>

#include "eng/core/object.hpp"
#include "eng/ui/image.hpp"
#include "game/board/board_links.hpp"
#include "game/board/movable_tile.hpp"
#include "game/core/event_ids.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/buy_item.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/help_prop.hpp"
#include "game/config/config_manager.hpp"
#include "game/level/item_goods.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/lose_settlement.hpp"
#include "game/level/shop_manager.hpp"
#include "game/level/win_settlement.hpp"
#include "game/level/level_activity.hpp"
#include "game/level/level_links.hpp"
#include "game/presentation/tween_ui.hpp"
#include "game/ui/ui_manager.hpp"
#include "hud_fixture.hpp"

namespace level_test {
namespace {

GameController& GC() { return GameController::instance(); }
void Ui(int id) { UIManager::instance().UIevents.NotifyEvent(id); }
// Invokes the button's click handler directly, with no pointer input or hit test involved.
void Press(Item_Goods& b) { b.m_btn.get()->onClick.invoke(); }
int Count(const std::string& id) { return ItemManager::instance().GetItemNum(id); }

// ---- score count-up ----

TEST_F(HudTest, ASecondScoreStopsTheCountUpAndCountsOnFromWhatIsShown) {
  StartHudLevel({});
  GamePad& pad = Pad();
  pad.RefreshScore(100);
  Step(30);
  // At one point a frame, 30 frames should show about 30. The exact value is read back rather than
  // assumed, and the bounds of 20 and 40 leave room for a late or early first tick.
  const std::uint32_t shown = pad.m_preScore;
  ASSERT_GT(shown, 20u);
  ASSERT_LT(shown, 40u);
  pad.RefreshScore(150);
  // RefreshScore may add a point at once, so both values are accepted and the remaining steps are
  // derived from the one found. With 31 shown, 118 frames reach 149 and one more reaches 150.
  const std::uint32_t from = pad.m_preScore;
  EXPECT_TRUE(from == shown || from == shown + 1) << "the new count goes on from " << shown << ", not from 0: " << from;
  Step(static_cast<int>(149 - from));
  EXPECT_EQ(pad.m_preScore, 149u) << "one point a frame";
  EXPECT_TRUE(pad.ScoreCounting());
  Step(1);
  EXPECT_EQ(pad.m_preScore, 150u);
  EXPECT_EQ(Label("Top/Score/Value"), "150");
  Step(5);
  EXPECT_EQ(pad.m_preScore, 150u) << "the count stops at the score";
  EXPECT_FALSE(pad.ScoreCounting());
}

TEST_F(HudTest, AScoreOfZeroResetsTheNumberAtOnce) {
  StartHudLevel({});
  Pad().RefreshScore(40);
  Step(10);
  // No frame is stepped between this call and the checks, so the number, the label and the running
  // count must all be reset inside RefreshScore itself.
  Pad().RefreshScore(0);
  EXPECT_EQ(Pad().m_preScore, 0u);
  EXPECT_EQ(Label("Top/Score/Value"), "0");
  EXPECT_FALSE(Pad().ScoreCounting());
}

// ---- goal flights ----

struct FlightCase {
  const char* name;
  int category, tileType;
  bool levelOver;
  // The expected outcome: whether the tween request starts a flight.
  bool flies;
};

class GoalFlight : public HudTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(GoalFlight, FliesOnlyToAMatchingCounterDuringPlay) {
  const FlightCase& c = GetParam();
  // Each goal is category, tile type and amount, so there are counters for 1_3 and 1_1 and none
  // for any other pair.
  StartHudLevel({.goals = {{1, 3, 10}, {1, 1, 5}}});
  Step(150);  // the preview's own flights have landed
  ASSERT_FALSE(LevelFlightsBusy());
  // Set after the preview has finished, so that the level starts normally and the flag affects
  // just the request below.
  GC().IsOver(c.levelOver);
  Dat_TileTweenParam p;
  p.tweenType = TweenType::GAME2GOAL;
  p.category = c.category;
  p.tileType = c.tileType;
  p.duration = 0.4f;
  UIManager::instance().UIevents.NotifyEvent(UIEventID::PlayUITween, p);
  const TweenUI* layer = Pad().m_tweenUI.get();
  ASSERT_NE(layer, nullptr);
  // Checked before any frame passes: an accepted request is in the list, and reported as busy, as
  // soon as the event returns.
  EXPECT_EQ(layer->m_TweenList.size(), c.flies ? 1u : 0u);
  EXPECT_EQ(LevelFlightsBusy(), c.flies);
  // Collects the sprites of active children named "fly tile". Inactive ones are skipped, so a
  // picture that is merely hidden does not count as flying.
  std::vector<std::string> flying;
  for (std::size_t i = 0; i < layer->object()->childCount(); ++i)
    if (const eng::Object* o = layer->object()->child(i); o->name() == "fly tile" && o->activeSelf())
      flying.push_back(o->getComponent<eng::Image>()->sprite());
  EXPECT_EQ(flying, c.flies ? std::vector<std::string>{"common/tile_" + std::to_string(c.tileType)}
                            : std::vector<std::string>{})
      << "the tile's own picture flies";
  // 60 frames are one second, well past the 0.4 s (24 frames) the flight was given.
  Step(60);
  EXPECT_FALSE(LevelFlightsBusy()) << "a flight ends";
}

// Each refused case differs from an accepted one in a single respect: type 2 has no counter in
// category 1, type 3 has one but not in category 2, and 1_3 does have a counter, so there the
// level being over is what stops the flight.
INSTANTIATE_TEST_SUITE_P(Cases, GoalFlight,
                         ::testing::Values(FlightCase{"counter", 1, 1, false, true},
                                           FlightCase{"noCounterForTheColour", 1, 2, false, false},
                                           FlightCase{"noCounterForTheCategory", 2, 3, false, false},
                                           FlightCase{"levelOver", 1, 3, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- pre-level boosters ----

TEST_F(HudTest, PreLevelBoostersLandWhenThePreviewHasFlownItsGoals) {
  std::vector<int> placed;
  // Stands in for the board and records the order of the calls. It refers to the local vector, so
  // it must not be called after this test body has ended.
  levelLinks().createSkillTile = [&](int buffId) { placed.push_back(buffId); };
  for (const char* id : {"5", "6", "7"}) DataManager::instance().itemInfo.FixItem(id, 1);
  // The selection has to be in place before the level starts. Its order is deliberately not
  // ascending: items 7 and 5 must arrive as specials 3 and 1, which shows that the order of
  // selection is kept and not sorted.
  ItemManager::instance().HelpID() = {"7", "5"};
  StartHudLevel({});
  EXPECT_TRUE(LevelSequencesBusy()) << "the goal preview runs";
  Step(96);  // 1.6 s: the goals are flying
  EXPECT_TRUE(placed.empty());
  // The stock is still whole here: a selected booster is paid for when it lands, not when the
  // level starts.
  EXPECT_EQ(Count("7"), 1);
  Step(12);  // 1.8 s
  EXPECT_EQ(placed, (std::vector<int>{3, 1})) << "one special each, in selection order";
  EXPECT_EQ(GC().data.UseBoosters1, 1);
  EXPECT_EQ(GC().data.UseBoosters2, 0);
  EXPECT_EQ(GC().data.UseBoosters3, 1);
  EXPECT_EQ(Count("5"), 0);
  EXPECT_EQ(Count("6"), 1) << "not selected, not taken";
  EXPECT_EQ(Count("7"), 0);
  EXPECT_TRUE(ItemManager::instance().HelpID().empty());
  Step(20);
  EXPECT_FALSE(LevelSequencesBusy()) << "the preview has faded and hidden";
  EXPECT_FALSE(pad->find("Preview")->activeSelf());
}

// ---- boosters through the buttons ----

class HudBoosterTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // A stock of two lets the tests tell a use (one left) from a cancel (two left) without
    // reaching the empty state. It is set before the start so that the buttons find it when they
    // take their items.
    for (const char* id : {"1", "2", "3", "4"}) DataManager::instance().itemInfo.FixItem(id, 2);
    StartHudLevel({});
    Step(5);  // the buttons take their items 0.04 s after the start
  }
};

TEST_F(HudBoosterTest, PressingArmsAndPressingAgainCancelsWithoutUsing) {
  // Listening starts before the first press, because the event counts below are read from the log.
  Listen();
  Press(Booster(2));
  EXPECT_EQ(GC().TryUseThisItem, "2");
  EXPECT_EQ(GC().TryUseItemSkill, ItemSkill::DeleteSameColor);
  EXPECT_EQ(log.Count("TilesTappable"), 1);
  Press(Booster(2));
  EXPECT_EQ(GC().TryUseThisItem, "");
  EXPECT_EQ(log.Count("HideItemMask"), 1);
  EXPECT_EQ(Count("2"), 2);
  EXPECT_EQ(Label("Bottom/Goods2/Badge/Count"), "2");
}

TEST_F(HudBoosterTest, UsingTheArmedBoosterLowersItsButtonsCount) {
  Press(Booster(1));
  // The press only arms the booster. This event, raised here in place of a tap on a tile, is what
  // takes one from the stock, updates the button and its label, and disarms it.
  GameEvents().NotifyEvent(ManagerEventID::GC_ItemUsed);
  EXPECT_EQ(Count("1"), 1);
  EXPECT_EQ(Booster(1).count, 1);
  EXPECT_EQ(Label("Bottom/Goods1/Badge/Count"), "1");
  EXPECT_EQ(GC().TryUseThisItem, "");
}

TEST_F(HudBoosterTest, TheReshuffleButtonIsUsedAtOnce) {
  Press(Booster(4));
  // No GC_ItemUsed is raised by the test: the press alone has to take the item from two to one and
  // leave nothing armed.
  EXPECT_EQ(Count("4"), 1);
  EXPECT_EQ(Booster(4).count, 1);
  EXPECT_EQ(GC().TryUseThisItem, "");
}

TEST_F(HudBoosterTest, PressesAreIgnoredOnceTheLevelIsOver) {
  GC().IsOver(true);
  Press(Booster(2));
  EXPECT_EQ(GC().TryUseThisItem, "");
}

TEST_F(HudBoosterTest, AButtonWithNoneLeftDoesNotArm) {
  DataManager::instance().itemInfo.FixItem("3", 0);
  // The buttons took their counts during SetUp, so after the stock is changed behind them this
  // event is sent before the markers are checked.
  Ui(UIEventID::RefreshItemCount);
  EXPECT_TRUE(pad->find("Bottom/Goods3/Plus")->activeSelf()) << "the empty marker";
  EXPECT_EQ(Label("Bottom/Goods3/Badge/Count"), "");
  Press(Booster(3));
  EXPECT_EQ(GC().TryUseThisItem, "") << "it opens the purchase window instead";
}

// Honey: the tile's tap handler keeps a colour booster armed on a honey cell; the
// controller only hears GC_ItemUsed when the tap counted.
struct HoneyCase {
  const char* name;
  const char* booster;
  bool honey;
  // The expected outcome: true if the tap spends the booster, false if it stays armed.
  bool used;
};

class HoneyTap : public HudBoosterTest, public ::testing::WithParamInterface<HoneyCase> {};

TEST_P(HoneyTap, ColourBoostersWaitOnHoneyTheHammerDoesNot) {
  const HoneyCase& c = GetParam();
  // Gives the same answer for every cell, so the tile's position does not matter to the result.
  boardLinks().isHoney = [&](CellPos) { return c.honey; };
  eng::Object* tileObject = eng::Object::create("3_4");
  MovAbleTile tile(TileType::MoveAble, 1, tileObject, {3, 4});
  // Turns the item id into a slot number, for example "2" into 2. This relies on one-digit ids and
  // on slot n holding item n.
  Press(Booster(c.booster[0] - '0'));
  tile.OnClick();
  // From a stock of two, a tap that counts leaves one and disarms. A tap that does not count
  // leaves two, with the same booster still armed for the next tile.
  EXPECT_EQ(Count(c.booster), c.used ? 1 : 2);
  EXPECT_EQ(GC().TryUseThisItem, c.used ? "" : c.booster);
}

// Boosters 2 and 3 run both on and off honey, so the honey answer is the sole difference between
// their paired cases.
INSTANTIATE_TEST_SUITE_P(Cases, HoneyTap,
                         ::testing::Values(HoneyCase{"colourClearOnHoney", "2", true, false},
                                           HoneyCase{"refreshOnHoney", "3", true, false},
                                           HoneyCase{"hammerOnHoney", "1", true, true},
                                           HoneyCase{"colourClearOffHoney", "2", false, true},
                                           HoneyCase{"refreshOffHoney", "3", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what settle waits for ----

TEST_F(HudTest, ARevivesMovesCountAsRunningUntilTheLastLands) {
  StartHudLevel({.moves = 1});
  Step(150);
  // The level has a single move, so this step uses it up and the last-chance panel must open
  // within the same call.
  GameEvents().NotifyEvent(ManagerEventID::GC_StepIn);
  ASSERT_TRUE(Pad().m_lastchance.get()->object()->activeSelf());
  SetGold(100);
  Pad().m_lastchance.get()->Revival();
  EXPECT_TRUE(LevelTimersBusy());
  // The cap of 600 frames, ten seconds, keeps a timer that never ends from hanging the run.
  int frames = 0;
  while (LevelTimersBusy() && frames < 600) Step(1), ++frames;
  EXPECT_EQ(GC().Step, 5) << "busy until all five moves are in, " << frames << " frames";
  EXPECT_GE(frames, 24) << "the five moves take at least 0.4 s";
}

TEST_F(HudTest, TheWinSequenceRunsUntilTheResultHasCounted) {
  StartHudLevel({.goals = {{1, 3, 2}}});
  Step(150);
  ASSERT_FALSE(LevelSequencesBusy());
  // The key is category and tile type. The goal asks for two and both arrive in one event, which
  // wins the level at once, so the win panel is expected to show without a frame in between.
  GameEvents().NotifyEvent(ManagerEventID::GC_GatherGoalItem, std::string("1_3"), 2);
  const WinSettlement* win = Pad().m_win.get();
  ASSERT_TRUE(win && win->IsShowing());
  int frames = 0;
  while (LevelSequencesBusy() && frames < 3600) Step(1), ++frames;
  EXPECT_TRUE(win->ResultDone());
  // 1.6 s, the banner 1.5 s, the result 2.5 s, 0.833 s, the count 0.3 s.
  EXPECT_GE(frames, 400) << frames;
  // The stages add up to 6.733 s, or 404 frames at 60 a second. The window from 400 to 420 leaves
  // a few frames for the hand-over from one stage to the next.
  EXPECT_LE(frames, 420) << frames;
}

// ---- purchases ----

struct BuyCase {
  const char* name;
  int gold;
  bool bought;
};

class DirectPurchase : public HudTest, public ::testing::WithParamInterface<BuyCase> {};

// Item "2" costs 90 gold.
TEST_P(DirectPurchase, OneItemForItsPriceOrATipAndTheOpenPanel) {
  const BuyCase& c = GetParam();
  StartHudLevel({});
  SetGold(c.gold);
  UIManager::instance().UIevents.NotifyEvent(UIEventID::BuyItem, std::string("2"));
  BuyItem* panel = Pad().m_buyItem.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->object()->activeSelf());
  EXPECT_EQ(Label("BuyItem/Panel/m_btnBuy/Cost"), "90");
  panel->Buy();
  // A purchase takes exactly the price, so 500 becomes 410 and 90 becomes 0, while a refused one
  // leaves the gold untouched.
  EXPECT_EQ(Gold(), c.bought ? c.gold - 90 : c.gold);
  EXPECT_EQ(Count("2"), c.bought ? 1 : 0);
  EXPECT_EQ(panel->object()->activeSelf(), !c.bought);
  // After a refusal the panel stays open and still remembers the item; a purchase clears it.
  EXPECT_EQ(panel->WannaBuy(), c.bought ? "" : "2");
}

// 90 and 89 sit on either side of the price, which pins down that having exactly enough is
// accepted.
INSTANTIATE_TEST_SUITE_P(Cases, DirectPurchase,
                         ::testing::Values(BuyCase{"exactPrice", 90, true}, BuyCase{"oneShort", 89, false},
                                           BuyCase{"plenty", 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, AnUnknownOrEmptyItemHidesThePurchasePanel) {
  StartHudLevel({});
  BuyItem* panel = Pad().m_buyItem.get();
  // Opening with a valid item first means that the hidden panel is the work of the second call and
  // not just its initial state.
  panel->TryBuyItem("2");
  panel->TryBuyItem("99");
  EXPECT_FALSE(panel->object()->activeSelf());
  panel->TryBuyItem("2");
  panel->TryBuyItem("");
  EXPECT_FALSE(panel->object()->activeSelf());
}

// The booster window's offers: shop row 21 sells drop 121 for 150 gold.
TEST_F(LevelTest, AShopOfferTakesItsGoldPriceAndGrantsItsDrop) {
  ShopManager& shop = ShopManager::instance();
  const TShop* offer = shop.GetShopCfg(21);
  ASSERT_NE(offer, nullptr);
  const TDrop* drop = ConfigManager::instance().Drop.find(offer->Content);
  ASSERT_TRUE(drop && !drop->Content.empty());
  // The granted item and its amount are read from the drop's first entry, so the checks follow the
  // configuration. The price is written out below as 149 and 150 gold.
  const std::string item = std::to_string(drop->Content.front().id);
  const int before = Count(item);
  int bought = 0, failed = 0;
  // Counts the outcomes over all purchases, so the later expectations are running totals. They are
  // read right after each call, which requires the callbacks to run before BuyShop returns.
  auto buy = [&](const TShop& row) { shop.BuyShop(row, [&] { ++bought; }, [&] { ++failed; }); };
  SetGold(149);
  buy(*offer);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Gold(), 149);
  EXPECT_EQ(Count(item), before);
  SetGold(150);
  buy(*offer);
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(Count(item), before + drop->Content.front().num);
  const TShop* money = shop.GetShopCfg(1);  // a real-money offer: granted when taken
  ASSERT_TRUE(money && money->PType == ShopManager::kPriceGranted);
  // The previous purchase left the gold at 0, so the balance afterwards is exactly what this drop
  // granted. Putting this offer earlier would break that comparison.
  buy(*money);
  EXPECT_EQ(bought, 2);
  EXPECT_EQ(Gold(), ConfigManager::instance().Drop.at(money->Content).Content.front().num);
}

}  // namespace
}  // namespace level_test
