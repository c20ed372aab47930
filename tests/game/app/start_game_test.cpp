/*
 * Boots the game's start-up component on packs written to a temp folder and checks what it leaves
 * behind: seeded random numbers, mounted packs, loaded tables and saved records. The fixture
 * builds a working set of packs, and a test then spoils one piece of it or goes on with it as it
 * is before calling Run. A fatal error reaches the tests through a handler that gathers the
 * messages in a vector. The managers, clock and handlers are shared by the whole process, so what
 * SetUp installs, TearDown takes back.
 */
#include "game/app/start_game.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "eng/core/clock.hpp"
#include "eng/core/random.hpp"
#include "eng/platform/files.hpp"
#include "eng/platform/prefs.hpp"
#include "game/config/config_manager.hpp"
#include "game/core/asset_manager.hpp"
#include "game/config/language_manager.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/game_utility.hpp"
#include "game/support/scene_fixture.hpp"
#include "game/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// A complete set of common packs in a temp folder, on a store of its own.
// (Run on its own, as ctest does: packs of the same names mounted by another test in the
// same process would be found first.)
struct StartUp : SceneTest {
  // The store's root, the data folder and the asset control have to be in place before Run,
  // because start-up mounts packs and opens records through them.
  void SetUp() override {
    SceneTest::SetUp();
    for (const char* pack : {"common", "fonts", "itemicon", "effect", "battle"})
      TempDir::Write(dir.file(std::string("packs/") + pack + "/readme.txt"), "x");
    for (const char* table : {"UIConfig", "Language", "Audio", "Item", "Constant", "SpecialTiles", "Drop", "Shop",
                              "Leaderboard", "LevelChest", "ChestEffect"})
      TempDir::Write(dir.file(std::string("packs/configs/") + table + ".json"), "[]");
    // Replaces the empty Item table from the loop above. Its two rows are what the item defaults
    // are later counted against.
    TempDir::Write(dir.file("packs/configs/Item.json"), R"([{"ID": "0"}, {"ID": "1"}])");
    store.setRoot(dir.file("packs"));
    eng::files::setDataDir(dir.file("data"));
    eng::prefs().open(dir.file("data/prefs.json"));
    AssetManager::instance().assetControl = std::make_unique<AssetControl>(store);
    StartGame::SetSeedOverride(7);
    StartGame::SetFatalHandler([this](const std::string& m) { fatal.push_back(m); });
  }
  // The fatal handler holds a pointer to this fixture, so it is cleared before the fixture goes.
  // The asset control refers to the store member and is dropped for the same reason.
  void TearDown() override {
    StartGame::SetFatalHandler(nullptr);
    StartGame::SetSeedOverride(std::nullopt);
    AssetManager::instance().assetControl.reset();
    SceneTest::TearDown();
    eng::prefs().open("");
    eng::files::setDataDir("");
  }
  void Run() {
    eng::Object::create("Main")->addComponent<StartGame>();
    Step();
  }
  TempDir dir;
  eng::PackStore store;
  std::vector<std::string> fatal;
};

TEST_F(StartUp, RunsTheManagersInOrderAndWritesOnlyTheDayFirstSeen) {
  Run();
  ASSERT_TRUE(fatal.empty()) << fatal[0];
  EXPECT_TRUE(StartGame::Started());
  EXPECT_EQ(eng::clock().targetFrameRate(), 60);
  // Two generators with the same seed give the same first number. The check therefore also fails
  // if start-up draws a number after seeding.
  eng::Random expected(7);
  EXPECT_EQ(eng::random().next(), expected.next()) << "seeded from the override";
  EXPECT_TRUE(store.mounted("battle"));
  EXPECT_TRUE(ConfigManager::instance().Loaded());
  EXPECT_EQ(LanguageManager::instance().L_ID(), SelectLanguage::EN);
  EXPECT_EQ(eng::prefs().getInt("LOCALDATA_LANGUAGE_ID"), 3);
  ASSERT_TRUE(DataManager::HasInstance());
  DataManager& data = DataManager::instance();
  EXPECT_EQ(data.itemInfo.data.items.size(), 2u) << "item defaults read the tables loaded before";
  EXPECT_EQ(data.fileService()->savePath(), dir.file("data") + "/POJqOoSLojLN46o/");
  // The first frame stores the day it saw in the game settings; every other record waits
  // for its first change.
  std::vector<std::string> written;
  // A match at position 0 means the name begins with the settings record's name, so files that add
  // a suffix to it are passed over as well.
  for (const auto& f : fs::directory_iterator(dir.file("data/POJqOoSLojLN46o")))
    if (f.path().filename().string().rfind("DAT_GAME_SETTING", 0) != 0) written.push_back(f.path().filename().string());
  EXPECT_TRUE(written.empty()) << written.front();
  EXPECT_GT(data.gameSetting.NowTime(), 2000000);
  // Changing the level is that record's first change, and its file is looked for straight away,
  // without another Step.
  data.levelInfo.Level(2);
  EXPECT_TRUE(fs::exists(dir.file("data/POJqOoSLojLN46o/DAT_LEVEL_INFO")));
}

TEST_F(StartUp, MalformedConfigurationStopsBeforeTheDataStore) {
  // Overwrites the valid table from SetUp with one whose Price is text where a number is expected.
  // The message must name table, pack, row and field.
  TempDir::Write(dir.file("packs/configs/Item.json"), R"([{"ID": "0", "Price": "free"}])");
  Run();
  ASSERT_EQ(fatal.size(), 1u);
  EXPECT_EQ(fatal[0], "start-up failed: configuration table \"Item\" (pack \"configs\"): row [0].Price: expected a "
                      "number, got string");
  EXPECT_EQ(StartGame::StartupError(), fatal[0]);
  EXPECT_FALSE(StartGame::Started());
  // The test's handler returns instead of ending the process, so this shows that start-up itself
  // goes no further.
  EXPECT_FALSE(DataManager::HasInstance());
  EXPECT_TRUE(ConfigManager::instance().Item.empty());
}

TEST_F(StartUp, UnreadableCommonPackIsFatal) {
  fs::remove_all(dir.file("packs/battle"));
  Run();
  ASSERT_EQ(fatal.size(), 1u);
  EXPECT_EQ(fatal[0], "start-up failed: pack \"battle\" could not be read");
  EXPECT_FALSE(StartGame::Started());
}

TEST_F(StartUp, SeedIsTheClocksWholeSecondWithinTheMinute) {
  // SetUp fixed the seed at 7, which would win over the clock.
  StartGame::SetSeedOverride(std::nullopt);
  // The digit mark parts whole seconds from microseconds. 1766480399 leaves 59 when divided by 60,
  // while rounding the .6 up would give 0.
  GameUtility::SetClock([] { return std::int64_t{1766480399'600000}; });  // hh:mm:59.6 UTC
  Run();
  // The clock hook is static and TearDown does not reset it, so it is put back here.
  GameUtility::SetClock(nullptr);
  eng::Random expected(59);
  EXPECT_EQ(eng::random().next(), expected.next()) << "second 59, not rounded up into the next minute";
}

TEST(StartUpSeed, IsTheSecondsWithinTheMinute) {
  // The seed is the remainder by 60: 1234567 is 20576 full minutes and 7 seconds.
  const std::pair<std::int64_t, std::uint32_t> table[] = {{0, 0}, {59, 59}, {60, 0}, {1234567, 7}, {1766480399, 59}};
  for (auto [t, s] : table) EXPECT_EQ(StartGame::SeedFromTime(t), s) << t;
}

}  // namespace
