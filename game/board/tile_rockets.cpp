// Rockets: a destroyed rocket barrier launches two rockets. Targets come in three classes
// (barriers; tiles a goal wants or under a bubble; other free tiles); each target takes
// one hit at once, while the rockets fly (RocketFlights) for 0.6 s.
#include <vector>

#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_manager.hpp"

namespace {

// k distinct members of `pool`, drawn one after another, appended to `out`.
void DrawInto(std::vector<BaseTile*>& pool, std::size_t k, TileManager::RocketTargets& out) {
  while (k-- > 0 && !pool.empty()) {
    const int i = eng::random().range(0, static_cast<int>(pool.size()));
    out.push_back(pool[static_cast<std::size_t>(i)]);
    pool.erase(pool.begin() + i);
  }
}
}  // namespace

void TileManager::FireRocket(BarrierTile& rocket, const TileRefSet& exclude, TileRefSet& checkList) {
  m_isContainRocket = true;
  const RocketTargets targets = RocketTileRelease(exclude);
  rocket.ShowObject(false);  // it stays in the grid until the release removes it
  eng::Object* self = rocket.Object();
  const eng::Vec2 from = self ? self->localPosition() : eng::Vec2{};
  eng::Object* board = self ? self->parent() : m_parent.get();
  for (BaseTile* t : targets) {
    const eng::Vec2 to = t->Object() ? t->Object()->localPosition() : eng::Vec2{};
    m_rockets.Launch(*this, board, from, to, RocketFlights::kFlightSeconds, rocket.ColorType());
    if (t->TryDelete(1)) checkList.insert(t);
  }
  LowerAudio(TileAudioType::Rocket);
  PlayAudio();
}

TileManager::RocketTargets TileManager::RocketTileRelease(const TileRefSet& removeTiles) {
  static std::vector<BaseTile*> b, f, o;  // reused: firing a rocket allocates nothing once warm
  b.clear();
  f.clear();
  o.clear();
  const SpecialTileManager& overlays = SpecialTileManager::instance();
  const BoardLinks& links = boardLinks();
  for (int x = 0; x < Constant::MAX_COLUMN; ++x)
    for (int y = 0; y < Constant::MAX_ROW; ++y) {
      BaseTile* t = m_tileMap[x][y];
      if (!t || t == WallPlaceholder() || t == EmptyPlaceholder() || removeTiles.contains(t)) continue;
      if (t->GetTileType() == TileType::Barrier) {
        const int kind = t->TileSubType();
        if (kind != static_cast<int>(BarrierType::Duck) && kind != static_cast<int>(BarrierType::Rocket)) b.push_back(t);
      } else if (t->GetTileType() == TileType::MoveAble) {
        const int overlay = overlays.QuerySingleTile({x, y});
        if (links.GoalWants(t) || overlay == static_cast<int>(SpecialTileType::BUBBLE)) f.push_back(t);
        else if (overlay == static_cast<int>(SpecialTileType::NONE)) o.push_back(t);
      }
    }
  constexpr std::size_t kWant = Constant::ROCKET_EFFECT_COUNT;
  RocketTargets targets;
  if (b.size() >= kWant) {
    DrawInto(b, kWant, targets);
  } else if (b.size() + f.size() >= kWant) {
    for (BaseTile* t : b) targets.push_back(t);
    DrawInto(f, kWant - targets.size(), targets);
  } else if (f.size() + o.size() >= kWant) {
    for (BaseTile* t : b) targets.push_back(t);
    for (BaseTile* t : f) targets.push_back(t);
    DrawInto(o, kWant - targets.size(), targets);
  }
  return targets;
}
