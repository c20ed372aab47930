#include "game/data/data_manager.hpp"

#include "game/config/constant.hpp"
#include "game/core/path_manager.hpp"

void DataManager::Init() {
  SingleManager<DataManager>::Init();
  Open(PathManager::instance().WritePath() + "/" + Constant::LOCAL_DATA_PATH + "/");
}

void DataManager::Open(const std::string& directory) {
  m_DataWriteRead = std::make_unique<DataWriteRead>(directory, Encry());
  playerInfo.Init("DAT_PLAYER_INFO", *m_DataWriteRead);
  itemInfo.Init("DAT_ITEM_INFO", *m_DataWriteRead);
  levelInfo.Init("DAT_LEVEL_INFO", *m_DataWriteRead);
  gameSetting.Init("DAT_GAME_SETTING", *m_DataWriteRead);
  rankInfo.levelInfo = &levelInfo;
  rankInfo.Init("DAT_RANK_INFO", *m_DataWriteRead);
}

int DataManager::StoreLevelStars(int level, int mapID, int star) {
  const int gained = levelInfo.UpdateInfo(level, mapID, star);
  if (gained > 0) playerInfo.StarCount(playerInfo.StarCount() + gained);
  return gained;
}
