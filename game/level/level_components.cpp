/*
 * Ties the template names of the level screens' components to their C++ classes, so that a
 * template naming one of them is built with the matching type.
 */
#include "game/level/level_components.hpp"

#include "eng/core/registry.hpp"
#include "game/level/buy_item.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/game_pause.hpp"
#include "game/level/goal_preview.hpp"
#include "game/level/help_prop.hpp"
#include "game/level/hole_ui_mask.hpp"
#include "game/level/idle_hint.hpp"
#include "game/level/item_goal.hpp"
#include "game/level/item_goods.hpp"
#include "game/level/lose_settlement.hpp"
#include "game/level/win_settlement.hpp"

// The string is the key and need not follow the class: a class can be renamed freely as long as
// its string stays the same. Some classes share a header, such as LevelStars with WinSettlement
// and LastChance with LoseSettlement.
void registerLevelComponents() {
  eng::registerComponent<GamePad>("GamePad");
  eng::registerComponent<Item_Goal>("Item_Goal");
  eng::registerComponent<SliderStar>("SliderStar");
  eng::registerComponent<Item_Goods>("Item_Goods");
  eng::registerComponent<GoalPreview>("GoalPreview");
  eng::registerComponent<GamePause>("GamePause");
  eng::registerComponent<WinSettlement>("WinSettlement");
  eng::registerComponent<LevelStars>("LevelStars");
  eng::registerComponent<LoseSettlement>("LoseSettlement");
  eng::registerComponent<LastChance>("LastChance");
  eng::registerComponent<HoleUIMask>("HoleUIMask");
  eng::registerComponent<BuyItem>("BuyItem");
  eng::registerComponent<HelpProp>("HelpProp");
  eng::registerComponent<IdleHint>("IdleHint");
}
