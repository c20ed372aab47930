// The offer tiles of a shop shelf (templates "shopitem_big" and "shopitem_small" of pack
// "shop"), each showing one TShop row. The shelf builder (ShopLoadCpt) makes them.
//
//   tile->LoadUI(row, [&](eng::Button* buy) { part->AddClick(buy, ..., 1005); });
//
// Every tile: its buy button, handed to the caller to bind, and the price "$" + Price
// (0.99 reads "$0.99", 150 "$150"). It shows by default when the row's Show is 1.
// ShopItem_Big (Templet 1 gold, 2 wood): background BG_GOLD for Templet 1, else BG_WOOD;
// title (language text Name); the offer's picture (ShopManager::GetShopIcon); one entry
// per item of the drop under rootElement, child i showing item i's icon ("bg/icon") and
// count ("bg/num"); entries beyond the drop hide.
// ShopItem_Small (Templet 3): background BG_WOOD, icon and count of the drop's first item.
// Not supported: more drop items than a big tile has entries (the rest are not shown).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/config/table_rows.hpp"
#include "game/level/item_manager.hpp"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class ShopManager;

// Tile kinds: the Templet column.
enum class ShopTemplete { BIG_GOLD = 1, BIG_WOOD = 2, SMLL_WOOD = 3 };

// "$" and the price as the table writes it, in its shortest form.
std::string ShopPriceText(float price);

class ShopItem_Base : public eng::Component {
 public:
  using BuyClickFunc = std::function<void(eng::Button*)>;

  eng::Weak<eng::Image> imgBackground;
  eng::Weak<eng::Button> btnBuy;
  eng::Weak<eng::Text> textPrice;
  eng::Weak<eng::Object> objLine;
  const TShop* Config = nullptr;  // a row of the shop table
  ShopManager* mShopManager = nullptr;

  static void describe(eng::FieldList<ShopItem_Base>& f);

  virtual void LoadUI(const TShop& config, const BuyClickFunc& buyClick);
  virtual void OnLoad() {}
  void LoadPrice();
  void LoadBg(const std::string& sprite);
  std::vector<Dat_Item> LoadAllElements() const;  // the offer's drop as items
  void ShowDefault(int& idx);                     // ShowSelf when Show is 1, else HideSelf
  void ShowSelf(int& idx);                        // shows the tile; idx counts the shown ones
  void HideSelf();
  void DoClickFunc(const BuyClickFunc& onClickFunc);
  bool Shown() const;
};

class ShopItem_Big : public ShopItem_Base {
 public:
  std::string BG_GOLD, BG_WOOD;  // "pack/name" pictures
  eng::Weak<eng::Text> textName;
  eng::Weak<eng::Object> rootElement;
  eng::Weak<eng::Image> imgIcon;
  std::vector<Dat_Item> mAllElements;

  static void describe(eng::FieldList<ShopItem_Big>& f);
  void OnLoad() override;

 private:
  void ShowElement(eng::Object& entry, const Dat_Item& item);
};

class ShopItem_Small : public ShopItem_Base {
 public:
  std::string BG_GOLD, BG_WOOD;
  eng::Weak<eng::Image> imgIcon;
  eng::Weak<eng::Text> textNum;

  static void describe(eng::FieldList<ShopItem_Small>& f);
  void OnLoad() override;
};
