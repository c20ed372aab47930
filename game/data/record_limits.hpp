// The valid range of every number in the saved records, and the clamp applied to a record
// as it is loaded: a damaged or hand-edited file may hold any int (a level of 2^31-1,
// that much gold), and sums made from such values later would wrap. A value outside its
// range is set to the nearest end, with a warning naming the file and the field.
#pragma once
#include <string>

#include "game/data/data_records.hpp"

namespace record_limits {
inline constexpr int kMaxCount = 999'999'999;  // items, stars, chest and advert counters
inline constexpr int kMaxLevel = 1'000'000;    // level numbers (levels go on past the level count)
inline constexpr int kMaxStars = 3;            // best stars of one level
}  // namespace record_limits

// `file` names the record in the warnings.
void ClampToLimits(Dat_PlayerInfo& r, const std::string& file);
void ClampToLimits(Dat_ItemInfo& r, const std::string& file);
void ClampToLimits(Dat_LevelInfo& r, const std::string& file);
void ClampToLimits(Dat_GameSetting& r, const std::string& file);
void ClampToLimits(Dat_RankInfo& r, const std::string& file);
