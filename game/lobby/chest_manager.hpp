// ChestManager: the two lobby chests. The star chest opens once per star chest waiting
// (every 20 stars on the meter make one); the level chest opens once the current level
// reaches the Level of its next LevelChest row, each row once, in order.
//
//   ChestManager::instance().Init();                 // start-up, after DropManager
//   ChestManager::instance().StarChest().OpenBox();  // toast 20033 when none waits
//   ChestManager::instance().LevelChest().OpenBox(); // toast 20034 before its level
//
// An opening takes the chest's drop as item records and opens "chestaward" with a
// ChestAttr (the ChestEffect row of the chest's look, the items, the advert placement).
// Counters live in the player record and are saved on every change; changes raise
// PLAYER_STARCHEST_CHANGE and PLAYER_LEVELCHEST_CHANGE. The items are granted as the
// chest opens, for the counter the opening moved (DataManager::Grant under the
// placement's label): the counter, the grant and the items land together.
// Past the last LevelChest row the level chest stays closed (LoadLevelChestConfig null).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/config/table_rows.hpp"
#include "game/core/singleton.hpp"
#include "game/level/item_manager.hpp"

struct ChestType {
  static constexpr int PACKAGE = 1;
  static constexpr int CHEST = 2;
};

// Parameter of "chestaward" (Dat_UI_Param objectValue).
struct ChestAttr {
  TChestEffect effect;
  std::vector<Dat_Item> items;
  std::string adPlaceMent;  // "StarBox" or "LevelBox"
};

class ChestHelper {
 public:
  std::function<void()> OnOpenChest;
  void OpenBox() {
    if (OnOpenChest) OnOpenChest();
  }
};

class ChestManager : public SingleTon<ChestManager> {
 public:
  static constexpr int StarBoxLimit = 20;

  void Init() override;

  const TLevelChest* LoadLevelChestConfig() const;  // the row of the next level chest
  int GetLevelChestIdx() const;
  void AddLevelChestIdx();
  int GetStarChestCount() const;
  void AddStarChestCount();
  void SubStarChestCount();
  ChestHelper& StarChest() { return mStarChest; }
  ChestHelper& LevelChest() { return mLevelChest; }

  void OnOpenStarChest();
  void OnOpenLevelChest();
  // Grants the drop for the counter the caller has just changed and opens "chestaward".
  void OpenBoxByDropID(int chestId, int dropId, const std::string& placeMent);

 private:
  ChestHelper mLevelChest, mStarChest;
};
