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
// A reward and what paid for it land together (Grant): the record that pays (the player
// record for a chest, the level record for a win's pass gold) holds, beside the counter
// that paid, the running total of what it granted under the reward's label; the item
// record holds the counts and, under the same label, what it has credited. The paying
// record is written first: a stop between the two writes leaves a grant the item record
// lacks, which the next Open() credits, once. A ledger ahead of its grants (the paying
// record put back from an older generation) raises the grants to it, so nothing is paid
// again.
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
// The records that pay for grants.
enum class GrantSource { Player, Level };
// (credited item id, count) pairs of one grant.
using ItemCounts = std::vector<std::pair<std::string, int>>;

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
  // Grants `items` for what the caller has just changed in `source`'s record: the grant
  // joins the source's totals under `label` and the items their counts, each record
  // written once, the source first. Callers change the cost and call this inside one
  // SaveTogether (or one frame of the running game).
  void Grant(GrantSource source, const std::string& label, const ItemCounts& items);
  // Credits what the paying records granted beyond what the item record holds.
  void CreditPendingGrants();
  // While the returned guard lives, saves are noted and made at its end in the order the
  // game made them, each record once where it was saved again before any other: the
  // running game's frame-end writing, for a change that spans several saves.
  class SaveTogether;
  SaveTogether Together();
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
  GrantTotals& GrantsOf(GrantSource source);
  void SaveSource(GrantSource source);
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

class DataManager::SaveTogether {
 public:
  explicit SaveTogether(DataWriteRead* io);
  SaveTogether(SaveTogether&& other) noexcept : m_io(other.m_io) { other.m_io = nullptr; }
  SaveTogether(const SaveTogether&) = delete;
  SaveTogether& operator=(const SaveTogether&) = delete;
  ~SaveTogether();

 private:
  DataWriteRead* m_io;  // null when saves were deferred already
};
