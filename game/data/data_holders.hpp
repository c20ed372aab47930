// The five record holders with the accessors the game uses. Every setter stores the
// value and saves the file at once. Raised counters go to analyticsHooks().userProperty.
#pragma once
#include <string>
#include <vector>

#include "game/data/data_base.hpp"

class PlayerInfo : public DataBase<Dat_PlayerInfo> {
 public:
  int guideStep() const { return data.guideStep; }
  void guideStep(int v);
  int StarCount() const { return data.starCount; }
  void StarCount(int v);
  int StarChestCount() const { return data.starChestCount; }
  void StarChestCount(int v);
  int LevelChestIdx() const { return data.levelChestIdx; }
  void LevelChestIdx(int v);
  int StarMeter() const { return data.starMeter; }
  void StarMeter(int v);
  int AdNum() const { return data.AdNum; }
  void AdNum(int v);  // raising it also reports the user property "AdNum"
  int StarsGainedCounted() const { return data.starsGainedCounted; }
  // Adds `stars` to the star counter and notes the level record's starsGained it now
  // holds, in one write.
  void CountGainedStars(int stars, int starsGained);
};

// Every change of a count is entered in the record's ledger under a label (what paid or
// granted it), in the same write: the counts of a new player's record equal the sums of
// the ledger.
class ItemInfo : public DataBase<Dat_ItemInfo> {
 public:
  static inline const std::string kUnlabelled = "other";
  // A new record lists every row of the Item table with count 0, in table order.
  void CheckAndInitItem(const std::string& itemId);  // adds a 0 count in memory only
  int GetItemNum(const std::string& itemId);
  void AddItem(const std::string& itemId, int num, const std::string& label = kUnlabelled);
  // No lower bound: callers check first.
  void DelItem(const std::string& itemId, int num, const std::string& label = kUnlabelled);
  void FixItem(const std::string& itemId, int num, const std::string& label = kUnlabelled);
  // What the ledger holds for `itemId` under `label` (0 when nothing).
  int Ledger(const std::string& label, const std::string& itemId) const;

 protected:
  void MakeDefault() override;
};

class LevelInfo : public DataBase<Dat_LevelInfo> {
 public:
  int Level() const { return data.currentLevel; }
  void Level(int v);
  int EnterLevel() const { return data.maxEnterLevel; }
  void EnterLevel(int v);  // raising it also reports the user property "max_level_id"
  // Keeps an existing entry's map and raises its stars to the larger count; else adds one.
  // Returns the stars the entry gained (0 when it already held as many), which are added
  // to StarsGained in the same write.
  int UpdateInfo(int level, int mapID, int star);
  int StarsGained() const { return data.starsGained; }
  // Points an existing entry at another map, its stars kept (a stored map that is gone).
  void ReplaceMapId(int level, int mapID);
  int QueryLevelStarInfo(int level) const;  // 0 when never started
  int QueryLevelMapId(int level) const;     // -1 when never started
  // Sum of stars over entries whose key, read as an integer, is at most levelCount.
  int QueryGetStarCount(int levelCount) const;
};

class GameSetting : public DataBase<Dat_GameSetting> {
 public:
  bool EnableBGM() const { return data.enabelBgm; }
  void EnableBGM(bool v);
  bool EnableSfx() const { return data.enableSfx; }
  void EnableSfx(bool v);
  int NowTime() const { return data.nowTime; }
  void NowTime(int v);
};

class RankInfo : public DataBase<Dat_RankInfo> {
 public:
  // A new record is "me" with the stars saved up to the current level (levelInfo), then
  // one rival per Leaderboard row with keys 1, 2, ... up to the row count.
  // The level record whose stars seed the player's entry of a new leaderboard.
  const LevelInfo* levelInfo = nullptr;

  const std::vector<Dat_RankListItem>& Leaderboards() const { return data.leaderboards; }
  void Leaderboards(std::vector<Dat_RankListItem> v);
  void SaveRankInfo() { SaveInfo(); }

 protected:
  void MakeDefault() override;
};
