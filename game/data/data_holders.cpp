/*
 * Changes and queries the saved records in memory, and builds the default item and rank records. A
 * setter assigns its field and then calls SaveInfo, which hands the whole record to the file
 * service. Changes of item counts all go through AddItem, so that count and ledger move together,
 * and level stars go through UpdateInfo, which keeps the running total of gains. The two
 * MakeDefault overrides run when loading finds no readable record; they read the configuration
 * tables, which must be filled by then.
 */
#include "game/data/data_holders.hpp"

#include <algorithm>
#include <climits>

#include "game/config/cell_code.hpp"
#include "game/config/config_manager.hpp"
#include "game/core/saturating.hpp"
#include "game/data/analytics_hooks.hpp"

namespace {
// Calling an empty std::function throws, so a hook that was not installed is tested for first and
// the value is dropped.
void Report(const std::string& name, int value) {
  if (analyticsHooks().userProperty) analyticsHooks().userProperty(name, value);
}
}  // namespace

// ---- PlayerInfo ----

void PlayerInfo::guideStep(int v) { data.guideStep = v; SaveInfo(); }
void PlayerInfo::StarCount(int v) { data.starCount = v; SaveInfo(); }
void PlayerInfo::StarChestCount(int v) { data.starChestCount = v; SaveInfo(); }
void PlayerInfo::LevelChestIdx(int v) { data.levelChestIdx = v; SaveInfo(); }
// `starsGained` is the level record's new total, not a difference: with 10 stars and 5 counted,
// the call (2, 7) leaves 12 stars and 7 counted. Saving both fields at once keeps a stop from
// separating them, which would count the gain twice or lose it.
void PlayerInfo::CountGainedStars(int stars, int starsGained) {
  data.starCount = AddSaturated(data.starCount, stars, 0, record_limits::kMaxCount);
  data.starsGainedCounted = starsGained;
  SaveInfo();
}
void PlayerInfo::StarMeter(int v) { data.starMeter = v; SaveInfo(); }
void PlayerInfo::AdNum(int v) {
  // The comparison needs the old value, so it comes before the assignment; an equal or lower
  // number is stored without a report.
  if (v > data.AdNum) Report("AdNum", v);
  data.AdNum = v;
  SaveInfo();
}

// ---- ItemInfo ----

void ItemInfo::CheckAndInitItem(const std::string& itemId) {
  if (!data.items.contains(itemId)) data.items.set(itemId, 0);
}
// Not a pure read: an unknown id is added with 0, which makes the dereference valid, and the next
// save of the record carries that entry.
int ItemInfo::GetItemNum(const std::string& itemId) {
  CheckAndInitItem(itemId);
  return *data.items.find(itemId);
}
// Counts stop at the ends of their range rather than wrap (record_limits.hpp); the ledger
// enters the change the count really took.
void ItemInfo::AddItem(const std::string& itemId, int num, const std::string& label) {
  int& count = data.items[itemId];
  const int before = count;
  // The sum is formed in 64 bits so that it cannot overflow before it is clamped. With the count 2
  // below the upper bound, adding 5 raises it by 2, and the ledger entry below also gets 2.
  count = ClampTo(std::int64_t{count} + num, -record_limits::kMaxCount, record_limits::kMaxCount);
  int& entry = data.ledger[label][itemId];
  entry = ClampTo(std::int64_t{entry} + count - before, -record_limits::kMaxCount, record_limits::kMaxCount);
  SaveInfo();
}
void ItemInfo::DelItem(const std::string& itemId, int num, const std::string& label) {
  // Negating in 64 bits matters for INT_MIN, whose negation does not fit an int; the clamp turns
  // it into INT_MAX.
  AddItem(itemId, ClampTo(-std::int64_t{num}, INT_MIN, INT_MAX), label);
}
// Sets the count to `num` by adding the difference, so the correction reaches the ledger too: a
// count of 3 fixed to 10 enters 7 under the label.
void ItemInfo::FixItem(const std::string& itemId, int num, const std::string& label) {
  const int before = data.items.contains(itemId) ? *data.items.find(itemId) : 0;
  AddItem(itemId, ClampTo(std::int64_t{num} - before, INT_MIN, INT_MAX), label);
}
int ItemInfo::Ledger(const std::string& label, const std::string& itemId) const {
  const OrderedDict<std::string, int>* counts = data.ledger.find(label);
  const int* entry = counts ? counts->find(itemId) : nullptr;
  return entry ? *entry : 0;
}

// The ledger can start empty because zero counts agree with empty sums.
void ItemInfo::MakeDefault() {
  data = Dat_ItemInfo{};
  for (const auto& [id, row] : ConfigManager::instance().Item) data.items.set(id, 0);
}

// ---- LevelInfo ----

void LevelInfo::Level(int v) { data.currentLevel = v; SaveInfo(); }
void LevelInfo::EnterLevel(int v) {
  if (v > data.maxEnterLevel) Report("max_level_id", v);
  data.maxEnterLevel = v;
  SaveInfo();
}

// Only an improvement counts as a gain: an entry with 2 stars finished with 3 returns 1, and
// finished with 1 it returns 0 and keeps its 2. A negative `star` never lowers the total.
int LevelInfo::UpdateInfo(int level, int mapID, int star) {
  const std::string key = std::to_string(level);
  int gained = std::max(0, star);
  if (::Level* entry = data.levelStarMapping.find(key)) {
    gained = std::max(0, star - entry->star);
    entry->star = std::max(entry->star, star);
  } else {
    data.levelStarMapping.set(key, ::Level{mapID, star});
  }
  data.starsGained = AddSaturated(data.starsGained, gained, 0, record_limits::kMaxCount);
  SaveInfo();
  return gained;
}

void LevelInfo::ReplaceMapId(int level, int mapID) {
  ::Level* entry = data.levelStarMapping.find(std::to_string(level));
  // For a level without an entry, UpdateInfo adds one with 0 stars and saves it, so the return
  // avoids a second save.
  if (!entry) {
    UpdateInfo(level, mapID, 0);
    return;
  }
  entry->mapID = mapID;
  SaveInfo();
}

int LevelInfo::QueryLevelStarInfo(int level) const {
  const ::Level* entry = data.levelStarMapping.find(std::to_string(level));
  return entry ? entry->star : 0;
}

int LevelInfo::QueryLevelMapId(int level) const {
  const ::Level* entry = data.levelStarMapping.find(std::to_string(level));
  return entry ? entry->mapID : -1;
}

int LevelInfo::QueryGetStarCount(int levelCount) const {
  int sum = 0;
  for (const auto& [key, entry] : data.levelStarMapping) {
    int level = 0;
    // Keys are text, so they are parsed to compare as numbers; as strings, "10" would sort before
    // "9". Keys that do not parse are left out of the sum.
    if (ParseCellInt(key, level) && level <= levelCount) sum = AddSaturated(sum, entry.star);
  }
  return sum;
}

// ---- GameSetting ----

void GameSetting::EnableBGM(bool v) { data.enabelBgm = v; SaveInfo(); }
void GameSetting::EnableSfx(bool v) { data.enableSfx = v; SaveInfo(); }
void GameSetting::NowTime(int v) { data.nowTime = v; SaveInfo(); }

// ---- RankInfo ----

void RankInfo::Leaderboards(std::vector<Dat_RankListItem> v) { data.leaderboards = std::move(v); SaveInfo(); }

void RankInfo::MakeDefault() {
  data = Dat_RankInfo{};
  Dat_RankListItem me;
  me.name = "me";
  // `levelInfo` must be set and loaded before this holder's Init, or the player's entry starts
  // with 0 stars.
  me.starsCount = levelInfo ? levelInfo->QueryGetStarCount(levelInfo->Level()) : 0;
  data.leaderboards.push_back(me);
  const auto& rows = ConfigManager::instance().Leaderboard;
  for (int key = 1; key <= static_cast<int>(rows.size()); ++key) {
    const TLeaderboard* row = rows.find(key);
    if (!row) continue;  // keys should run 1..count; a gap is skipped rather than invented
    Dat_RankListItem r;
    r.name = row->Name;
    r.ChangeNum = row->ChangeNu;
    r.s1w = row->S1W;
    r.s2w = row->S2W;
    r.s3w = row->S3W;
    r.FStrategy = row->FStrategy;
    r.FS = row->FS;
    r.FWait = row->FWait;
    data.leaderboards.push_back(r);
  }
}
