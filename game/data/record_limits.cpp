/*
 * Brings the numbers and names of each record kind into fixed ranges, changing the record in place
 * and logging a warning for every change. The ClampToLimits overloads choose the fields and their
 * bounds; the helpers compare, warn and write. No record is rejected: a value out of range is
 * replaced, and a name or list that is too long is cut.
 */
#include "game/data/record_limits.hpp"

#include <utility>
#include <vector>

#include "eng/core/log.hpp"
#include "game/core/saturating.hpp"

using namespace record_limits;

namespace {

void Clamp(int& v, int lo, int hi, const std::string& file, const std::string& field) {
  const int clamped = ClampTo(v, lo, hi);
  if (clamped == v) return;
  eng::log::warning("data file " + file + ": " + field + " " + std::to_string(v) + " is outside " +
                    std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(clamped));
  v = clamped;
}

void CutName(std::string& name, const std::string& file, const std::string& field) {
  if (name.size() <= kMaxNameBytes) return;
  eng::log::warning("data file " + file + ": " + field + " is " + std::to_string(name.size()) + " bytes long; keeping " +
                    std::to_string(kMaxNameBytes));
  // The result can be a little shorter than the limit, because a character that straddles it is
  // dropped whole.
  name = CutToBytes(name, kMaxNameBytes);
}

// Copies the keys so that callers can loop over them and reach each value through find, which
// gives a pointer they can write through. They add and remove no entries meanwhile, so each find
// succeeds and its result is used without a null test.
template <class V>
std::vector<std::string> Keys(const OrderedDict<std::string, V>& d) {
  std::vector<std::string> keys;
  keys.reserve(d.size());
  for (const auto& [k, v] : d) keys.push_back(k);
  return keys;
}

// Walks the two levels, label and then id, and clamps each count. The warning names the full path:
// id "b" under label "a" of `grants` is reported as "grants.a.b". The caller sets the lower bound,
// since a ledger may go negative and grants may not.
void ClampTotals(GrantTotals& totals, int lo, const std::string& file, const std::string& field) {
  for (const std::string& label : Keys(totals)) {
    OrderedDict<std::string, int>& counts = *totals.find(label);
    for (const std::string& id : Keys(counts))
      Clamp(*counts.find(id), lo, kMaxCount, file, field + "." + label + "." + id);
  }
}

}  // namespace

void ClampToLimits(Dat_PlayerInfo& r, const std::string& file) {
  CutName(r.nick, file, "nick");
  Clamp(r.guideStep, 0, kMaxCount, file, "guideStep");
  Clamp(r.starCount, 0, kMaxCount, file, "starCount");
  Clamp(r.starChestCount, 0, kMaxCount, file, "starChestCount");
  // Level numbers start at 1, unlike the counts around it, which may be 0.
  Clamp(r.levelChestIdx, 1, kMaxLevel, file, "levelChestIdx");
  Clamp(r.AdNum, 0, kMaxCount, file, "AdNum");
  Clamp(r.starsGainedCounted, 0, kMaxCount, file, "starsGainedCounted");
  Clamp(r.starMeter, 0, kMaxCount, file, "starMeter");
  ClampTotals(r.grants, 0, file, "grants");
}

// Counts may be below zero (spending has no lower bound), but not beyond the range.
void ClampToLimits(Dat_ItemInfo& r, const std::string& file) {
  for (const std::string& id : Keys(r.items)) Clamp(*r.items.find(id), -kMaxCount, kMaxCount, file, "items." + id);
  ClampTotals(r.ledger, -kMaxCount, file, "ledger");
}

void ClampToLimits(Dat_LevelInfo& r, const std::string& file) {
  Clamp(r.currentLevel, 1, kMaxLevel, file, "currentLevel");
  Clamp(r.maxEnterLevel, 1, kMaxLevel, file, "maxEnterLevel");
  Clamp(r.starsGained, 0, kMaxCount, file, "starsGained");
  ClampTotals(r.grants, 0, file, "grants");
  for (const std::string& key : Keys(r.levelStarMapping))
    Clamp(r.levelStarMapping.find(key)->star, 0, kMaxStars, file, "levelStarMapping." + key + ".star");
}

void ClampToLimits(Dat_GameSetting&, const std::string&) {}  // nowTime is any stored stamp

// Weights and the catch-up step are added up and onto star counts: never below zero,
// never so large that a sum of them wraps.
void ClampToLimits(Dat_RankInfo& r, const std::string& file) {
  // The list is cut before its lines are checked, so dropped lines cost no work and log nothing;
  // each kept line can log at most six warnings.
  if (r.leaderboards.size() > kMaxRankLines) {
    eng::log::warning("data file " + file + ": " + std::to_string(r.leaderboards.size()) +
                      " leaderboard lines; keeping the first " + std::to_string(kMaxRankLines));
    r.leaderboards.resize(kMaxRankLines);
  }
  for (std::size_t i = 0; i < r.leaderboards.size(); ++i) {
    Dat_RankListItem& line = r.leaderboards[i];
    const std::string at = "leaderboards[" + std::to_string(i) + "].";
    Clamp(line.starsCount, 0, kMaxCount, file, at + "starsCount");
    // Pairs each field with its name so that one loop can clamp and report all four. The pointers
    // lead into `line`, which stays put because the list is not resized inside this loop.
    const std::pair<int*, const char*> added[] = {{&line.s1w, "s1w"}, {&line.s2w, "s2w"}, {&line.s3w, "s3w"}, {&line.FS, "FS"}};
    for (const auto& [v, field] : added) Clamp(*v, 0, kMaxCount, file, at + field);
    CutName(line.name, file, at + "name");
  }
}

// Cuts UTF-8 text to at most `maxBytes` without splitting a character. For "aé", the bytes 61 C3
// A9, and a limit of 2, the byte at index 2 is a continuation byte, so the end steps back to 1 and
// "a" is returned.
std::string CutToBytes(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // The text is longer than the limit here, so reading the byte at `end` stays inside it. That
  // byte is the first one to be dropped: if it starts a character, the cut is already clean.
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // inside a character
  return text.substr(0, end);
}
