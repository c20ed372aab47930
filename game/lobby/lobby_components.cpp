/*
 * Puts the component classes behind the lobby's pages, menu, chests, ranking, shop and level start
 * panel into the engine's type registry. Every class goes in under a string equal to its own
 * identifier. The calls pass nothing to each other and keep no result here.
 */
#include "game/lobby/lobby_components.hpp"

#include "eng/core/registry.hpp"
#include "game/level/item_prop.hpp"
#include "game/level/prop_ctrl.hpp"
#include "game/level/start_level_ui.hpp"
#include "game/level/wnd_start.hpp"
#include "game/lobby/chest_award_ui.hpp"
#include "game/lobby/chest_parts.hpp"
#include "game/lobby/level_panel.hpp"
#include "game/lobby/lobby_center.hpp"
#include "game/lobby/wnd_gm.hpp"
#include "game/lobby/lobby_menu.hpp"
#include "game/lobby/lobby_parts.hpp"
#include "game/lobby/lobby_scroll.hpp"
#include "game/lobby/main_ui.hpp"
#include "game/lobby/rank_panel.hpp"
#include "game/lobby/shop_items.hpp"
#include "game/lobby/shop_load_cpt.hpp"
#include "game/lobby/shop_windows.hpp"

// The strings are independent of the C++ identifiers: when a class is renamed, its string must go
// on matching what the templates hold.
void registerLobbyComponents() {
  eng::registerComponent<LobbyCenter>("LobbyCenter");
  // Needs its own entry beside the engine's scroll view, because LobbyScrollControl listens to
  // drag callbacks that this subclass adds.
  eng::registerComponent<LobbyScrollRect>("LobbyScrollRect");
  eng::registerComponent<LobbyScrollControl>("LobbyScrollControl");
  eng::registerComponent<LobbyMenu>("LobbyMenu");
  eng::registerComponent<LobbyMenuItem>("LobbyMenuItem");
  // Registered in its own right as well as serving as a base: a page object can carry it just for
  // the active flag.
  eng::registerComponent<BaseLobbyPage>("BaseLobbyPage");
  eng::registerComponent<MainUI>("MainUI");
  eng::registerComponent<MainPageUI>("MainPageUI");
  eng::registerComponent<WelComeUI>("WelComeUI");
  eng::registerComponent<ChestStarCpt>("ChestStarCpt");
  eng::registerComponent<ChestLevelCpt>("ChestLevelCpt");
  eng::registerComponent<ChestAwardUI>("ChestAwardUI");
  eng::registerComponent<WndGm>("WndGm");
  eng::registerComponent<ChestItemCpt>("ChestItemCpt");
  eng::registerComponent<ChestEffect>("ChestEffect");
  // The spelling is the same in class and string; changing the string alone would change the
  // lookup key.
  eng::registerComponent<RankPanle>("RankPanle");
  eng::registerComponent<ItemRank>("ItemRank");
  eng::registerComponent<LevelPanel>("LevelPanel");
  eng::registerComponent<LevelPanel_Row>("LevelPanel_Row");
  eng::registerComponent<LevelPanel_Item>("LevelPanel_Item");
  eng::registerComponent<WndStart>("WndStart");
  eng::registerComponent<StartLevelUI>("StartLevelUI");
  eng::registerComponent<PropCtrl>("PropCtrl");
  eng::registerComponent<ItemProp>("ItemProp");
  eng::registerComponent<ShopLoadCpt>("ShopLoadCpt");
  eng::registerComponent<ShopItem_Big>("ShopItem_Big");
  eng::registerComponent<ShopItem_Small>("ShopItem_Small");
  eng::registerComponent<ShopPageUI>("ShopPageUI");
  eng::registerComponent<ShopDialog>("ShopDialog");
  eng::registerComponent<GoldCpt>("GoldCpt");
}
