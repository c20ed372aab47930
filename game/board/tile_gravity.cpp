// Gravity and refill: TileDrop moves every tile at most one cell per pass, so falls read
// as a cascade, and ends when a pass moves nothing and nothing is still falling.
#include <algorithm>

#include "eng/core/clock.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/board/movable_tile.hpp"
#include "game/board/tile_manager.hpp"

namespace {
constexpr float kDuckCollectWait = 0.6f;
const std::string kDropRebound = "dropRebound";
}  // namespace

// Ordinary tiles can always fall, a barrier only while its CanDrop is set. Off-board coordinates
// give false because QueryTile returns null there.
bool TileManager::IsMovableTile(int x, int y) const {
  const BaseTile* tile = QueryTile(x, y);
  if (!tile) return false;
  if (tile->GetTileType() == TileType::MoveAble) return true;
  const auto* barrier = dynamic_cast<const BarrierTile*>(tile);
  return barrier && barrier->CanDrop;
}

// Not the plain opposite of IsMovableTile: off the board both return false, so the edge of the
// board never counts as a blocker.
bool TileManager::IsBarrierAndNoDrop(int x, int y) const {
  const BaseTile* tile = QueryTile(x, y);
  if (!tile) return false;
  if (tile->GetTileType() == TileType::WallTile) return true;
  const auto* barrier = dynamic_cast<const BarrierTile*>(tile);
  return barrier && !barrier->CanDrop;
}

// Scans each column from the bottom up and updates the grid as it goes, so one gap shifts the
// whole stack above it by one cell in a single pass. With y=2 empty and resting tiles at 3, 4 and
// 5, they move to 2, 3 and 4. Row 0 is skipped because nothing lies below it.
void TileManager::CheckAllCanDropTile(std::vector<Dat_TileDrop>& moves) {
  BaseTile* const empty = EmptyPlaceholder();
  m_movedScratch.clear();
  for (int x = 0; x < Constant::MAX_COLUMN; ++x) {
    for (int y = 1; y < Constant::MAX_ROW; ++y) {
      if (!IsMovableTile(x, y)) continue;
      BaseTile* tile = m_tileMap[x][y];
      if (tile->CurState() == TileState::DROPING) continue;
      // A tile that slid right into column x + 1 is met again when that column is scanned, and it
      // is not DROPING until TileDrop applies the moves. Without this test it would move twice in
      // one pass.
      if (std::find(m_movedScratch.begin(), m_movedScratch.end(), tile) != m_movedScratch.end()) continue;
      CellPos target{x, y};
      // Straight down wins, then left, then right. A diagonal slide needs a wall or fixed barrier
      // beside the tile, because that is what keeps the gap from being filled from directly above.
      if (m_tileMap[x][y - 1] == empty) target = {x, y - 1};
      else if (x > 0 && m_tileMap[x - 1][y - 1] == empty && IsBarrierAndNoDrop(x - 1, y)) target = {x - 1, y - 1};
      else if (x < Constant::MAX_COLUMN - 1 && m_tileMap[x + 1][y - 1] == empty && IsBarrierAndNoDrop(x + 1, y))
        target = {x + 1, y - 1};
      if (target == CellPos{x, y}) {
        // The tile has come to rest; clearing the flag makes the rebound play once per fall
        // instead of on every later pass.
        if (tile->ContinueDrop()) {
          tile->playAnimation(kDropRebound, false);
          tile->SetContinueDrop(false);
        }
        continue;
      }
      m_tileMap[x][y] = empty;
      m_tileMap[target.x][target.y] = tile;
      moves.push_back({tile, target});
      m_movedScratch.push_back(tile);
    }
  }
}

// Adds at most one tile per column and pass, in the highest cell that is not a wall, and only if
// that cell holds neither a tile nor a barrier. The tile is created one cell higher, at y + 1, so
// that it enters from above.
void TileManager::SpawnNewTile(std::vector<Dat_TileDrop>& moves) {
  BaseTile* const wall = WallPlaceholder();
  for (int x = 0; x < Constant::MAX_COLUMN; ++x) {
    int y = Constant::MAX_ROW - 1;
    while (y > 0 && m_tileMap[x][y] == wall) --y;
    if (m_tileMap[x][y] == wall) continue;  // a column of walls never fills
    const TileType kind = m_tileMap[x][y]->GetTileType();
    if (kind == TileType::MoveAble || kind == TileType::Barrier) continue;
    BaseTile* tile = GetTile(TileType::MoveAble, GetRandomTileType(-1), {x, y + 1}, 1, -1);
    m_tileMap[x][y] = tile;
    moves.push_back({tile, {x, y}});
  }
}

bool TileManager::CheckHasDrop() const {
  for (int x = 0; x < Constant::MAX_COLUMN; ++x)
    for (int y = 1; y < Constant::MAX_ROW; ++y)
      if (m_tileMap[x][y] && m_tileMap[x][y]->CurState() == TileState::DROPING) return true;
  return false;
}

// Fills the cells that falling and spawning left empty, whatever lies above them. TileDrop makes
// no further pass after this call, so the grid entry, cell and state are set here directly.
void TileManager::CheckEnpty() {
  m_cellScratch.clear();
  for (int x = 0; x < Constant::MAX_COLUMN; ++x)
    for (int y = 0; y < Constant::MAX_ROW; ++y)
      if (m_tileMap[x][y] == EmptyPlaceholder()) m_cellScratch.push_back({x, y});
  for (const CellPos cell : m_cellScratch) {
    BaseTile* tile = GetTile(TileType::MoveAble, GetRandomTileType(-1), {cell.x, cell.y + 1}, 1, -1);
    m_tileMap[cell.x][cell.y] = tile;
    tile->TryUpdateCellPos(cell);
    tile->ChangeState(TileState::DROPING);
  }
}

std::vector<MovAbleTile*> TileManager::GetAllMovableTile() const {
  std::vector<MovAbleTile*> tiles;
  for (int x = 0; x < Constant::MAX_COLUMN; ++x)
    for (int y = 0; y < Constant::MAX_ROW; ++y)
      if (auto* movable = dynamic_cast<MovAbleTile*>(m_tileMap[x][y])) tiles.push_back(movable);
  return tiles;
}

bool TileManager::CheckBottomIsDuckTile() { return boardLinks().CollectDucks(); }

// Two TileDrop routines may run at once (a duck collection starts a second release);
// each pass uses the scratch list only between two waits, so they never interleave inside one.
eng::Routine TileManager::TileDrop() {
  while (true) {
    m_dropScratch.clear();
    CheckAllCanDropTile(m_dropScratch);
    // Runs after the falls, so a top cell vacated in this pass is refilled in the same pass.
    SpawnNewTile(m_dropScratch);
    // An empty move list alone does not mean the board is settled: tiles still DROPING are skipped
    // by the scan and may have further to fall.
    if (m_dropScratch.empty() && !CheckHasDrop()) {
      // Collected ducks leave gaps, so a nested TileDrop refills the board after the wait. It also
      // does the closing CheckEnpty, which is why this one returns straight after it.
      if (CheckBottomIsDuckTile()) {
        co_await eng::waitSeconds(kDuckCollectWait);
        co_await TileDrop();
        co_return;
      }
      CheckEnpty();
      co_await eng::waitSeconds(eng::clock().deltaTime());
      co_return;
    }
    for (const Dat_TileDrop& move : m_dropScratch) {
      m_tileMap[move.moveTo.x][move.moveTo.y] = move.tile;
      move.tile->TryUpdateCellPos(move.moveTo);
      // DROPING keeps the tile out of the next scans until its state changes again.
      move.tile->ChangeState(TileState::DROPING);
    }
    co_await eng::waitSeconds(eng::clock().deltaTime());
  }
}
