/*
 * Puts the real game screen under test on top of the base level fixture. SetUp registers the
 * components, installs an asset control in the AssetManager singleton and loads the bundle before
 * the template is created from it. StartHudLevel then writes map 1 before the event that starts
 * it, and steps one frame.
 */
#include "hud_fixture.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/text.hpp"
#include "game/app/game_components.hpp"
#include "game/core/asset_control.hpp"
#include "game/core/asset_manager.hpp"
#include "game/core/event_ids.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/item_goods.hpp"
#include "game/level/level_links.hpp"
#include "game/ui/ui_manager.hpp"

namespace level_test {

void HudTest::SetUp() {
  LevelTest::SetUp();
  registerGameComponents();
  store.setRoot(std::string(LINKFALL_SOURCE_DIR) + "/assets");
  AssetManager& am = AssetManager::instance();
  am.assetControl = std::make_unique<AssetControl>(store);
  ASSERT_TRUE(am.LoadAssetBundle("gamepad"));
  eng::Object* canvas = eng::Object::create("Canvas");
  pad = am.LoadTemplate("gamepad", "GamePad", canvas);
  ASSERT_NE(pad, nullptr);
  ASSERT_NE(GamePad::Instace(), nullptr);
}

void HudTest::TearDown() {
  ResetLevelLinks();
  LevelTest::TearDown();
  // The singleton outlives the fixture, so its asset control is dropped here.
  AssetManager::instance().assetControl.reset();
}

void HudTest::StartHudLevel(const LevelSetup& setup) {
  WriteLevel(1, setup);
  UIManager::instance().UIevents.NotifyEvent(UIEventID::StartNewGame, 1);
  Step(1);
}

GamePad& HudTest::Pad() const { return *GamePad::Instace(); }

Item_Goods& HudTest::Booster(int slot) const {
  Item_Goods* g = Pad().goods.at(slot - 1).get();
  EXPECT_NE(g, nullptr);
  return *g;
}

std::string HudTest::Label(const std::string& path) const {
  eng::Object* o = pad->find(path);
  // A missing object or text yields a marker naming the path, so a comparison fails readably.
  const eng::Text* t = o ? o->getComponent<eng::Text>() : nullptr;
  return t ? t->text() : std::string("<no label " + path + ">");
}

}  // namespace level_test
