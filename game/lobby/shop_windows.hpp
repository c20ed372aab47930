// Where the shop shelf is shown, and the gold counter that leads to it.
//
// ShopPageUI (a part of the lobby, on its shop page): mShopLoad is the page's shelf.
//   OnRefreshUI() returns the shelf to its default offers and to its top; nothing calls
//   it yet (a page change could).
// ShopDialog, the window "shopdialog" (pack "shop"): a shelf of its own and btnClose
//   (sound 1005, then sound 1 and the window closes). It is an ordinary window of the
//   stack, so the mask (UIMask 0) and the Back key close it too. It opens when a purchase
//   or a revive lacks gold.
// GoldCpt (a part of a window): textCount shows the gold and follows ON_ITEM_CHANGE;
//   btnAdd ("+", sound 1005, then sound 1) selects item 0 of lobbyMenu, which turns the
//   lobby to its shop page. Without btnAdd (the shop window's counter) it only counts.
#pragma once
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/ui/base_ui.hpp"
#include "game/ui/component_ui.hpp"

namespace eng {
class Button;
class Text;
}  // namespace eng
class ItemManager;
class LobbyMenu;
class ShopLoadCpt;

class ShopPageUI : public ComponentUI {
 public:
  eng::Weak<ShopLoadCpt> mShopLoad;

  static void describe(eng::FieldList<ShopPageUI>& f);
  void OnRefreshUI();
};

class ShopDialog : public BaseUI {
 public:
  eng::Weak<eng::Button> btnClose;

  static void describe(eng::FieldList<ShopDialog>& f);
  void OnInitView() override;
};

class GoldCpt : public ComponentUI {
 public:
  ItemManager* mItemMgr = nullptr;
  eng::Weak<eng::Text> textCount;
  eng::Weak<eng::Button> btnAdd;
  eng::Weak<LobbyMenu> lobbyMenu;

  static void describe(eng::FieldList<GoldCpt>& f);

  // The window runs OnInitView and OnInitEvent itself right after: running them here too
  // would listen to every item change twice.
  void OnInit() override { OnInitData(); }
  void OnInitData() override;
  void OnInitView() override;
  void OnInitEvent() override;
  void Refresh();
  void OnClickAddGold();
};
