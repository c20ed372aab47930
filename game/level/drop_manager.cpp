/*
 * Resolves a drop id to its table row, then each entry to an item record through the item manager.
 */
#include "game/level/drop_manager.hpp"

#include <string>

#include "eng/core/log.hpp"
#include "game/config/config_manager.hpp"

std::vector<Dat_Item> DropManager::LoadDropByID(int dropId) const {
  std::vector<Dat_Item> items;
  const TDrop* drop = ConfigManager::instance().Drop.find(dropId);
  if (!drop) {
    eng::log::error("no drop " + std::to_string(dropId));
    return items;
  }
  // Drop entries hold numeric ids while the item manager is asked by text, so id 3 is looked up as
  // "3".
  for (const Dat_Drop& entry : drop->Content) {
    if (auto item = ItemManager::instance().GetItemData(std::to_string(entry.id), entry.num)) items.push_back(*item);
    else eng::log::error("drop " + std::to_string(dropId) + " names unknown item " + std::to_string(entry.id));
  }
  return items;
}
