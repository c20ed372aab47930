// A reward and what paid for it live in two records (the chest counter in the player
// record, the pass gold's win in the level record; the items in the item record). A
// process killed between the two writes leaves one record new and the other old (each
// write is an atomic rename); whatever the kill left, the starts after it hold the reward
// exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "game/data/data_manager.hpp"
#include "game/support/data_session.hpp"
#include "game/support/scene_fixture.hpp"
#include "game/support/table_fixture.hpp"
#include "game/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct GrantCase {
  const char* name;
  GrantSource source;
  const char* lost;  // the record whose write of the grant the kill took ("" none)
};

class GrantAcrossAKill : public SceneTest, public ::testing::WithParamInterface<GrantCase> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(LoadTables({{"Item", R"([{"ID": "0"}, {"ID": "1"}])"}}));
  }
  // One run of the game on the folder: opened as at start-up, `play` run, closed.
  template <class F>
  void Session(F play) { RunDataSession(folder(), play); }
  std::map<std::string, std::string> Files(const std::string& record) const {
    std::map<std::string, std::string> out;
    if (!fs::exists(folder())) return out;
    for (const auto& e : fs::directory_iterator(folder()))
      if (e.path().filename().string().rfind(record, 0) == 0)
        out[e.path().filename().string()] = TempDir::Read(e.path().string());
    return out;
  }
  void PutBack(const std::string& record, const std::map<std::string, std::string>& files) const {
    for (const auto& e : fs::directory_iterator(folder()))
      if (e.path().filename().string().rfind(record, 0) == 0) fs::remove(e.path());
    for (const auto& [name, bytes] : files) TempDir::Write(folder() + name, bytes);
  }
  std::string folder() const { return dir.file("save") + "/"; }
  TempDir dir;
};

TEST_P(GrantAcrossAKill, LandsExactlyOnce) {
  const GrantCase& c = GetParam();
  // An earlier session leaves every record on disk, a chest waiting and some gold.
  Session([](DataManager& d) {
    d.playerInfo.StarChestCount(1);
    d.itemInfo.AddItem("0", 7, "other");
    d.levelInfo.Level(2);
  });
  const std::map<std::string, std::string> before = c.lost[0] ? Files(c.lost) : std::map<std::string, std::string>{};
  Session([&](DataManager& d) {
    DataManager::SaveTogether together = d.Together();
    if (c.source == GrantSource::Player) d.playerInfo.StarChestCount(0);  // the chest spent
    else d.levelInfo.Level(3);                                              // the level won
    d.Grant(c.source, "Reward", {{"0", 100}, {"1", 2}});
  });
  if (c.lost[0]) PutBack(c.lost, before);

  for (int start = 1; start <= 3; ++start) {
    Session([&](DataManager& d) {
      const bool paid = c.source == GrantSource::Player ? d.playerInfo.StarChestCount() == 0 : d.levelInfo.Level() == 3;
      const bool costLost = std::string(c.lost) == (c.source == GrantSource::Player ? "DAT_PLAYER_INFO" : "DAT_LEVEL_INFO");
      // The cost lost with its record, the reward stays once: what the item record holds
      // is the truth, and its grant is raised to it so that nothing is credited again.
      EXPECT_EQ(paid, !costLost) << "start " << start;
      EXPECT_EQ(d.itemInfo.GetItemNum("0"), 107) << "start " << start;
      EXPECT_EQ(d.itemInfo.GetItemNum("1"), 2) << "start " << start;
      EXPECT_EQ(d.itemInfo.Ledger("Reward", "0"), 100) << "start " << start;
    });
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrantAcrossAKill,
    ::testing::Values(GrantCase{"PlayerBothWritten", GrantSource::Player, ""},
                      GrantCase{"PlayerItemsLost", GrantSource::Player, "DAT_ITEM_INFO"},
                      GrantCase{"PlayerSourceLost", GrantSource::Player, "DAT_PLAYER_INFO"},
                      GrantCase{"LevelBothWritten", GrantSource::Level, ""},
                      GrantCase{"LevelItemsLost", GrantSource::Level, "DAT_ITEM_INFO"},
                      GrantCase{"LevelSourceLost", GrantSource::Level, "DAT_LEVEL_INFO"}),
    [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

}  // namespace
