// Duck collection: when the board has settled, a duck on the level's lowest content row
// (or, in a column whose bottom is outside the board, on the first cell above it) leaves
// the board through a release of its own.
#include "game/board/barrier_tile.hpp"
#include "game/board/tile_manager.hpp"

namespace {
bool IsDuck(const BaseTile* t) {
  return t && t->GetTileType() == TileType::Barrier && t->TileSubType() == static_cast<int>(BarrierType::Duck);
}
}  // namespace

bool TileManager::CollectBottomDucks() {
  const int b = m_realBottomCol;
  if (b < 0 || b >= Constant::MAX_ROW) return false;
  bool collected = false;
  for (int x = 0; x < Constant::MAX_COLUMN; ++x) {
    CellPos cell{x, b};
    if (m_tileMap[x][b] == WallPlaceholder()) {
      int y = b + 1;
      while (y < Constant::MAX_ROW && m_tileMap[x][y] == WallPlaceholder()) ++y;
      if (y >= Constant::MAX_ROW) continue;
      cell.y = y;
    }
    BaseTile* duck = m_tileMap[cell.x][cell.y];
    if (!IsDuck(duck)) continue;
    // The release's first steps run now and empty the selection, so each duck gets its own.
    m_SelectTile.push_back(duck);
    StartRelease(FingerRelease(false, true, 0));
    m_tileMap[cell.x][cell.y] = EmptyPlaceholder();
    collected = true;
  }
  return collected;
}
