#include "game/level/shop_manager.hpp"

#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/core/event_buses.hpp"
#include "game/level/drop_manager.hpp"
#include "game/level/item_manager.hpp"
#include "game/services/analytics.hpp"

namespace {
int GoldPrice(const TShop& cfg) { return static_cast<int>(cfg.Price); }
}  // namespace

void ShopManager::Init() {
  mShopConfig = &ConfigManager::instance().Shop;
  LoadConfig();
}

void ShopManager::LoadConfig() {
  // Emptied first, so a second Init rebuilds the shelf instead of doubling it.
  mShopShelf.clear();
  if (!mShopConfig) return;
  // The row must be bound by reference: the shelf keeps its address inside the table, and the
  // address of a loop copy would dangle.
  for (const auto& [id, row] : *mShopConfig)
    if (row.Shelf == 1) mShopShelf.push_back(&row);
}

const TShop* ShopManager::GetShopCfg(int shopId) const { return mShopConfig ? mShopConfig->find(shopId) : nullptr; }

std::string ShopManager::GetShopIcon(const TShop& cfg) const { return Constant::BUNDLE_COMMON + "/" + cfg.Image; }

bool ShopManager::CheckCanBuy(int shopId) const {
  const TShop* cfg = GetShopCfg(shopId);
  return cfg && CheckCanBuy(*cfg);
}

bool ShopManager::CheckCanBuy(const TShop& cfg) const {
  switch (cfg.PType) {
    case kPriceGold: return ItemManager::instance().GetItemNum(Constant::ITEM_GOLD) >= cfg.Price;
    case kPriceGranted: return true;
    default: return false;
  }
}

void ShopManager::BuyShop(int shopId, const Reaction& onSuccess, const Reaction& onFailed) {
  if (const TShop* cfg = GetShopCfg(shopId)) BuyShop(*cfg, onSuccess, onFailed);
}

void ShopManager::BuyShop(const TShop& cfg, const Reaction& onSuccess, const Reaction& onFailed) {
  if (!CheckCanBuy(cfg)) {
    if (onFailed) onFailed();
    return;
  }
  {
    DataManager::SaveTogether together = DataManager::instance().Together();  // the price with the reward
    UseBuyItem(cfg);
    AddShopReward(cfg);
  }
  if (onSuccess) onSuccess();
}

void ShopManager::UseBuyItem(const TShop& cfg) {
  if (cfg.PType != kPriceGold) return;
  const int price = GoldPrice(cfg);
  ItemManager::instance().DelItem(Constant::ITEM_GOLD, price, cfg.Brennik);
  PackageData spent;
  AddPackageNumById(Constant::ITEM_GOLD, price, spent);
  AnalyticsPackage(cfg.Brennik, "Package_Reduce", spent);
}

void ShopManager::AddShopReward(const TShop& cfg) {
  ItemManager::instance().AddItems(DropManager::instance().LoadDropByID(cfg.Content), cfg.Brennik);
  UIEvent& bus = UiEvents();
  // In a listening PropCtrl this also empties the booster selection, so boosters ticked before the
  // purchase must be picked again.
  bus.NotifyEvent(UIEventID::PROP_REFRESHVIEW);
  bus.NotifyEvent(UIEventID::PROP_REFRESHCOUNT);
}
