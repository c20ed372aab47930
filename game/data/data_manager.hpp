// DataManager: the player's saved progress, five records in scrambled files under
// "<data dir>/POJqOoSLojLN46o/". Init() loads them in a fixed order (player, items,
// levels, settings, rank); it must run after the configuration tables, because new item
// and rank records are filled from them. See data_base.hpp for missing and damaged files.
//
//   DataManager::instance().StoreLevelStars(level, mapId, stars);  // saved at once
//
// Stars reach the player's star counter (starCount) where the level record gains them:
// StoreLevelStars is the one way the game stores a level's stars, so a star is counted
// once whichever screen stored it first.
#pragma once
#include <memory>
#include <string>

#include "game/core/single_manager.hpp"
#include "game/data/data_holders.hpp"

class DataManager : public SingleManager<DataManager> {
 public:
  PlayerInfo playerInfo;
  ItemInfo itemInfo;
  LevelInfo levelInfo;
  GameSetting gameSetting;
  RankInfo rankInfo;

  void Init() override;  // Open(WritePath + "/" + LOCAL_DATA_PATH + "/")
  // Loads the five records from `directory` with the configured save key.
  void Open(const std::string& directory);
  // Stores the level's stars (LevelInfo::UpdateInfo) and adds what its entry gained to
  // the star counter. Returns that gain.
  int StoreLevelStars(int level, int mapID, int star);
  const DataWriteRead* fileService() const { return m_DataWriteRead.get(); }

 private:
  std::unique_ptr<DataWriteRead> m_DataWriteRead;
};
