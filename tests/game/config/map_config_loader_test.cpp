/*
 * Loads levels by map number through LoadMapConfig and checks where the text came from and how
 * failures are reported. The fixture builds a "configs" pack in a temporary directory and installs
 * it in the global AssetManager; the last test lays a file override over it. A load returns either
 * a config or an error, and refused and missing pack files are logged as well.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "eng/core/log.hpp"
#include "game/config/level_file_overrides.hpp"
#include "game/config/tile_map_config.hpp"
#include "game/core/asset_manager.hpp"
#include "game/support/scene_fixture.hpp"
#include "game/support/temp_dir.hpp"

namespace {

// Level files read through the "configs" pack of a store of its own.
struct LevelPack : SceneTest {
  // Level3 is the smallest accepted level: 9 rows of 7 in both grids and a star list, with no
  // goals, limit or tile set. Level4 lacks the grids, and Level5 is deliberately not written.
  void SetUp() override {
    SceneTest::SetUp();
    nlohmann::json level = {{"star", {900, 300}}};
    for (int r = 0; r < 9; ++r) {
      level["tileMap"].push_back(std::vector<std::string>(7, "1"));
      level["sptiles"].push_back(std::vector<int>(7, 0));
    }
    TempDir::Write(dir.file("configs/levels/Level3.json"), level.dump());
    TempDir::Write(dir.file("configs/levels/Level4.json"), R"({"star": [1]})");
    store.setRoot(dir.str());
    AssetManager::instance().assetControl = std::make_unique<AssetControl>(store);
    ASSERT_TRUE(AssetManager::instance().LoadAssetBundle("configs"));
  }
  void TearDown() override {
    // Released here because the control was built on store, a fixture member that is destroyed
    // only after TearDown.
    AssetManager::instance().assetControl.reset();
    SceneTest::TearDown();
  }
  TempDir dir;
  eng::PackStore store;
};

TEST_F(LevelPack, LoadsTheFileOfTheMapNumber) {
  LevelFile f = LoadMapConfig(3);
  ASSERT_TRUE(f.config) << f.error;
  EXPECT_EQ(f.config->star, (std::vector<uint32_t>{300, 900}));
}

TEST_F(LevelPack, RefusedAndMissingFilesAreLoggedWithTheirNames) {
  eng::log::LogCapture log;
  LevelFile bad = LoadMapConfig(4);
  EXPECT_FALSE(bad.config);
  EXPECT_EQ(bad.error, "level file Level4.json (pack \"configs\"): tileMap has 0 rows, needs 9");
  EXPECT_TRUE(log.contains(eng::log::Level::Error, bad.error));
  // A missing file leaves two log entries: one naming the asset without its extension, and the
  // loader's own, equal to the returned error.
  LevelFile missing = LoadMapConfig(5);
  EXPECT_EQ(missing.error, "level file Level5.json (pack \"configs\"): not found");
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "对应资源<Level5>没有在资源包<configs>中"));
  EXPECT_TRUE(log.contains(eng::log::Level::Error, missing.error));
}

// --level-file: the listed map is read from disk, even where the pack has a file, and a
// bad file on disk is refused under its own path (never a silent fall-back to the pack).
TEST_F(LevelPack, OverriddenMapsReadTheirFileFromDisk) {
  // These stars differ from the pack's 300 and 900, so the list shows which file was read.
  nlohmann::json level = {{"star", {50, 100, 150}}};
  for (int r = 0; r < 9; ++r) {
    level["tileMap"].push_back(std::vector<std::string>(7, "2"));
    level["sptiles"].push_back(std::vector<int>(7, 0));
  }
  TempDir::Write(dir.file("disk/L3.json"), level.dump());
  TempDir::Write(dir.file("disk/bad.json"), "not json");
  SetLevelFileOverrides({{3, dir.file("disk/L3.json")}, {4, dir.file("disk/bad.json")}});
  LevelFile f = LoadMapConfig(3);
  LevelFile bad = LoadMapConfig(4);
  // The overrides are global. They are cleared before the assertions because a failed ASSERT_TRUE
  // leaves the test at once and would pass them on to later tests.
  SetLevelFileOverrides({});
  ASSERT_TRUE(f.config) << f.error;
  EXPECT_EQ(f.config->star, (std::vector<uint32_t>{50, 100, 150}));
  EXPECT_FALSE(bad.config);
  EXPECT_NE(bad.error.find(dir.file("disk/bad.json")), std::string::npos) << bad.error;
}

}  // namespace
