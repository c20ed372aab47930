/*
 * Groups the item rows by kind and routes changes to the player's owned counts through the data
 * manager, which holds the numbers; the only state kept here is the grouping and the pre-level
 * selection. Credits first resolve the id through the row's `Actual`, while reads and removals use
 * the id exactly as given. The public credit and removal calls change the counts first and raise
 * the change event afterwards, so a listener that reads a count sees the new value. Init must run
 * after the tables are loaded, because the groups point into them.
 */
#include "game/level/item_manager.hpp"

#include <algorithm>

#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/data/data_manager.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
void RaiseItemChange() { UIManager::instance().UIevents.NotifyEvent(UIEventID::ON_ITEM_CHANGE); }
}  // namespace

std::string Dat_Item::Sprite() const {
  if (!config || config->Icon.empty()) return {};
  return Constant::BUNDLE_ITEM_ICON + "/" + config->Icon;
}

void ItemManager::Init() {
  typeConfigs.clear();
  helpID.clear();
  for (const auto& entry : ConfigManager::instance().Item) {
    const auto& row = entry.second;  // a plain reference: not every compiler lets a lambda capture a binding
    auto group = std::find_if(typeConfigs.begin(), typeConfigs.end(), [&](const auto& g) { return g.first == row.Type; });
    // The insert can move the groups, so `group` is taken again from its result. New kinds go at
    // the end, which keeps them in order of first appearance.
    if (group == typeConfigs.end()) group = typeConfigs.insert(typeConfigs.end(), {row.Type, {}});
    // Stores the address of the table's own row, so it is valid only as long as that row stays in
    // place.
    group->second.push_back(&row);
  }
}

const TItem* ItemManager::GetItemConfig(const std::string& itemId) const {
  return ConfigManager::instance().Item.find(itemId);
}

std::optional<Dat_Item> ItemManager::GetItemData(const std::string& itemId, int num) const {
  const TItem* row = GetItemConfig(itemId);
  if (!row) return std::nullopt;
  return Dat_Item{itemId, num, row};
}

const std::vector<const TItem*>* ItemManager::GetItemsByType(int type) const {
  // The returned address points into `typeConfigs`, so the next Init invalidates it.
  for (const auto& [t, rows] : typeConfigs)
    if (t == type) return &rows;
  return nullptr;
}

std::string ItemManager::LoadItemSprite(const std::string& itemId) const {
  const TItem* row = GetItemConfig(itemId);
  return row ? Dat_Item{itemId, 0, row}.Sprite() : std::string();
}

int ItemManager::GetItemNum(const std::string& itemId) const {
  return DataManager::instance().itemInfo.GetItemNum(itemId);
}

bool ItemManager::CheckEnough(const std::string& itemId, int num) const { return GetItemNum(itemId) >= num; }

// Follows `Actual` one step only: if row "a" names "b", the credit lands on "b" whatever row "b"
// itself names.
std::string ItemManager::CreditedId(const std::string& itemId) const {
  const TItem* row = GetItemConfig(itemId);
  if (!row) return {};
  return row->Actual.empty() ? itemId : row->Actual;
}

void ItemManager::My_AddItem(const std::string& itemId, int num, const std::string& label) {
  const std::string target = CreditedId(itemId);
  if (!target.empty()) DataManager::instance().itemInfo.AddItem(target, num, label);
}

void ItemManager::AddItem(const std::string& itemId, int num, const std::string& label) {
  My_AddItem(itemId, num, label);
  RaiseItemChange();
}

void ItemManager::AddItems(const std::vector<Dat_Item>& items, const std::string& label) {
  AddItems(items, label, label);
}

void ItemManager::AddItems(const std::vector<Dat_Item>& items, const std::string& label,
                           const std::string& ledgerLabel) {
  PackageData record;
  for (const Dat_Item& item : items) {
    // Uses the silent credit, so three items raise one event after the loop instead of three.
    My_AddItem(item.id, item.num, ledgerLabel);
    AddPackageNumById(CreditedId(item.id), item.num, record);
  }
  RaiseItemChange();
  AnalyticsPackage(label, "Package_Add", record);
}

void ItemManager::GrantItems(GrantSource source, const std::vector<Dat_Item>& items, const std::string& label) {
  ItemCounts credits;
  PackageData record;
  for (const Dat_Item& item : items) {
    const std::string target = CreditedId(item.id);
    // Skipping here keeps an unknown id out of both the credits and the analytics record.
    if (target.empty()) continue;
    credits.emplace_back(target, item.num);
    AddPackageNumById(target, item.num, record);
  }
  // All credits go in one call, so they are handed over together with the source's record, before
  // listeners are told.
  DataManager::instance().Grant(source, label, credits);
  RaiseItemChange();
  AnalyticsPackage(label, "Package_Add", record);
}

void ItemManager::DelItem(const std::string& itemId, int num, const std::string& label) {
  DataManager::instance().itemInfo.DelItem(itemId, num, label);
  RaiseItemChange();
}

bool ItemManager::IsHelpSelected(const std::string& itemId) const {
  return std::find(helpID.begin(), helpID.end(), itemId) != helpID.end();
}

void ItemManager::ToggleHelp(const std::string& itemId) {
  auto it = std::find(helpID.begin(), helpID.end(), itemId);
  if (it != helpID.end()) helpID.erase(it);
  else helpID.push_back(itemId);
}

std::vector<std::string> ItemManager::UseHelpItem() {
  std::vector<std::string> picked;
  // The swap leaves `helpID` empty, so a second call returns nothing until the player picks again.
  picked.swap(helpID);
  return picked;
}
