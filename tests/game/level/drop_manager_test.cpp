// Drops as item records: table order, counts and Item rows kept; entries for items the
// Item table does not hold are left out, an unknown drop gives nothing.
#include <gtest/gtest.h>

#include "game/level/drop_manager.hpp"
#include "tests/game/support/scene_fixture.hpp"
#include "tests/game/support/table_fixture.hpp"

namespace {

class DropManagerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(LoadTables({{"Item", R"([{"ID": "0", "Type": 0, "Name": 1}, {"ID": "5", "Type": 2, "Name": 2}])"},
                            {"Drop", R"([{"ID": 7, "Content": [{"id": 5, "num": 2}, {"id": 9, "num": 1}, {"id": 0, "num": 300}]}])"}}));
    ItemManager::instance().Init();
  }
};

TEST_F(DropManagerTest, KnownItemsInTableOrder) {
  const std::vector<Dat_Item> items = DropManager::instance().LoadDropByID(7);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].id, "5");
  EXPECT_EQ(items[0].num, 2);
  ASSERT_NE(items[0].config, nullptr);
  EXPECT_EQ(items[0].config->Name, 2);
  EXPECT_EQ(items[1].id, "0");
  EXPECT_EQ(items[1].num, 300);
  EXPECT_TRUE(DropManager::instance().LoadDropByID(8).empty());
}

}  // namespace
