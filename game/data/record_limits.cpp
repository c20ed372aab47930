#include "game/data/record_limits.hpp"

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

template <class V>
std::vector<std::string> Keys(const OrderedDict<std::string, V>& d) {
  std::vector<std::string> keys;
  keys.reserve(d.size());
  for (const auto& [k, v] : d) keys.push_back(k);
  return keys;
}

void ClampTotals(GrantTotals& totals, int lo, const std::string& file, const std::string& field) {
  for (const std::string& label : Keys(totals)) {
    OrderedDict<std::string, int>& counts = *totals.find(label);
    for (const std::string& id : Keys(counts))
      Clamp(*counts.find(id), lo, kMaxCount, file, field + "." + label + "." + id);
  }
}

}  // namespace

void ClampToLimits(Dat_PlayerInfo& r, const std::string& file) {
  Clamp(r.guideStep, 0, kMaxCount, file, "guideStep");
  Clamp(r.starCount, 0, kMaxCount, file, "starCount");
  Clamp(r.starChestCount, 0, kMaxCount, file, "starChestCount");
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

void ClampToLimits(Dat_RankInfo& r, const std::string& file) {
  for (std::size_t i = 0; i < r.leaderboards.size(); ++i)
    Clamp(r.leaderboards[i].starsCount, 0, kMaxCount, file, "leaderboards[" + std::to_string(i) + "].starsCount");
}
