// What a release reports: its score and rating, its one sound, and the goal keys of
// everything it removed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "eng/core/clock.hpp"
#include "eng/core/timer.hpp"
#include "game/board/board_links.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/presentation/effect_manager.hpp"

namespace {
constexpr float kHonourDelay = 2.0f;

const std::string* HonourEffect(ScoreType rating) {
  switch (rating) {
    case ScoreType::Good: return &Constant::GOOD_CLEAR;
    case ScoreType::Awesome: return &Constant::AWESOME_CLEAR;
    case ScoreType::Amazing: return &Constant::AMAZING_CLEAR;
    case ScoreType::Normal: return nullptr;
  }
  return nullptr;
}
}  // namespace

// ---- score ----

ScoreType TileManager::RateRelease(int n, int good, int awesome, int amazing) {
  // The lower bound of Good is exclusive while those of the higher ratings are inclusive. With
  // thresholds 5, 8 and 12, five tiles rate Normal, six Good, eight Awesome and twelve Amazing.
  if (good < n && n < awesome) return ScoreType::Good;
  if (awesome <= n && n < amazing) return ScoreType::Awesome;
  if (n >= amazing) return ScoreType::Amazing;
  return ScoreType::Normal;
}

int TileManager::ScorePerTile(ScoreType rating) {
  switch (rating) {
    case ScoreType::Good: return Constant::SCORE_GOOD;
    case ScoreType::Awesome: return Constant::SCORE_AWESOME;
    case ScoreType::Amazing: return Constant::SCORE_AMAZING;
    case ScoreType::Normal: return Constant::SCORE_BASE;
  }
  return Constant::SCORE_BASE;
}

// The rating sets the points of each tile, not a bonus on top, so a longer release raises the
// value of all its tiles. Every flight carries that per-tile value, and together they add up to
// the total reported here.
void TileManager::ScoreCount(std::span<const eng::Vec2> cellPos, bool skipTween) {
  const int n = static_cast<int>(cellPos.size());
  const ScoreType rating = RateRelease(n, m_achieveGood, m_achieveAwesome, m_achieveAmazing);
  const int perTile = ScorePerTile(rating);
  GameEvents().NotifyEvent(ManagerEventID::GC_AddScore, static_cast<std::uint32_t>(n * perTile));
  // The points are already reported by now; skipping drops only the flights and the praise.
  if (skipTween) return;
  UIEvent& ui = UiEvents();
  for (const eng::Vec2 at : cellPos) {
    Dat_ScoreTweenParam flight;
    flight.tweenType = TweenType::SCORE;
    flight.startPos = at;
    flight.duration = Constant::SCORE_FLY_TIME;
    flight.scoreType = rating;
    flight.score = perTile;
    ui.NotifyEvent(UIEventID::PlayUITween, flight);
  }
  const std::string* honour = HonourEffect(rating);
  if (!honour || boardLinks().LevelOver()) return;
  // Covers both the wait before the praise and the time it shows, so PraiseTimeLeft is above zero
  // from this moment, not only once the effect appears.
  m_praiseEndsAt = eng::clock().time() + kHonourDelay + Constant::DEFAULT_EFFECT_TIME;
  // The captured pointer refers to a string in Constant, not to a local, so it is still valid when
  // the timer fires after this method has returned.
  eng::after(kHonourDelay, [honour] {
    EffectManager::instance().ShowEffect(*honour, Constant::DEFAULT_EFFECT_TIME, {0, 0},
                                         SpecialTileManager::instance().ParentNode());
  }, object());
}

float TileManager::PraiseTimeLeft() const {
  return static_cast<float>(std::max(0.0, m_praiseEndsAt - eng::clock().time()));
}

// ---- sound ----

int TileManager::ReleaseSoundId(TileAudioType type) {
  // Indexed by the enum's value, so the order must match TileAudioType and a new kind needs its
  // own entry.
  static constexpr std::array<int, 9> kIds{17, 19, 3, 3, 4, 12, 18, 14, -1};
  return kIds[static_cast<std::size_t>(type)];
}

// The enum's order is the priority: the lowest value asked for since the last PlayAudio wins. None
// must therefore compare greater than every real sound, or a request would never replace it.
void TileManager::LowerAudio(TileAudioType type) { m_tileAudioType = std::min(m_tileAudioType, type); }

void TileManager::PlayAudio() {
  if (m_tileAudioType == TileAudioType::None) return;
  PlayBoardSound(ReleaseSoundId(m_tileAudioType));
  m_tileAudioType = TileAudioType::None;
}

// ---- goals ----

std::string TileManager::GoalKey(const BaseTile& tile) {
  std::string key = std::to_string(static_cast<int>(tile.GetTileType()));
  key += '_';
  key += std::to_string(tile.TileSubType());
  // The colour follows the subtype without a separator, so a barrier of subtype 2 and colour 1
  // gets a key ending in "_21".
  if (tile.GetTileType() == TileType::Barrier && tile.ColorType() != -1) key += std::to_string(tile.ColorType());
  return key;
}

// Counts the tiles per goal key first and then raises one event per distinct key, in order of
// first appearance. Each tile adds at most one key, so an array of the set's capacity cannot
// overflow.
void TileManager::GatherGoalItem(const TileRefSet& tiles) {
  struct KeyCount {
    std::string key;  // short: stays in the string's own buffer
    int count = 0;
  };
  std::array<KeyCount, TileRefSet::kCapacity> counts;
  std::size_t used = 0;
  for (BaseTile* tile : tiles) {
    ForgetFixedGenTile(tile);
    if (tile == WallPlaceholder() || tile == EmptyPlaceholder()) continue;
    const std::string key = GoalKey(*tile);
    auto it = std::find_if(counts.begin(), counts.begin() + used, [&](const KeyCount& k) { return k.key == key; });
    // A new entry starts at 0 because the increment below serves new and known keys alike.
    if (it == counts.begin() + used) counts[used++] = {key, 0};
    ++it->count;
  }
  for (std::size_t i = 0; i < used; ++i)
    GameEvents().NotifyEvent(ManagerEventID::GC_GatherGoalItem, counts[i].key, counts[i].count);
}
