// DataManager: the player's saved progress, five records in scrambled files under
// "<data dir>/POJqOoSLojLN46o/". Init() loads them in a fixed order (player, items,
// levels, settings, rank); it must run after the configuration tables, because new item
// and rank records are filled from them. See data_base.hpp for missing and damaged files.
//
//   DataManager::instance().levelInfo.UpdateInfo(level, mapId, stars);  // saved at once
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
  const DataWriteRead* fileService() const { return m_DataWriteRead.get(); }

 private:
  std::unique_ptr<DataWriteRead> m_DataWriteRead;
};
