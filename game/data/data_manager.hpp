// DataManager: the player's saved progress, five records in scrambled files under
// "<data dir>/POJqOoSLojLN46o/". Init() loads them in a fixed order (player, items,
// levels, settings, rank); it must run after the configuration tables, because new item
// and rank records are filled from them. See data_base.hpp for missing and damaged files.
//
//   DataManager::instance().StoreLevelStars(level, mapId, stars);  // saved at once
//
// Stars reach the player's star counter (starCount) where the level record gains them:
// StoreLevelStars is the one way the game stores a level's stars, so a star is counted
// once whichever screen stored it first. The two records are two files, written one
// after the other; the level record carries the running total of its gains
// (starsGained) and the player record the total it has counted (starsGainedCounted), so
// a gain whose player write never happened (the process was killed in between) is
// counted by the next Open(), and one that was written is not counted again.
//
// The player hears about the store through `notify` (installed by the start-up): once
// after a load that restored a record from its generations, once after a load that found
// a record and all its generations damaged (that record starts again from its defaults),
// and once when saving starts to fail. Records that could not be written are written again every kRetrySeconds of
// game time, and on the manager's destruction, until it works; after that a new failure
// is told again. A notice the listener does not take (returns false) is offered again
// next frame.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/single_manager.hpp"
#include "game/data/data_holders.hpp"

enum class DataNotice { ProgressRestored, ProgressLost, CannotSave };

class DataManager : public SingleManager<DataManager> {
 public:
  static constexpr float kRetrySeconds = 2.f;

  PlayerInfo playerInfo;
  ItemInfo itemInfo;
  LevelInfo levelInfo;
  GameSetting gameSetting;
  RankInfo rankInfo;
  std::function<bool(DataNotice)> notify;  // true when the player was told

  void Init() override;  // Open(WritePath + "/" + LOCAL_DATA_PATH + "/")
  // Loads the five records from `directory` with the configured save key.
  void Open(const std::string& directory);
  // Stores the level's stars (LevelInfo::UpdateInfo) and adds what its entry gained to
  // the star counter. Returns that gain.
  int StoreLevelStars(int level, int mapID, int star);
  // Adds to the star counter what the level record gained beyond what it counted.
  void CountPendingStars();
  const DataWriteRead* fileService() const { return m_DataWriteRead.get(); }
  // Writes the records changed since the last flush (save_flush.hpp); true when all were.
  bool FlushSaves();
  // The records the last Open() restored from a generation.
  const std::vector<std::string>& RestoredRecords() const { return m_restored; }
  // The records the last Open() found damaged with no generation to restore.
  const std::vector<std::string>& LostRecords() const { return m_lost; }

  void update(float dt) override;
  void onDestroy() override;

 private:
  void Tell(DataNotice notice, bool& due);

  std::unique_ptr<DataWriteRead> m_DataWriteRead;
  std::vector<std::string> m_restored;
  std::vector<std::string> m_lost;
  bool m_restoredDue = false;
  bool m_lostDue = false;
  bool m_cannotSaveDue = false;
  bool m_cannotSaveTold = false;
  float m_retryIn = kRetrySeconds;
};
