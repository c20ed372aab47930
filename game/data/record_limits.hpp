// The valid range of every number in the saved records, and the clamp applied to a record
// as it is loaded: a damaged or hand-edited file may hold any int (a level of 2^31-1,
// that much gold), and sums made from such values later would wrap. A value outside its
// range is set to the nearest end, with a warning naming the file and the field; a list
// beyond its cap loses its last entries and a text beyond its cap its last characters
// (never half a UTF-8 character), with a warning too.
#pragma once
#include <cstddef>
#include <string>

#include "game/data/data_records.hpp"

namespace record_limits {
inline constexpr int kMaxCount = 999'999'999;  // items, stars, chest and advert counters
inline constexpr int kMaxLevel = 1'000'000;    // level numbers (levels go on past the level count)
inline constexpr int kMaxStars = 3;            // best stars of one level
// Collections and texts: far above what play makes, far below what stalls a frame or
// makes a record the store would refuse to read back.
inline constexpr std::size_t kMaxRankLines = 1000;    // leaderboard lines
inline constexpr std::size_t kMaxNameBytes = 64;      // a rival's name or the nickname
}  // namespace record_limits

// `file` names the record in the warnings.
void ClampToLimits(Dat_PlayerInfo& r, const std::string& file);
void ClampToLimits(Dat_ItemInfo& r, const std::string& file);
void ClampToLimits(Dat_LevelInfo& r, const std::string& file);
void ClampToLimits(Dat_GameSetting& r, const std::string& file);
void ClampToLimits(Dat_RankInfo& r, const std::string& file);
// `text` cut to at most `maxBytes` bytes at a character boundary.
std::string CutToBytes(const std::string& text, std::size_t maxBytes);
