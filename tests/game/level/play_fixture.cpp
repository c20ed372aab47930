/*
 * Puts a playable in-game screen together for each test and turns short calls into one-line JSON
 * commands. SetUp mounts the assets, initialises the board managers and loads the screen template
 * under a canvas before it creates the host and runner. Tap, Path, Wait and Settle all pass
 * through Run, so a refused command fails the test whichever helper sent it. TearDown starts with
 * the runner and ends with the asset packs.
 */
#include "play_fixture.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/raycaster.hpp"
#include "eng/ui/ui_components.hpp"
#include "game/app/game_components.hpp"
#include "game/automation/script_host.hpp"
#include "game/automation/script_runner.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_link_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/core/asset_control.hpp"
#include "game/core/asset_manager.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/level_links.hpp"
#include "game/presentation/effect_manager.hpp"

namespace level_test {

void PlayTest::SetUp() {
  LevelTest::SetUp();
  eng::registerUiComponents();
  registerGameComponents();
  const std::string assets = std::string(LINKFALL_SOURCE_DIR) + "/assets";
  // One store for the in-game screen and the board's own templates (mounts are global).
  eng::packs().unmountAll();
  eng::packs().setRoot(assets);
  AssetManager& am = AssetManager::instance();
  am.assetControl = std::make_unique<AssetControl>(eng::packs());
  ASSERT_TRUE(am.LoadAssetBundle("gamepad"));
  MapManager::instance().Init();
  TileManager::instance().Init();
  TileLinkManager::instance().Init();
  SpecialTileManager::instance().Init();
  EffectManager::instance().Init();
  eng::Object* canvas = eng::Object::create("Canvas");
  canvas->setRectSize({1024, 1820});
  canvas->addComponent<eng::Canvas>();
  canvas->addComponent<eng::Raycaster>();
  ASSERT_NE(am.LoadTemplate("gamepad", "GamePad", canvas), nullptr);
  ASSERT_NE(GamePad::Instace(), nullptr);
  host = std::make_unique<SceneHost>();
  runner = std::make_unique<ScriptRunner>(*host);
}

void PlayTest::TearDown() {
  // The runner was built on a reference to the host, so it has to go first.
  runner.reset();
  host.reset();
  ResetLevelLinks();
  LevelTest::TearDown();
  AssetManager::instance().assetControl.reset();
  eng::packs().unmountAll();
}

nlohmann::json PlayTest::Run(const std::string& line) {
  nlohmann::json answer = runner->ExecuteLine(line);
  // An answer without "ok" counts as failed. EXPECT lets the answer still be returned, which
  // ASSERT cannot do in a function with a result.
  EXPECT_EQ(answer.value("ok", false), true) << line << " -> " << answer.dump();
  return answer;
}

nlohmann::json PlayTest::Tap(const std::string& target) {
  return Run(R"({"cmd":"tap","target":")" + target + "\"}");
}

// The cells are pasted in unquoted, so they must already be a valid JSON array.
nlohmann::json PlayTest::Path(const std::string& cells) { return Run(R"({"cmd":"path","cells":)" + cells + "}"); }

// std::to_string keeps six decimals: a wait of 1.0 / 60 is sent as 0.016667.
void PlayTest::Wait(double seconds) { Run(R"({"cmd":"wait","seconds":)" + std::to_string(seconds) + "}"); }

void PlayTest::Settle() { Run(R"({"cmd":"settle","timeout":30})"); }

}  // namespace level_test
