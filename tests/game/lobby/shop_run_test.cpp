// The shop in the real game, tapped through the script runner: the lobby's "+" leads to
// the shop page, the booster windows send a player short of gold to the shop window, and
// what a purchase there changes, down to the start panel's booster counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/ui/text.hpp"
#include "game/automation/object_lookup.hpp"
#include "tests/game/level/game_run_fixture.hpp"

namespace {

using level_test::GameRunTest;

class ShopRunTest : public GameRunTest {
 protected:
  Json Windows() { return Dump("ui")["ui"]["windows"]; }
  Json Items() { return Dump("data")["data"]["items"]["items"]; }
  // Ids of the offers a shelf shows ("page" or "window"), top to bottom, and its "more".
  std::pair<std::vector<int>, bool> Shelf(const std::string& which) {
    const Json shelf = Dump("ui")["ui"]["shop"][which];
    std::vector<int> shown;
    for (const Json& offer : shelf["offers"])
      if (offer["shown"]) shown.push_back(offer["id"]);
    return {shown, shelf["more"].get<bool>()};
  }
  static std::string Label(const std::string& target) {
    std::vector<eng::Object*> found;
    FindActiveObjects(target, found);
    return found.empty() ? "<none>" : found.front()->getComponent<eng::Text>()->text();
  }
};

// The shop table's shelf: three offers by default (Sort 1-3), four more behind "more".
const std::vector<int> kDefault{11, 1, 2};
const std::vector<int> kAll{11, 1, 2, 3, 12, 13, 14};

TEST_F(ShopRunTest, ThePlusBesideTheGoldTurnsTheLobbyToTheShopPage) {
  Boot();
  Tap("btnMore", false);  // the shop page is not in view yet
  Tap("btnAdd");
  Run(R"({"cmd":"wait","seconds":1})");
  EXPECT_EQ(Shelf("page"), std::make_pair(kDefault, true));
  Tap("btnMore");
  EXPECT_EQ(Shelf("page"), std::make_pair(kAll, false));
  Tap("ShopItem_1/btnBuy");  // the Gold Pouch: 500 gold, granted when taken
  EXPECT_EQ(Items()["0"], 500);
  EXPECT_EQ(Label("Top/Gold/Count"), "500");
}

TEST_F(ShopRunTest, TheBoosterWindowSendsAPlayerShortOfGoldToTheShopWindow) {
  WriteLevel(1, {});
  Boot();
  StartLevel(1);
  Tap("Goods1");  // no hammer left: its purchase window
  ASSERT_EQ(Windows(), Json::array({"helpprop"}));
  Tap("m_btnBuy");  // 150 gold, and there is none
  EXPECT_EQ(Windows(), Json::array({"helpprop", "shopdialog"}));
  EXPECT_EQ(Items()["0"], 0);
  EXPECT_EQ(Shelf("window"), std::make_pair(kDefault, true));
  Tap("ShopItem_11/btnBuy");  // the Starter Bundle: 1500 gold, 2 hammers, 2 row rockets
  const Json items = Items();
  EXPECT_EQ(items["0"], 1500);
  EXPECT_EQ(items["1"], 2);
  EXPECT_EQ(items["5"], 2);
  EXPECT_EQ(Windows(), Json::array({"helpprop", "shopdialog"})) << "the shelf stays open after a purchase";
  Run(R"({"cmd":"key","key":"back"})");
  EXPECT_EQ(Windows(), Json::array({"helpprop"}));
  Tap("m_btnBuy");
  EXPECT_EQ(Windows(), Json::array());
  EXPECT_EQ(Items()["0"], 1350);
  EXPECT_EQ(Items()["1"], 5);
}

// What the shop window over a level sells shows at once under it: the level's booster
// counts, and the booster window's price turning affordable.
TEST_F(ShopRunTest, APurchaseInTheShopWindowShowsOnTheLevelAtOnce) {
  WriteLevel(1, {});
  Boot();
  StartLevel(1);
  // The booster window's price: red while the gold held is short of it.
  auto priceRed = [] {
    std::vector<eng::Object*> found;
    FindActiveObjects("m_btnBuy/Price", found);
    EXPECT_FALSE(found.empty()) << "the booster window shows";
    return !found.empty() && found.front()->getComponent<eng::Text>()->color.b < 0.5f;
  };
  Tap("Goods1");
  EXPECT_TRUE(priceRed()) << "150 gold, none held";
  Tap("m_btnBuy");  // short of gold: the shop window
  ASSERT_EQ(Windows(), Json::array({"helpprop", "shopdialog"}));
  Tap("ShopItem_11/btnBuy");  // the Starter Bundle: 1500 gold, 2 hammers, 2 row rockets
  EXPECT_EQ(Label("Bottom/Goods1/Badge/Count"), "2");
  std::vector<eng::Object*> plus;
  FindActiveObjects("Bottom/Goods1/Plus", plus);
  EXPECT_TRUE(plus.empty()) << "no empty marker over a held booster";
  Run(R"({"cmd":"key","key":"back"})");
  ASSERT_EQ(Windows(), Json::array({"helpprop"}));
  EXPECT_FALSE(priceRed()) << "affordable now, in the same window";
  Tap("m_btnClose");
  EXPECT_EQ(Windows(), Json::array());
  Tap("Goods1");
  EXPECT_EQ(Windows(), Json::array()) << "a held hammer arms instead of offering its pack";
}

TEST_F(ShopRunTest, TheShopWindowClosesByItsButtonOrATapBesideIt) {
  WriteLevel(1, {});
  Boot();
  StartLevel(1);
  for (const char* close : {"button", "mask"}) {
    Tap("Goods2");
    Tap("m_btnBuy");
    ASSERT_EQ(Windows(), Json::array({"helpprop", "shopdialog"})) << close;
    Run(R"({"cmd":"wait","seconds":0.3})");  // the window's pop-in moves its corner button
    if (std::string(close) == "button") Tap("ShopDialog/Panel/btnClose");
    else Run(R"({"cmd":"pointer","event":"click","at":[0,860]})");  // above the panel
    EXPECT_EQ(Windows(), Json::array({"helpprop"})) << close;
    Tap("m_btnClose");
  }
}

TEST_F(ShopRunTest, ABoosterBoughtFromTheStartPanelShowsItsNewCount) {
  WriteSave("DAT_ITEM_INFO", {{"items", {{"0", 125}}}});
  Boot();
  Tap("btnStartGame");
  ASSERT_EQ(Label("ItemProp_5/Count"), "0");
  Tap("ItemProp_5");
  ASSERT_EQ(Windows(), Json::array({"wndstart", "helpprop"}));
  Tap("m_btnBuy");  // shop row 25: three row rockets for 125 gold
  EXPECT_EQ(Windows(), Json::array({"wndstart"}));
  EXPECT_EQ(Items()["0"], 0);
  EXPECT_EQ(Items()["5"], 3);
  EXPECT_EQ(Label("ItemProp_5/Count"), "3");
}

}  // namespace
