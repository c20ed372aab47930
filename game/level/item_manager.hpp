// ItemManager: the item table grouped by kind, and the player's owned counts of gold and
// boosters. Every change saves at once (ItemInfo) and raises ON_ITEM_CHANGE on the
// interface bus.
//
//   ItemManager::instance().Init();                       // after ConfigManager, DataManager
//   if (ItemManager::instance().CheckEnough("0", 100)) ...
//   ItemManager::instance().AddItems({{"0", 20}}, "LevelPass");   // one "Package_Add" record
//   std::vector<std::string> picks = ItemManager::instance().UseHelpItem();
//
// Item ids are the keys of the Item table: "0" gold, "1"-"4" in-level boosters (Type 1),
// "5"-"7" pre-level boosters (Type 2). A row whose `Actual` is set credits that id instead
// (a bundle row standing for gold, say). Ids missing from the table are ignored: getters
// answer null / 0, credits do nothing.
// HelpID is the start panel's selection of pre-level boosters, consumed by the goal preview.
// Not supported: negative credits (use DelItem), counts above int range.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/config/table_rows.hpp"
#include "game/core/single_manager.hpp"
#include "game/data/data_manager.hpp"

// An item with a quantity (drops, chests, shop rewards, level rewards).
struct Dat_Item {
  std::string id;
  int num = 0;
  const TItem* config = nullptr;  // row of the Item table; never null for a Dat_Item from GetItemData
  // "itemicon/<Icon>", for eng::Image::setSprite; empty when the row has no icon.
  std::string Sprite() const;
};

class ItemManager : public SingleManager<ItemManager> {
 public:
  void Init() override;  // groups the Item table by Type; reads nothing else

  // ---- table ----
  std::optional<Dat_Item> GetItemData(const std::string& itemId, int num) const;  // nullopt: unknown id
  const TItem* GetItemConfig(const std::string& itemId) const;                   // null: unknown id
  const std::vector<const TItem*>* GetItemsByType(int type) const;                // null: no such Type
  std::string LoadItemSprite(const std::string& itemId) const;                   // "itemicon/item_1"; "" unknown

  // ---- owned counts (DataManager::itemInfo) ----
  int GetItemNum(const std::string& itemId) const;
  bool CheckEnough(const std::string& itemId, int num) const;  // owned >= num
  // Every change is entered in the saved ledger under a label (data_holders.hpp).
  // Credit, then ON_ITEM_CHANGE.
  void AddItem(const std::string& itemId, int num, const std::string& label = ItemInfo::kUnlabelled);
  void AddItem(const Dat_Item& item) { AddItem(item.id, item.num); }
  // Credits each item in order, one ON_ITEM_CHANGE, then one "Package_Add" record with
  // source `label` counting every item under the id it was credited to. The ledger
  // enters them under `label`, or under `ledgerLabel` when given.
  void AddItems(const std::vector<Dat_Item>& items, const std::string& label);
  void AddItems(const std::vector<Dat_Item>& items, const std::string& label, const std::string& ledgerLabel);
  // AddItems for a reward that `source`'s record paid for (DataManager::Grant): the grant
  // and the cost the caller changed in that record land together with the items.
  void GrantItems(GrantSource source, const std::vector<Dat_Item>& items, const std::string& label);
  // No lower bound: callers check first.
  void DelItem(const std::string& itemId, int num, const std::string& label = ItemInfo::kUnlabelled);

  // ---- pre-level booster selection (start panel -> goal preview) ----
  std::vector<std::string>& HelpID() { return helpID; }
  bool IsHelpSelected(const std::string& itemId) const;
  void ToggleHelp(const std::string& itemId);   // appends, or removes when selected
  std::vector<std::string> UseHelpItem();      // the selection in order; empties it

 private:
  // The id a credit of `itemId` lands on (`Actual` when set), or "" for unknown ids.
  std::string CreditedId(const std::string& itemId) const;
  void My_AddItem(const std::string& itemId, int num, const std::string& label);

  std::vector<std::pair<int, std::vector<const TItem*>>> typeConfigs;  // by Type, table order
  std::vector<std::string> helpID;
};
