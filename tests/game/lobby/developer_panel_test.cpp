// The developer controls on the real game, tapped through the script runner: they exist
// only in developer mode, and each grant of the developer panel changes exactly the saved
// counts it names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/level/game_run_fixture.hpp"

namespace {

using level_test::GameRunTest;

// Every saved number of the dump's data section, by its path ("items/items/5").
std::map<std::string, Json> Flatten(const Json& j, const std::string& prefix = "") {
  // Objects are walked key by key; anything else, an array included, is one leaf stored whole
  // under its path.
  std::map<std::string, Json> out;
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) out.merge(Flatten(it.value(), prefix + "/" + it.key()));
  } else {
    out[prefix] = j;
  }
  return out;
}

// A saved value that a change added (not in the dump before).
constexpr int kNew = 9999;

// The saved values that differ between two data dumps, as after - before (kNew for one
// that is new).
std::map<std::string, int> Changes(const Json& before, const Json& after) {
  std::map<std::string, int> diff;
  const auto a = Flatten(before["data"]), b = Flatten(after["data"]);
  for (const auto& [key, value] : b)
    if (!a.contains(key) || a.at(key) != value)
      diff[key] = value.is_number() && a.contains(key) ? value.get<int>() - a.at(key).get<int>() : kNew;
  return diff;
}

bool WindowOpen(const Json& ui, const std::string& id) {
  for (const Json& w : ui["ui"]["windows"])
    if (w == id) return true;
  return false;
}

class DeveloperPanelTest : public GameRunTest {
 protected:
  // The settings window has to open first, as btnGm is reached through it. A failed ASSERT leaves
  // only this helper, not the calling test.
  void OpenPanel() {
    Tap("btnSetting");
    Tap("btnGm");
    ASSERT_TRUE(WindowOpen(Dump("ui"), "wndgm"));
  }
};

TEST_F(DeveloperPanelTest, NormalStartHasNeitherDeveloperButton) {
  Boot();
  const Json before = Dump("data");
  Tap("btnAddGold", false);
  // The settings are opened so that btnGm is refused for lack of developer mode, not because its
  // window is closed.
  Tap("btnSetting");
  Tap("btnGm", false);
  EXPECT_FALSE(WindowOpen(Dump("ui"), "wndgm"));
  EXPECT_TRUE(Changes(before, Dump("data")).empty());
}

TEST_F(DeveloperPanelTest, LobbyGoldButtonAddsTenThousandInDeveloperMode) {
  developer = true;
  Boot();
  const Json before = Dump("data");
  Tap("btnAddGold");
  // The ledger's entry is new (kNew): the count's change, entered under the developer's label.
  EXPECT_EQ(Changes(before, Dump("data")), (std::map<std::string, int>{{"/items/items/0", 10000}, {"/items/ledger/GM/0", kNew}}));
}

TEST_F(DeveloperPanelTest, EachGrantChangesExactlyItsStoredCounts) {
  developer = true;
  Boot();
  OpenPanel();
  struct Case {
    const char* target;
    std::map<std::string, int> changes;
  };
  const Case cases[] = {
      {"Panel/btnAddGold", {{"/items/items/0", 50}, {"/items/ledger/GM/0", kNew}}},
      {"btnAddHelpProp",
       {{"/items/items/5", 3}, {"/items/items/6", 3}, {"/items/items/7", 3},
        {"/items/ledger/GM/5", kNew}, {"/items/ledger/GM/6", kNew}, {"/items/ledger/GM/7", kNew}}},
      {"btnAddGameProp",
       {{"/items/items/1", 3}, {"/items/items/2", 3}, {"/items/items/3", 3}, {"/items/items/4", 3},
        {"/items/ledger/GM/1", kNew}, {"/items/ledger/GM/2", kNew}, {"/items/ledger/GM/3", kNew},
        {"/items/ledger/GM/4", kNew}}},
      {"btnAddStar", {{"/player/starMeter", 1}, {"/chests/starMeter", 1}}},
      {"btnAddLevel", {{"/levels/currentLevel", 1}}},
  };
  for (const Case& c : cases) {
    const Json before = Dump("data");
    Tap(c.target);
    EXPECT_EQ(Changes(before, Dump("data")), c.changes) << c.target;
  }
  Tap("Panel/btnClose");
  EXPECT_FALSE(WindowOpen(Dump("ui"), "wndgm"));
}

TEST_F(DeveloperPanelTest, TwentyStarsFromAnEmptyMeterMakeOneStarChest) {
  developer = true;
  Boot();
  OpenPanel();
  const Json before = Dump("data");
  // The count of 20 holds only from an empty meter: the twentieth star turns the full meter into a
  // chest and sets it back to 0. With stars already in it, some would be left over.
  ASSERT_EQ(before["data"]["chests"]["starMeter"], 0);
  for (int i = 0; i < 20; ++i) Tap("btnAddStar");
  const Json after = Dump("data");
  EXPECT_EQ(after["data"]["chests"]["starMeter"], 0);
  EXPECT_EQ(after["data"]["chests"]["starChests"], before["data"]["chests"]["starChests"].get<int>() + 1);
  EXPECT_EQ(after["data"]["player"]["starChestCount"], before["data"]["player"]["starChestCount"].get<int>() + 1);
}

}  // namespace
