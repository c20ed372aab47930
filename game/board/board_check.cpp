// After every move: is there still a move? Three connected ordinary tiles of one colour
// (diagonals count, honey-covered tiles and every barrier left out) prove one; a board
// without any is announced and reshuffled. Also the boosters' board hooks: the reshuffle,
// the one-tile recolour and the tile buttons used while a booster waits for its target.
#include <algorithm>
#include <map>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/core/tween.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/link_rules.hpp"
#include "game/board/movable_tile.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/config/language_manager.hpp"
#include "game/presentation/effect_manager.hpp"
#include "game/ui/tip_param.hpp"

namespace {
constexpr int kDeadBoardText = 20004;
constexpr int kSoundReshuffle = 9;
constexpr int kSoundRecolour = 8;
constexpr int kMoveSize = 3;
}  // namespace

bool TileManager::CellRecord::contains(CellPos c) const {
  return std::find(cells.begin(), cells.begin() + count, c) != cells.begin() + count;
}

// ---- the check ----

int TileManager::FindMoves(std::span<CellRecord> out) const {
  // Colours in order of first appearance (rows upwards, columns left to right), each with
  // its cells in that order.
  std::array<int, 16> colours{};
  int colourCount = 0;
  std::array<ColourCells, 16> sets{};
  std::array<std::array<CellPos, TileRefSet::kCapacity>, 16> order;
  std::array<int, 16> orderCount{};
  const SpecialTileManager& overlays = SpecialTileManager::instance();
  for (int y = 0; y < Constant::MAX_ROW; ++y)
    for (int x = 0; x < Constant::MAX_COLUMN; ++x) {
      const BaseTile* t = m_tileMap[x][y];
      if (!IsOrdinary(t) || overlays.IsHoney({x, y})) continue;
      const int colour = t->TileSubType();
      auto* found = std::find(colours.begin(), colours.begin() + colourCount, colour);
      if (found == colours.begin() + colourCount) {
        if (colourCount == static_cast<int>(colours.size())) continue;
        colours[static_cast<std::size_t>(colourCount++)] = colour;
      }
      const auto slot = static_cast<std::size_t>(found - colours.begin());
      sets[slot][x][y] = true;
      order[slot][static_cast<std::size_t>(orderCount[slot]++)] = {x, y};
    }
  std::size_t found = 0;
  for (int c = 0; c < colourCount; ++c)
    for (int i = 0; i < orderCount[c]; ++i) {
      if (found == out.size()) return static_cast<int>(found);
      CellRecord record;
      record.cells[0] = order[c][i];
      record.count = 1;
      DepthFirstSearch(sets[c], order[c][i], record);
      if (record.count >= kMoveSize) out[found++] = record;
    }
  return static_cast<int>(found);
}

std::array<CellPos, 3> TileManager::AsPath(const CellRecord& record) {
  // The search may take a second neighbour of the first cell when the first neighbour
  // leads nowhere; three connected cells always have one touching both others.
  const auto& c = record.cells;
  if (IsNeighbour(c[0], c[1]) && IsNeighbour(c[1], c[2])) return {c[0], c[1], c[2]};
  if (IsNeighbour(c[1], c[0]) && IsNeighbour(c[0], c[2])) return {c[1], c[0], c[2]};
  return {c[0], c[2], c[1]};
}

void TileManager::MapCheck() {
  std::array<CellRecord, 1> any;
  if (FindMoves(any) > 0) return;
  Dat_TipParam tip;
  tip.tipType = TipType::Center;
  tip.content = LanguageManager::instance().GetText(kDeadBoardText);
  tip.moveTime = 1.7f;
  tip.fadeTime = 0.3f;
  tip.fadeDelayTime = 1.7f;
  UiEvents().NotifyEvent(UIEventID::ShowTip, tip);
  RefreshAllTile(false);
  boardLinks().AddStat(LevelStat::Deadlock);
}

void TileManager::DepthFirstSearch(const ColourCells& dataSet, CellPos cellPos, CellRecord& record) {
  const bool empty = std::all_of(dataSet.begin(), dataSet.end(),
                                 [](const auto& column) { return std::none_of(column.begin(), column.end(), [](bool b) { return b; }); });
  if (empty || record.count >= kMoveSize) return;
  for (int x = cellPos.x - 1; x <= cellPos.x + 1; ++x)
    for (int y = cellPos.y - 1; y <= cellPos.y + 1; ++y) {
      if (x < 0 || x >= Constant::MAX_COLUMN || y < 0 || y >= Constant::MAX_ROW) continue;
      if (record.contains({x, y}) || !dataSet[x][y]) continue;
      record.cells[static_cast<std::size_t>(record.count++)] = {x, y};
      if (record.count >= kMoveSize) return;
      DepthFirstSearch(dataSet, {x, y}, record);
      if (record.count >= kMoveSize) return;
    }
}

// ---- boosters ----

// The reshuffle reads as one move: every tile takes its new colour in the same frame and
// its picture glides in from a cell that held that colour before (drawn apart, so no two
// pictures come from one cell), as if the tiles had swapped places. A colour that was not
// on the board before grows in place. The draws of the game's generator are those of a
// plain recolour; only the pairing uses the cosmetic generator.
void TileManager::RefreshAllTile(bool isProp) {
  const bool wasBlocked = m_input.Blocked();  // inside a release it stays blocked
  m_input.Block(true);
  std::map<int, std::vector<CellPos>> formerCells;  // old colour -> cells that held it
  for (int x = 0; x < Cols(); ++x)
    for (int y = 0; y < Rows(); ++y)
      if (auto* tile = dynamic_cast<MovAbleTile*>(m_tileMap[x][y])) formerCells[tile->TileSubType()].push_back({x, y});
  int skills = 0;
  for (int x = 0; x < Cols(); ++x)
    for (int y = 0; y < Rows(); ++y) {
      auto* tile = dynamic_cast<MovAbleTile*>(m_tileMap[x][y]);
      if (!tile) continue;
      const int colour = GetRandomTileType(-1);
      if (tile->HasSkill()) ++skills;
      tile->UpdateSkill(SkillType::None);
      tile->UpdateTile({x, y}, colour, 1, -1, false);
      tile->ChangeState(TileState::NORMAL);
      SlideFromFormerCell(*tile, formerCells[colour]);
    }
  for (int i = 0; i < skills; ++i) CreateSkillTile(false, false, -1);
  PlayBoardSound(kSoundReshuffle);
  if (isProp) boardLinks().AddStat(LevelStat::UseProp4);
  m_input.Restore(wasBlocked);
}

void TileManager::SlideFromFormerCell(MovAbleTile& tile, std::vector<CellPos>& cells) {
  eng::Object* o = tile.Object();
  if (cells.empty()) {
    if (o) {
      o->setLocalScale({0, 0});
      eng::scaleTo(o, 1.f, kShuffleSlideTime).ease(eng::Ease::OutBack);
    }
    return;
  }
  const std::size_t pick = static_cast<std::size_t>(eng::cosmeticRandom().range(0, static_cast<int>(cells.size())));
  const CellPos from = cells[pick];
  cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(pick));
  const eng::Vec2 offset = CellCentre(from, {}) - CellCentre(tile.GetCellPos(), {});
  tile.SlideFrom(offset, kShuffleSlideTime);
}

void TileManager::RefreshOneTile(BaseTile* tile) {
  auto* movable = dynamic_cast<MovAbleTile*>(tile);
  if (!movable || boardLinks().ArmedSkill() != ItemSkill::RefreshOneTileSubType) return;
  const CellPos cell = movable->GetCellPos();
  if (SpecialTileManager::instance().IsHoney(cell)) return;
  PlayBoardSound(kSoundRecolour);
  boardLinks().AddStat(LevelStat::UseProp3);
  EffectManager::instance().ShowEffect(Constant::REFRESH_ONE_TILE_EFFECT, Constant::REFRESH_ONE_TILE_EFFECT_TIME,
                                       WorldPos(*movable), m_parent.get());
  movable->UpdateTile(cell, GetRandomTileType(movable->TileSubType()), 1, -1, false);
}

void TileManager::EnableTileButton(bool enable) {
  if (m_input.Blocked() == enable) return;
  for (int x = 0; x < Cols(); ++x)
    for (int y = 0; y < Rows(); ++y) {
      BaseTile* t = m_tileMap[x][y];
      const auto* barrier = dynamic_cast<const BarrierTile*>(t);
      if (IsOrdinary(t) || (barrier && barrier->CanDestroy)) t->EnableButton(enable);
    }
  m_input.Block(enable);  // a booster's release may be on its way: then it stays blocked
}
