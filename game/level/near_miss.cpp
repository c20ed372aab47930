/*
 * Turns a lost level's goals and their remaining counts into finished text lines for the lose
 * panel. NearMissLines walks the goals in order, drops repeats and completed ones, and joins the
 * text chosen by NearMissTextId with the count still missing.
 */
#include "game/level/near_miss.hpp"

#include <algorithm>

#include "game/config/language_manager.hpp"

namespace {

constexpr int kTiles = 20050, kBarriers = 20060, kBubbles = 20070, kOther = 20079;
constexpr int kColours = 6, kBarrierKinds = 5;

// A text without the mark still shows its number, at the end: "Ducks" with 3 becomes "Ducks 3".
// Only the first mark is replaced.
std::string WithCount(std::string text, int count) {
  const std::string::size_type at = text.find("{0}");
  if (at == std::string::npos) return text + " " + std::to_string(count);
  return text.replace(at, 3, std::to_string(count));
}

}  // namespace

int NearMissTextId(int category, int tileType) {
  switch (category) {
    case 1: return tileType >= 0 && tileType < kColours ? kTiles + tileType : kOther;
    case 2: {
      // a barrier with a colour carries it as the last digit of its tile type
      const int kind = tileType < 10 ? tileType : tileType / 10;
      // For example, type 3 is kind 3 and type 32 gives 32 / 10 = 3, so both use text 20063.
      return kind >= 0 && kind < kBarrierKinds ? kBarriers + kind : kOther;
    }
    case 4: return tileType == 1 ? kBubbles : kOther;
    default: return kOther;
  }
}

std::vector<std::string> NearMissLines(const std::vector<TileMapConfig_Goal>& goals,
                                       const std::unordered_map<std::string, int>& remaining) {
  std::vector<std::string> lines;
  std::vector<std::string> seen;  // a goal listed twice in a level file counts once
  for (const TileMapConfig_Goal& g : goals) {
    std::string key = GoalKey(g.category, g.tileType);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    const auto it = remaining.find(key);
    // Moved only after the lookup has used the key, and recorded before the test below, so repeats
    // of a completed goal are skipped too.
    seen.push_back(std::move(key));
    // A goal absent from the map counts as met.
    if (it == remaining.end() || it->second <= 0) continue;
    lines.push_back(WithCount(LanguageManager::instance().GetText(NearMissTextId(g.category, g.tileType)), it->second));
  }
  return lines;
}
