// The shop shelves on the real lobby and shop window templates, with a small shop table:
// which offers show, what a tile shows, and what its buy button does when a finger taps
// it (pointer events through the layers' ray-casts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/layout_group.hpp"
#include "eng/ui/text.hpp"
#include "game/level/shop_manager.hpp"
#include "game/lobby/lobby_center.hpp"
#include "game/lobby/shop_items.hpp"
#include "game/lobby/shop_load_cpt.hpp"
#include "lobby_fixture.hpp"
#include "tests/game/support/shop_tables.hpp"

namespace lobbytest {
namespace {

using shoptest::Offer;

// Each test calls Stock first, then opens the lobby, and only then sets gold, taps and reads the
// result. The helpers look tiles up by object name in the live object tree, so they can only be
// used once the lobby is open. Purchases are checked through the item counts as well as through
// what the screen shows.
class ShopShelfTest : public LobbyTest {
 protected:
  // Returns void because the ASSERT macros can only leave a function that returns nothing.
  void Stock(const std::vector<Offer>& offers) {
    std::map<std::string, std::string> tables;
    // These five tables are the game's own files, so expected texts and pictures such as "Gold
    // Pouch" depend on them. Only Shop and Drop are made up from the offers of the test.
    for (const char* t : {"UIConfig", "Language", "Item", "Constant", "Audio"})
      tables[t] = ReadSource(std::string("assets/configs/") + t + ".json");
    tables["Shop"] = shoptest::ShopTable(offers);
    tables["Drop"] = shoptest::DropTable(offers);
    ASSERT_TRUE(LoadTables(tables));
    // The managers are initialised after LoadTables, when this test's offers are already in the
    // tables.
    ItemManager::instance().Init();
    ShopManager::instance().Init();
    for (const char* name : {"ShopDialog", "shopitm_top", "shopitem_big", "shopitem_small", "shopitem_more"}) {
      const std::string file = std::string("shop/") + name;
      const std::string text = ReadSource("assets/" + file + ".tpl.json");
      ASSERT_FALSE(text.empty()) << file;
      // The factory runs later, when a shelf or window is built, so it keeps its own copies of the
      // text and file name. References would point at locals that end with each turn of the loop.
      assets.templates[name] = [text, file](eng::Object* parent) {
        return eng::instantiateText(text, parent, file + ".tpl.json");
      };
    }
  }
  // The lobby turned to its shop page by the gold counter's "+".
  void OpenShopPage() {
    // The page only counts as turned once the snap ends. The snap takes 30 frames, so 40 leave
    // some to spare.
    OpenLobby();
    Tap(Find("Top/Gold/btnAdd"));
    Step(40);
    ASSERT_TRUE(LobbyCenter::GetNowPage(LobbyPageType::Shop));
  }
  eng::Object* PageShelf() const { return Find("Pager/Content/Shop/ShopRoot/List/Content"); }
  eng::Object* Tile(int id) const { return PageShelf()->find("ShopItem_" + std::to_string(id)); }
  // The offers shown, by id, top to bottom.
  std::vector<int> Shown() const {
    // Tiles behind "more" exist from the start but are inactive, so mAllItems has to be filtered
    // to get what the player sees.
    std::vector<int> ids;
    for (const auto& tile : PageShelf()->getComponent<ShopLoadCpt>()->mAllItems)
      if (tile->object()->activeSelf()) ids.push_back(tile->Config->ID);
    return ids;
  }
  bool MoreShown() const { return PageShelf()->find("shopitem_more")->activeSelf(); }
  static std::string TextAt(eng::Object* o, const std::string& path) {
    eng::Object* t = o ? o->find(path) : nullptr;
    return t ? t->getComponent<eng::Text>()->text() : "<none>";
  }
  static std::string SpriteAt(eng::Object* o, const std::string& path) {
    eng::Object* i = o ? o->find(path) : nullptr;
    return i ? i->getComponent<eng::Image>()->sprite() : "<none>";
  }
  // Item "0" is gold, and the count is replaced, not added to: after 99 and then 100, a purchase
  // for 100 leaves 0.
  void SetGold(int gold) { DataManager::instance().itemInfo.FixItem("0", gold); }
  static int Count(const std::string& id) { return ItemManager::instance().GetItemNum(id); }
};

// The ids run against the sort values, so an order by id or by table row would fail. At first only
// the offers with show = 1 appear: 4 (sort 2) before 2 (sort 4).
TEST_F(ShopShelfTest, TwoOfFiveShowUntilMoreShowsAllInSortOrder) {
  Stock({{.id = 1, .show = 0, .sort = 5},
         {.id = 2, .show = 1, .sort = 4},
         {.id = 3, .templet = 3, .show = 0, .sort = 3},
         {.id = 4, .templet = 2, .show = 1, .sort = 2},
         {.id = 5, .show = 0, .sort = 1}});
  OpenShopPage();
  EXPECT_EQ(Shown(), (std::vector<int>{4, 2}));
  EXPECT_TRUE(MoreShown());
  Tap(PageShelf()->find("shopitem_more/btnMore"));
  EXPECT_EQ(Shown(), (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_FALSE(MoreShown());
  // Hidden tiles take no room: each shown tile sits one spacing under the one before.
  Step();
  // The spacing is read from the layout, so the check holds when the template's value changes.
  const float spacing = PageShelf()->getComponent<eng::LayoutGroup>()->spacing;
  eng::Object* above = PageShelf()->find("shopitm_top");
  for (int id : {5, 4, 3, 2, 1}) {
    eng::Object* tile = Tile(id);
    // Positions are taken as centres with y pointing up, so half of both heights comes off the
    // distance. Tiles 200 and 100 high whose centres are 170 apart leave a gap of 20.
    const float gap = above->position().y - tile->position().y - (above->rectSize().y + tile->rectSize().y) / 2;
    EXPECT_NEAR(gap, spacing, 0.5f) << id;
    above = tile;
  }
}

// Tries both sides of the limit: 99 gold is one short of the price and changes nothing, while
// exactly 100 is enough and leaves 0.
TEST_F(ShopShelfTest, ABuyButtonTakesTheGoldWhenThereIsEnoughAndNothingOtherwise) {
  Stock({{.id = 1, .templet = 3, .ptype = 1, .price = 100, .items = {{1, 3}}}});
  OpenShopPage();
  SetGold(99);
  Tap(Tile(1)->find("btnBuy"));
  EXPECT_EQ(Count("0"), 99);
  EXPECT_EQ(Count("1"), 0);
  EXPECT_EQ(wnd->mActiveWnd.get(), nullptr) << "the shelf's failure reaction opens nothing";
  SetGold(100);
  Tap(Tile(1)->find("btnBuy"));
  EXPECT_EQ(Count("0"), 0);
  EXPECT_EQ(Count("1"), 3);
  EXPECT_EQ(TextAt(Find("Top/Gold"), "Count"), "0") << "the gold counter follows the purchase";
}

// The three offers use one tile template each. Their drops hold two, four and two entries, which
// covers a partly filled row, a full row and the small tile.
TEST_F(ShopShelfTest, TilesShowTheirOfferAndOnlyTheDropsEntries) {
  Stock({{.id = 1, .templet = 1, .ptype = 2, .price = 4.99f, .items = {{1, 3}, {0, 250}}},
         {.id = 2, .templet = 2, .ptype = 1, .price = 150, .items = {{5, 1}, {6, 2}, {7, 3}, {1, 4}}},
         {.id = 3, .templet = 3, .ptype = 2, .price = 0.99f, .items = {{0, 500}, {1, 1}}}});
  OpenShopPage();
  eng::Object* gold = Tile(1);
  EXPECT_EQ(SpriteAt(gold, "bg"), "shop/shop_bg_gold");
  EXPECT_EQ(TextAt(gold, "textName"), "Gold Pouch");  // language text 40001
  EXPECT_EQ(TextAt(gold, "btnBuy/textPrice"), "$4.99");
  EXPECT_EQ(SpriteAt(gold, "imgIcon"), "common/shop_gold_s");
  eng::Object* entries = gold->find("rootElement");
  ASSERT_EQ(entries->childCount(), 4u);
  // The row has four fixed places. A drop with two entries fills the first two and the others are
  // switched off, not removed.
  std::vector<bool> shown;
  for (std::size_t i = 0; i < entries->childCount(); ++i) shown.push_back(entries->child(i)->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(SpriteAt(entries->child(0), "bg/icon"), "itemicon/item_1");
  EXPECT_EQ(TextAt(entries->child(0), "bg/num"), "3");
  // The entries keep the order of the drop, not of the item ids: item 1 comes before item 0.
  EXPECT_EQ(SpriteAt(entries->child(1), "bg/icon"), "itemicon/item_0");
  EXPECT_EQ(TextAt(entries->child(1), "bg/num"), "250");

  eng::Object* wood = Tile(2);
  EXPECT_EQ(SpriteAt(wood, "bg"), "shop/shop_bg_wood");
  // The label has the dollar sign for ptype 1 too, and a whole price is written without decimals.
  EXPECT_EQ(TextAt(wood, "btnBuy/textPrice"), "$150");
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(wood->find("rootElement")->child(i)->activeSelf()) << i;

  eng::Object* small = Tile(3);
  EXPECT_EQ(SpriteAt(small, "bg"), "shop/shop_bg_wood_s");
  // The small tile has no row of entries; its picture and number match the first entry of the
  // drop, {0, 500}.
  EXPECT_EQ(SpriteAt(small, "imgIcon"), "itemicon/item_0");
  EXPECT_EQ(TextAt(small, "textNum"), "500");
  EXPECT_EQ(TextAt(small, "btnBuy/textPrice"), "$0.99");
}

TEST_F(ShopShelfTest, TheShopWindowHasItsOwnShelfAndGoldAndClosesByItsButton) {
  Stock({{.id = 1, .show = 1}, {.id = 2, .show = 0}});
  OpenLobby();
  SetGold(40);
  ui().LoadUI("shopdialog");
  BaseUI* window = wnd->mActiveWnd.get();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->uiConfig.ID, "shopdialog");
  // Searched from the window's own object, because the lobby's shop page has a shelf with the same
  // tile names.
  eng::Object* shelf = window->object()->find("Panel/List/Content");
  ASSERT_NE(shelf, nullptr);
  EXPECT_TRUE(shelf->find("ShopItem_1")->activeSelf());
  EXPECT_FALSE(shelf->find("ShopItem_2")->activeSelf());
  EXPECT_TRUE(shelf->find("shopitem_more")->activeSelf());
  EXPECT_EQ(TextAt(window->object(), "Panel/Gold/Count"), "40");
  Tap(shelf->find("ShopItem_1/btnBuy"));  // 100 gold: too little, the window stays as it is
  // Compares pointers, so a window that was closed and opened again would not pass.
  EXPECT_EQ(wnd->mActiveWnd.get(), window);
  EXPECT_EQ(Count("0"), 40);
  Tap(window->object()->find("Panel/btnClose"));
  EXPECT_EQ(wnd->mActiveWnd.get(), nullptr);
}

}  // namespace
}  // namespace lobbytest
