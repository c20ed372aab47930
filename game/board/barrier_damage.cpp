// Barrier damage that belongs to the release rather than to one barrier: the neighbour
// damage of removed tiles, and the count-down routine that animates lost hit points.
#include "eng/core/routine.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/tile_manager.hpp"

namespace {
// Above, below, left, right: the order neighbours are tried. Diagonals never count.
constexpr std::array<CellPos, 4> kSides{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
}  // namespace

void TileManager::CheckCanDeleteBarrier(const TileRefSet& tiles, TileRefSet& record) {
  TileRefSet allWood;
  for (BaseTile* tile : tiles) {
    const CellPos c = tile->GetCellPos();
    for (const CellPos d : kSides) {
      const CellPos n{c.x + d.x, c.y + d.y};
      if (n.x < 0 || n.x >= Cols() || n.y < 0 || n.y >= Rows()) continue;
      BaseTile* next = m_tileMap[n.x][n.y];
      if (!next || next->Leaving() || tiles.contains(next) || record.contains(next)) continue;
      auto* barrier = dynamic_cast<BarrierTile*>(next);
      if (!barrier || !barrier->CanDestroy || barrier->CanLink) continue;
      int damage = static_cast<int>(tiles.size());  // kinds without a name: every removed neighbour hits
      if (barrier->Kind() == BarrierType::WoodBox) {
        allWood.insert(barrier);
        damage = barrier->hadDestory ? 0 : 1;
        barrier->hadDestory = true;
      }
      if (barrier->TryDelete(damage)) record.insert(barrier);
    }
  }
  for (BaseTile* box : allWood) static_cast<BarrierTile*>(box)->hadDestory = false;
}

void TileManager::StartHpSub(int hp, eng::Function<void()> func, eng::Function<void()> func2) {
  startRoutine(HpSub(hp, std::move(func), std::move(func2)));
}

eng::Routine TileManager::HpSub(int hp, eng::Function<void()> func, eng::Function<void()> func2) {
  for (int i = 0; i < hp; ++i) {
    if (func) func();
    co_await eng::waitSeconds(1.f / static_cast<float>(hp) + 0.02f);
    if (func2) func2();
  }
}
