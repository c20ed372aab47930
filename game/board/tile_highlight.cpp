// What the board shows while a path is drawn: the tail marker, the line request, and the
// grey tint of every tile that cannot continue the path.
#include <algorithm>
#include <cstdlib>

#include "eng/core/object.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/board/movable_tile.hpp"
#include "game/board/tile_manager.hpp"
#include "game/presentation/audio_manager.hpp"

namespace {
constexpr int kSoundLink = 1;
}

void TileManager::UpdateSelectEffect() {
  const std::size_t count = m_SelectTile.size();
  // Only the tail keeps its marker: in a path of three, tiles 0 and 1 have theirs switched off and
  // tile 2 has it on.
  for (std::size_t i = 0; i < count; ++i)
    if (eng::Object* marker = m_SelectTile[i]->SelectEffect()) marker->setActive(i + 1 == count);
  m_linkScratch.clear();
  // Written as i + 1 < count because count is unsigned; count - 1 would wrap round on an empty
  // path.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const CellPos next = m_SelectTile[i + 1]->GetCellPos();
    if (m_SelectTile[i]->DrawLink(next)) m_linkScratch.push_back({m_SelectTile[i]->GetCellPos(), next});
  }
  // Sent even when the list is empty, since that is what makes ShowLink recycle the last segment
  // after the path shrinks to one tile.
  GameEvents().NotifyEvent(ManagerEventID::TLM_ShowLink, m_linkScratch);
}

void TileManager::TileHighlight() {
  if (m_SelectTile.empty()) return DoHighlight(HighlightType::None, 0, {0, 0});
  const BaseTile* tail = m_SelectTile.back();
  const CellPos cell = tail->GetCellPos();
  // Tested before the type, so a wildcard tail opens its neighbours instead of a single colour.
  if (tail->IsWildcard()) return DoHighlight(HighlightType::Nearby, 0, cell);
  if (tail->GetTileType() == TileType::MoveAble) return DoHighlight(HighlightType::SameType, tail->TileSubType(), cell);
  if (tail->ColorType() != -1) return DoHighlight(HighlightType::SameType, tail->ColorType(), cell);
  DoHighlight(HighlightType::None, 0, cell);
}

// tileType matters only for SameType and cellPos only for Nearby. SameType ignores distance, so
// matching tiles stay lit across the whole board; None lifts the tint from the tiles it reaches.
void TileManager::DoHighlight(HighlightType hType, int tileType, CellPos cellPos) {
  for (int x = 0; x < Constant::MAX_COLUMN; ++x) {
    for (int y = 0; y < Constant::MAX_ROW; ++y) {
      BaseTile* tile = m_tileMap[x][y];
      if (!tile || tile == WallPlaceholder() || tile == EmptyPlaceholder()) continue;
      const bool barrier = tile->GetTileType() == TileType::Barrier;
      if (barrier && tile->ColorType() == -1) continue;  // boxes, scrap and ducks keep their tint
      if (hType == HighlightType::None) {
        tile->CanInteractive(true);
        continue;
      }
      bool match;
      if (hType == HighlightType::SameType)
        match = barrier ? tile->ColorType() == tileType
                        : tile->GetTileType() == TileType::MoveAble && tile->TileSubType() == tileType;
      else
        match = std::abs(x - cellPos.x) <= 1 && std::abs(y - cellPos.y) <= 1;
      // Tiles with a skill and tiles already in the path stay lit without a match. Coloured
      // barriers get no such exception.
      if (!match && !barrier)
        match = tile->HasSkill() || std::find(m_SelectTile.begin(), m_SelectTile.end(), tile) != m_SelectTile.end();
      tile->CanInteractive(match);
    }
  }
}

// False means only that the name holds no cell. A tile that is absent or cannot be linked now
// still returns true, with nothing selected.
bool TileManager::ShowSelectEffectInThisTile(const std::string& tileName, bool show) {
  const CellPos cell = ConvertCoordinateString(tileName);
  if (cell.x == -1 || cell.y == -1) return false;
  if (IsGuideLevel(boardLinks().Level())) GuideEvents().NotifyEvent(ManagerEventID::GUIDE_HideFinger);
  BaseTile* tile = QueryTile(cell.x, cell.y);
  if (!tile || !tile->CanLinkNow()) return true;
  tile->ChangeState(show ? TileState::SELECT : TileState::NORMAL);
  if (!show) {
    // Deselecting lifts the tint everywhere and does not restore the one for the remaining path;
    // TileHighlight works that out from the current tail.
    DoHighlight(HighlightType::None, 0, {0, 0});
    return true;
  }
  AudioManager::instance().PlaySound(kSoundLink);
  if (tile->IsWildcard()) DoHighlight(HighlightType::Nearby, 0, cell);
  else if (tile->GetTileType() == TileType::MoveAble) DoHighlight(HighlightType::SameType, tile->TileSubType(), cell);
  else if (tile->ColorType() != -1) DoHighlight(HighlightType::SameType, tile->ColorType(), cell);
  else DoHighlight(HighlightType::Nearby, 0, cell);
  return true;
}

void TileManager::ClearTileLink() { GameEvents().NotifyEvent(ManagerEventID::TLM_ClearLink); }

// Resets the tiles' states but leaves m_SelectTile filled; emptying the path is up to the caller.
void TileManager::ClearSelectEffect() {
  for (BaseTile* tile : m_SelectTile) tile->ChangeState(TileState::NORMAL);
}
