// DropManager: turns a row of the Drop table into item records the item manager can
// credit (chests, shop bundles).
//
//   std::vector<Dat_Item> items = DropManager::instance().LoadDropByID(381);
//   ItemManager::instance().AddItems(items, "StarBox");
//
// Entries are kept in table order; an entry whose item id is not in the Item table is
// left out (logged), and an unknown drop id gives an empty list.
#pragma once
#include <vector>

#include "game/core/single_manager.hpp"
#include "game/level/item_manager.hpp"

class DropManager : public SingleManager<DropManager> {
 public:
  void Init() override {}
  std::vector<Dat_Item> LoadDropByID(int dropId) const;
};
