// The one purchase of the game on a small shop table: what each kind of offer costs,
// what it grants, what it reports and which reactions run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/core/event_buses.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/shop_manager.hpp"
#include "game/services/analytics.hpp"
#include "tests/game/support/scene_fixture.hpp"
#include "tests/game/support/shop_tables.hpp"
#include "tests/game/support/table_fixture.hpp"
#include "tests/game/support/temp_dir.hpp"

// GCC 12 at -O3 takes the cases' designated initialisers (an `Offer` with its default
// `items` vector) for reads of uninitialised vectors; the copies are well defined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

using shoptest::Offer;

// "Package_Reduce Offer1 GoldNum=100": each report with its source and its non-zero counts.
struct Reports : Analytics {
  // Not owned: it points at the fixture's list, which must outlive this object.
  std::vector<std::string>* out;
  explicit Reports(std::vector<std::string>* o) : out(o) {}
  void TrackEvent(const std::string& name, const AnalyticsProps& props) override {
    std::string line = name;
    for (const AnalyticsProp& p : props) {
      // Text is added without its key, a whole number as key=value unless it is zero; a value of
      // another type leaves no trace in the line. Properties keep the order in which they were
      // reported.
      if (const auto* text = std::get_if<std::string>(&p.value)) line += " " + *text;
      else if (const auto* n = std::get_if<std::int64_t>(&p.value); n && *n) line += " " + p.key + "=" + std::to_string(*n);
    }
    out->push_back(line);
  }
};

std::string ReadSource(const std::string& rel) { return TempDir::Read(std::string(LINKFALL_SOURCE_DIR) + "/" + rel); }

// Each test calls Load first, then sets the gold and buys; what the purchase did is read back from
// the item counts, `reports` and `heard`.
class ShopManagerTest : public SceneTest {
 protected:
  void Load(const std::vector<Offer>& offers) {
    UiEvents().Remove();
    // The item table is the game's own, while the shop and drop tables are made from the test's
    // offers, so prices and grants depend on the test alone.
    ASSERT_TRUE(LoadTables({{"Item", ReadSource("assets/configs/Item.json")},
                            {"Shop", shoptest::ShopTable(offers)},
                            {"Drop", shoptest::DropTable(offers)}}));
    DataManager::instance().Open(dir.str() + "/");
    ItemManager::instance().Init();
    ShopManager::instance().Init();
    SetAnalytics(std::make_unique<Reports>(&reports));
    // Both listeners write to one list, so it shows the order of the refreshes as well as their
    // number.
    UiEvents().AddEvent(UIEventID::PROP_REFRESHVIEW, EventListener::Closure<>(this, 1, [this] { heard.push_back("view"); }));
    UiEvents().AddEvent(UIEventID::PROP_REFRESHCOUNT, EventListener::Closure<>(this, 2, [this] { heard.push_back("count"); }));
  }
  void TearDown() override {
    // The reporter and the listeners point into this fixture, so they are detached before it is
    // destroyed.
    SetAnalytics(nullptr);
    UiEvents().Remove();
    SceneTest::TearDown();
  }
  // Gold is item "0", so Count("0") reads it back.
  void SetGold(int gold) { DataManager::instance().itemInfo.FixItem("0", gold); }
  static int Count(const std::string& id) { return ItemManager::instance().GetItemNum(id); }
  // Buys through the reactions and says which ran: "success", "failed" or "".
  std::string Buy(int shopId) {
    // Appending shows a double call too: if both reactions ran, the result would be
    // "successfailed" and match no expected value.
    std::string ran;
    ShopManager::instance().BuyShop(shopId, [&] { ran += "success"; }, [&] { ran += "failed"; });
    return ran;
  }

  TempDir dir;
  std::vector<std::string> reports, heard;
};

// One purchase: the offer and the gold held before it, then everything expected afterwards.
struct BuyCase {
  const char* name;
  Offer offer;
  int gold;
  // "success" or "failed"; it also decides the expected CheckCanBuy answer and whether the views
  // refresh.
  const char* reaction;
  int goldAfter;
  int boostersAfter;  // item 1
  std::vector<std::string> reports;
};

class ShopPurchase : public ShopManagerTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopPurchase, TakesThePriceGrantsTheDropAndReports) {
  const BuyCase& c = GetParam();
  Load({c.offer});
  SetGold(c.gold);
  // Asked before buying, because the purchase changes the gold: in exactPrice 100 becomes 0, and
  // the same offer could not be paid again.
  EXPECT_EQ(ShopManager::instance().CheckCanBuy(c.offer.id), std::string(c.reaction) == "success");
  EXPECT_EQ(Buy(c.offer.id), c.reaction);
  EXPECT_EQ(Count("0"), c.goldAfter);
  EXPECT_EQ(Count("1"), c.boostersAfter);
  // The whole list is compared, so an extra report or a different order fails as well.
  EXPECT_EQ(reports, c.reports);
  // A refused purchase must not refresh anything; a successful one refreshes the view before the
  // count.
  const std::vector<std::string> refreshes = std::string(c.reaction) == "success"
                                                 ? std::vector<std::string>{"view", "count"}
                                                 : std::vector<std::string>{};
  EXPECT_EQ(heard, refreshes);
}

// The two fraction cases belong together: at a price of 99.5, 99 gold is refused, while 100 is
// accepted and only 99 is taken, leaving 1. With ptype 2 the price of 4.99 never touches the gold,
// so there is no Package_Reduce line; the 500 gold and 2 boosters granted share one Package_Add
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopPurchase,
    ::testing::Values(
        BuyCase{"exactPrice", {.price = 100}, 100, "success", 0, 3,
                {"Package_Reduce Offer1 GoldNum=100", "Package_Add Offer1 Prop1Num=3"}},
        BuyCase{"oneShort", {.price = 100}, 99, "failed", 99, 0, {}},
        BuyCase{"fractionNeedsTheWholePrice", {.price = 99.5f}, 99, "failed", 99, 0, {}},
        BuyCase{"fractionTakesTheWholeNumber", {.price = 99.5f}, 100, "success", 1, 3,
                {"Package_Reduce Offer1 GoldNum=99", "Package_Add Offer1 Prop1Num=3"}},
        BuyCase{"grantedWithoutGold", {.ptype = 2, .price = 4.99f, .items = {{0, 500}, {1, 2}}}, 0, "success", 500, 2,
                {"Package_Add Offer1 Prop1Num=2 GoldNum=500"}},
        BuyCase{"unknownPriceKind", {.ptype = 3, .price = 0}, 1000, "failed", 1000, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike an offer that cannot be paid, which runs the "failed" reaction, an id missing from the
// table runs neither, so Buy returns an empty string.
TEST_F(ShopManagerTest, AnUnknownOfferCallsNeitherReactionAndChangesNothing) {
  Load({{.id = 1}});
  SetGold(500);
  EXPECT_FALSE(ShopManager::instance().CheckCanBuy(7));
  EXPECT_EQ(ShopManager::instance().GetShopCfg(7), nullptr);
  EXPECT_EQ(Buy(7), "");
  EXPECT_EQ(Count("0"), 500);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(heard.empty());
}

// Rows 2 and 3, with shelf 0 and 2, are left out. Row 5 stays ahead of row 9 although its sort
// value is higher (1 against 0), so the order is that of the table and not of `sort`.
TEST_F(ShopManagerTest, TheShelfHoldsTheShelvedRowsInTableOrder) {
  Load({{.id = 5, .sort = 1}, {.id = 2, .shelf = 0}, {.id = 9, .sort = 0}, {.id = 3, .shelf = 2}, {.id = 4}});
  std::vector<int> ids;
  for (const TShop* row : ShopManager::instance().GetShopShelf()) ids.push_back(row->ID);
  EXPECT_EQ(ids, (std::vector<int>{5, 9, 4}));
  // GetShopCfg returns null for an unknown id; 5 is in the table loaded above, so the result can
  // be dereferenced.
  EXPECT_EQ(ShopManager::instance().GetShopIcon(*ShopManager::instance().GetShopCfg(5)), "common/shop_gold_s");
}

}  // namespace
