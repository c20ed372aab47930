// ShopManager: the shop table and the one purchase operation of the game. The lobby's
// shelves, the shop window and the booster purchase window all buy through BuyShop.
//
//   ShopManager::instance().Init();     // start-up, after ConfigManager, ItemManager, DropManager
//   ShopManager::instance().BuyShop(21, [] { /* bought */ }, [] { /* too little gold */ });
//
// An offer (TShop row) is priced by PType: 1 needs at least `Price` gold and takes it
// truncated to a whole number (99.5 needs 100, takes 99); 2 is granted when taken (this build has no money store). Any other PType can
// never be bought. A purchase takes the gold ("Package_Reduce" with the row's `Brennik`),
// credits the offer's drop (ItemManager::AddItems: one "Package_Add" with `Brennik`), then
// raises PROP_REFRESHVIEW and PROP_REFRESHCOUNT so the booster displays recount.
// The shelf is the rows with Shelf 1 in table order; shelf builders sort it in place.
// Rows are held by address: Init again after the tables are reloaded.
// Not supported: prices above int range.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/core/ordered_dict.hpp"
#include "game/config/table_rows.hpp"
#include "game/core/single_manager.hpp"

class ShopManager : public SingleManager<ShopManager> {
 public:
  enum PriceType { kPriceGold = 1, kPriceGranted = 2 };
  using Reaction = std::function<void()>;

  void Init() override;  // takes the shop table, builds the shelf
  void LoadConfig();

  std::vector<const TShop*>& GetShopShelf() { return mShopShelf; }
  const TShop* GetShopCfg(int shopId) const;  // null: not in the table
  std::string GetShopIcon(const TShop& cfg) const;  // "common/<Image>", for eng::Image::setSprite

  bool CheckCanBuy(int shopId) const;  // false for an id not in the table
  bool CheckCanBuy(const TShop& cfg) const;
  // An id not in the table does nothing and calls neither reaction.
  void BuyShop(int shopId, const Reaction& onSuccess, const Reaction& onFailed);
  // Too little gold for a gold offer (or a PType that cannot be bought): onFailed, nothing
  // changes. Otherwise UseBuyItem, AddShopReward, onSuccess. Empty reactions are skipped.
  void BuyShop(const TShop& cfg, const Reaction& onSuccess, const Reaction& onFailed);
  void UseBuyItem(const TShop& cfg);     // the price half: gold offers only
  void AddShopReward(const TShop& cfg);  // the drop half, and the refresh events

 private:
  const OrderedDict<int, TShop>* mShopConfig = nullptr;  // ConfigManager's table
  std::vector<const TShop*> mShopShelf;
};
