// In-game screen tests: the level controller of LevelTest plus the real GamePad template
// of pack "gamepad" (read from the source tree) under a bare canvas. Time only through
// Step(); the board is not built, so board routines are whatever levelLinks() holds.
#pragma once
#include <string>

#include "eng/platform/packs.hpp"
#include "level_fixture.hpp"

class GamePad;
class Item_Goods;

namespace level_test {

class HudTest : public LevelTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A level on map 1 started the way the start panel does it (StartNewGame), 1 frame on.
  void StartHudLevel(const LevelSetup& setup);
  GamePad& Pad() const;
  Item_Goods& Booster(int slot) const;  // slot 1..4: booster button "Goods<slot>"
  std::string Label(const std::string& path) const;  // text of a label under the screen

  eng::PackStore store;
  eng::Object* pad = nullptr;
};

}  // namespace level_test
