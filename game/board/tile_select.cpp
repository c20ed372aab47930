// Path selection: which cell may join the path, backing up, gap steps and cancels.
#include <algorithm>

#include "eng/core/object.hpp"
#include "game/board/board_links.hpp"
#include "game/board/link_rules.hpp"
#include "game/board/tile_manager.hpp"
#include "game/presentation/audio_manager.hpp"

namespace {
constexpr int kSoundLink = 1;
constexpr std::size_t kQuickBackUp = 3;  // backing up by fewer tiles than this does not wait
}  // namespace

// A wildcard on either side matches anything, even a tile without a colour. Otherwise -1 means no
// colour, and two colourless tiles do not follow each other.
bool BaseTile::CanFollow(const BaseTile& tail) const {
  if (IsWildcard() || tail.IsWildcard()) return true;
  const int color = LinkColor();
  return color != -1 && color == tail.LinkColor();
}

// The bounds are tested first because the grid is indexed further down; a tile being removed is
// refused although it still stands in its cell.
bool TileManager::ValidCheck(int x, int y) const {
  if (x < 0 || x >= Constant::MAX_COLUMN || y < 0 || y >= Constant::MAX_ROW) return false;
  if (boardLinks().Honey({x, y})) return false;
  const BaseTile* tile = m_tileMap[x][y];
  return tile && tile->CanLinkNow() && !tile->Leaving();
}

void TileManager::AfterPathChange() {
  UpdateSelectEffect();
  TileHighlight();
}

// Returns true only when the path changed at once, by one tile added or the tail taken back. A
// longer shortening is only scheduled and returns false, like a refused cell.
bool TileManager::SelectTile(CellPos cell) {
  if (!ValidCheck(cell.x, cell.y)) return false;
  BaseTile* candidate = m_tileMap[cell.x][cell.y];
  const std::size_t count = m_SelectTile.size();
  BaseTile* tail = count > 0 ? m_SelectTile[count - 1] : nullptr;
  BaseTile* previous = count > 1 ? m_SelectTile[count - 2] : nullptr;
  const auto found = std::find(m_SelectTile.begin(), m_SelectTile.end(), candidate);

  if (tail && found != m_SelectTile.end()) {
    if (candidate == previous) {
      tail->ChangeState(TileState::NORMAL);
      m_SelectTile.pop_back();
      AfterPathChange();
      return true;
    }
    // Backing up over several tiles waits for the finger to rest, so a path that merely
    // brushes its own start while turning is not cut.
    CancelRemoveTile();
    m_pendingRemoval.clear();
    // Collects from the tail back to, but without, the candidate. On a path A B C D E, returning
    // to C queues E and D with no wait; returning to B queues three and waits kShortenRestSeconds.
    // Resting on the tail queues nothing, which just drops an earlier pending cut.
    for (auto it = m_SelectTile.end(); --it != found;) m_pendingRemoval.push_back(*it);
    const float wait = m_pendingRemoval.size() < kQuickBackUp ? 0.f : kShortenRestSeconds;
    m_removeCancel = eng::after(wait, [this] { FinishShortening(); }, object());
    AfterPathChange();
    return false;
  }
  // The first tile of a path has no tail and skips both the colour and the neighbour test.
  if (tail && (!candidate->CanFollow(*tail) || !IsNeighbour(candidate->GetCellPos(), tail->GetCellPos()))) {
    AfterPathChange();
    return false;
  }
  if (tail) AudioManager::instance().PlaySound(kSoundLink);
  boardLinks().PokeBubble(cell);
  candidate->ChangeState(TileState::SELECT);
  m_SelectTile.push_back(candidate);
  AfterPathChange();
  return true;
}

void TileManager::FinishShortening() {
  for (BaseTile* tile : m_pendingRemoval) {
    tile->ChangeState(TileState::NORMAL);
    std::erase(m_SelectTile, tile);
  }
  m_pendingRemoval.clear();
  m_removeCancel = {};
  if (m_SelectTile.empty()) CancelAllSelect();
  else AfterPathChange();
}

bool TileManager::TrySelectThisTile(const std::string& name) {
  if (m_input.Blocked() || boardLinks().BoardHeld() || boardLinks().LevelOver()) return false;
  const CellPos cell = ConvertCoordinateString(name);
  if (cell.x == -1 || cell.y == -1) return false;
  return SelectTile(cell);
}

void TileManager::IncrementalSelectFromTail(CellPos dir) {
  if (m_SelectTile.empty()) return;
  const CellPos from = m_SelectTile.back()->GetCellPos();
  // A step straight off the edge clamps to the tail's own cell (x 6 + 1 stays 6 on seven columns),
  // and the loop below then returns. Cells already in the path are ignored, so this routine can
  // extend the path but not shorten it.
  const CellPos target{std::clamp(from.x + dir.x, 0, Constant::MAX_COLUMN - 1),
                       std::clamp(from.y + dir.y, 0, Constant::MAX_ROW - 1)};
  for (const BaseTile* tile : m_SelectTile)
    if (tile->GetCellPos() == target) return;
  SelectTile(target);
}

void TileManager::CancelAllSelect() {
  ClearTileLink();
  for (BaseTile* tile : m_SelectTile) tile->ChangeState(TileState::NORMAL);
  m_SelectTile.clear();
  AfterPathChange();
}

void TileManager::CancelRemoveTile() {
  if (!m_removeCancel.active()) return;
  m_removeCancel.cancel();
  m_removeCancel = {};
  m_pendingRemoval.clear();
}

eng::Object* TileManager::GetTail() const { return m_SelectTile.empty() ? nullptr : m_SelectTile.back()->Object(); }
