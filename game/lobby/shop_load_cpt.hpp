// ShopLoadCpt: builds a shop shelf under its object (a window part; on the lobby's shop
// page and in the shop window). Pack "shop" is held by its window.
//
//   header "shopitm_top", one tile per shelf offer in Sort order ("shopitem_big" for
//   Templet 1 and 2, "shopitem_small" for 3, each named "ShopItem_<ID>" with its buy
//   button "btnBuy"), then the "more" tile "shopitem_more" (button "btnMore").
//
// By default only the offers with Show 1 are shown, with the "more" tile; "more" shows
// every offer and hides itself (SetShopShow(true)); SetShopShow(false) goes back. A buy
// button buys its offer through ShopManager::BuyShop with sound 1005; the shelf itself
// does nothing on success or failure (the purchase raises its own refresh events).
// The object is meant to be a scroll content with a vertical LayoutGroup, so hidden tiles
// take no room. The shelf list is the manager's, sorted in place.
// Not supported: rebuilding the shelf after the table changes (the window is rebuilt).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/config/table_rows.hpp"
#include "game/ui/component_ui.hpp"

class ShopItem_Base;

class ShopLoadCpt : public ComponentUI {
 public:
  static constexpr const char* ABName = "shop";
  static constexpr const char* shopItemTop = "shopitm_top";
  static constexpr const char* shopItemBig = "shopitem_big";
  static constexpr const char* shopItemSmall = "shopitem_small";
  static constexpr const char* shopItemMore = "shopitem_more";

  std::vector<const TShop*>* mShopShelf = nullptr;
  std::map<int, std::string> mShopTemp;  // Templet -> template name
  std::vector<eng::Weak<ShopItem_Base>> mAllItems;  // shelf order
  int mMinShowCount = 0;  // offers shown by default
  int mMaxShowCount = 0;  // offers on the shelf
  bool mShowAll = false;
  eng::Weak<eng::Object> mObjMore;

  static void describe(eng::FieldList<ShopLoadCpt>&) {}

  void OnInitAsset() override;
  void OnInit() override;
  void OnInitView() override;

  void LoadShelf();
  void LoadItem(const TShop& config);
  // The tile template `temp` under this part, or null when the pack lacks it.
  ShopItem_Base* AddItem(const std::string& temp);
  void RefreshAll();
  void SetShopShow(bool statu);
  void OnClickMore() { SetShopShow(true); }
  void ReSetPositon();
  void ClearItems();
  void OnBuySucess() {}
  void OnBuyFail() {}

 private:
  eng::Object* Load(const std::string& temp);
};
