// The five saved records and their JSON text form. Fields are serialised under their
// own names, in declaration order; defaults are the member initialisers, and Init(true)
// fills what a brand-new player gets beyond them (item counts, the leaderboard).
// Reading: a missing field keeps its default, unknown keys are ignored, a field of the
// wrong JSON type makes the whole text unreadable (FromJsonText returns false).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ordered_dict.hpp"

// Grants and item changes all told, by label: label -> item id -> count. A record that pays
// for a reward (a chest spent, a level won) holds the grants it promised, in the same
// write as what paid; the item record's ledger holds every change of its counts, the
// credited grants among them under the same labels (DataManager::Grant).
using GrantTotals = OrderedDict<std::string, OrderedDict<std::string, int>>;

class DataModel {
 public:
  virtual ~DataModel() = default;
  // Fills the defaults of a new record; the flag is always true.
  virtual void Init(bool isAllInit) {}
};

struct Dat_PlayerInfo : DataModel {
  int uid = 1001;
  std::string nick = "Wobbin";
  int guideStep = 0;
  int starCount = 0;
  int starChestCount = 0;
  int levelChestIdx = 1;
  int AdNum = 0;
  // The level record's starsGained as far as starCount holds it (see Dat_LevelInfo).
  int starsGainedCounted = 0;
  int starMeter = 0;  // stars towards the next star chest; starCount is the lifetime total
  GrantTotals grants;  // the chests' rewards ("StarBox", "LevelBox"), with the counters that paid
};

// items: item id -> owned count. A new player's record holds every item of the table at 0.
struct Dat_ItemInfo : DataModel {
  OrderedDict<std::string, int> items;
  GrantTotals ledger;  // every change of `items`, by label; a new player's counts are all 0
};

struct Level {
  int mapID = 0;  // map number of the level file
  int star = 0;   // best stars, 0-3
  bool operator==(const Level&) const = default;
};

struct Dat_LevelInfo : DataModel {
  int currentLevel = 1;   // highest level unlocked
  int maxEnterLevel = 1;  // highest level ever started
  OrderedDict<std::string, Level> levelStarMapping;  // level number (decimal) -> Level
  // Every star the entries have gained, all told: written with the entry that gained, so
  // a gain the player record has not counted yet (starsGained above its
  // starsGainedCounted) survives a stop between the two files' writes.
  int starsGained = 0;
  GrantTotals grants;  // the wins' pass gold ("LevelPass"), with the progress that earned it
  void Init(bool isAllInit) override;
};

struct Dat_GameSetting : DataModel {
  bool enabelBgm = true;  // spelled as stored
  bool enableSfx = true;
  int nowTime = 0;
};

struct Dat_RankListItem {
  std::string name;
  int starsCount = 0;
  int ChangeNum = 0;
  int s1w = 0, s2w = 0, s3w = 0;
  int FStrategy = 0, FS = 0, FWait = 0;
  bool operator==(const Dat_RankListItem&) const = default;
};

// A new player's leaderboard: the own entry "me" first, then one entry per rival.
struct Dat_RankInfo : DataModel {
  std::vector<Dat_RankListItem> leaderboards;
};

// One-line JSON text, every character outside 32-126 written as \uXXXX.
std::string ToJsonText(const Dat_PlayerInfo& r);
std::string ToJsonText(const Dat_ItemInfo& r);
std::string ToJsonText(const Dat_LevelInfo& r);
std::string ToJsonText(const Dat_GameSetting& r);
std::string ToJsonText(const Dat_RankInfo& r);
// Replaces `out` with the record in `text`; false with `problem` set when unreadable
// (then `out` is unchanged).
bool FromJsonText(std::string_view text, Dat_PlayerInfo& out, std::string* problem);
bool FromJsonText(std::string_view text, Dat_ItemInfo& out, std::string* problem);
bool FromJsonText(std::string_view text, Dat_LevelInfo& out, std::string* problem);
bool FromJsonText(std::string_view text, Dat_GameSetting& out, std::string* problem);
bool FromJsonText(std::string_view text, Dat_RankInfo& out, std::string* problem);
