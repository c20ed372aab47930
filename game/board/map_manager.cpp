/*
 * Builds the ground cells, shows or hides them for each level, and converts cells to positions.
 * Control arrives by events: Init registers three handlers, SetParent records the parent, its half
 * size and a hidden cell template, and BuildMap clones the cells still missing and sets the
 * visibility of each one. SetParent has to run before the first BuildMap, since without a template
 * no cell is created.
 */
#include "game/board/map_manager.hpp"

#include "eng/core/object.hpp"
#include "eng/core/template.hpp"
#include "eng/ui/image.hpp"
#include "game/core/pack_template.hpp"
#include "game/board/board_links.hpp"

namespace {
// An empty string counts as blank too, since the search finds nothing in it.
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }
}  // namespace

eng::Vec2 CellCentre(CellPos cell, eng::Vec2 posOffset) {
  const float half = Constant::TILE_SIZE / 2;  // 48.3
  const float x = static_cast<float>(cell.x) * Constant::TILE_SIZE + half;
  const float y = static_cast<float>(cell.y) * Constant::TILE_SIZE + half;
  // For a parent exactly 7 by 9 cells large, 676.2 x 869.4, the middle cell (3, 4) gives about
  // (338.1, 434.7) minus the same half size, so it lands on (0, 0).
  return eng::Vec2{x, y} - posOffset;
}

void MapManager::Init() {
  ManagerEvent& bus = GameEvents();
  bus.AddEvent(ManagerEventID::MM_SetCellParent, this, &MapManager::SetParent);
  bus.AddEvent(ManagerEventID::MM_BuildMap, this, &MapManager::BuildMap);
  bus.AddEvent(ManagerEventID::GC_SetParentPos, this, &MapManager::SetPos);
}

void MapManager::OnRemove() {
  ManagerEvent& bus = GameEvents();
  bus.RemoveEvent(ManagerEventID::MM_SetCellParent, this, &MapManager::SetParent);
  bus.RemoveEvent(ManagerEventID::MM_BuildMap, this, &MapManager::BuildMap);
  bus.RemoveEvent(ManagerEventID::GC_SetParentPos, this, &MapManager::SetPos);
}

void MapManager::SetParent(eng::Object* parent) {
  m_parent = parent ? parent->weak() : eng::Weak<eng::Object>();
  if (parent) m_posOffset = parent->rectSize() / 2;
  // Only the first display hands its parent over; a second raise would orphan the cells.
  GameEvents().RemoveEvent(ManagerEventID::MM_SetCellParent, this, &MapManager::SetParent);
  eng::Object* tpl = LoadPackTemplate(Constant::BUNDLE_GAMEPAD, "Item_MapCell", parent);
  if (!tpl) return;
  // Keeps the template itself out of sight; BuildMap calls Show on each clone, which sets the
  // clone's own active state.
  tpl->setActive(false);
  m_mapCellTemplate = tpl->weak();
}

void MapManager::SetPos(std::array<float, 3> pos) {
  if (eng::Object* parent = m_parent.get()) parent->setLocalPosition({pos[0], pos[1]});
}

void MapManager::BuildMap(GroundConfig groundConfig) {
  m_mapRow = Constant::MAX_ROW;
  m_mapColumn = Constant::MAX_COLUMN;
  eng::Object* tpl = m_mapCellTemplate.get();
  for (int i = Constant::MAX_ROW - 1; i >= 0; --i) {
    // The config lists rows from the top while y counts from the bottom, so with 9 rows i = 8
    // becomes y = 0.
    const int y = Constant::MAX_ROW - 1 - i;
    // at() throws when the config has fewer than MAX_ROW rows, and likewise below when a row has
    // fewer than MAX_COLUMN entries.
    const std::vector<std::string>& row = groundConfig.at(i);
    for (int x = 0; x < Constant::MAX_COLUMN; ++x) {
      std::unique_ptr<MapCell>& cell = m_map[x][y];
      if (!cell && tpl) {
        eng::Object* copy = eng::clone(*tpl, m_parent.get());
        cell = std::make_unique<MapCell>(copy);
        cell->UpdateMapCell({x, y});
      }
      if (cell) cell->Show(!IsBlank(row.at(x)));
    }
  }
}

eng::Image* MapManager::QueryTile(int x, int y) const {
  MapCell* cell = Cell(x, y);
  return cell ? cell->Img() : nullptr;
}

MapCell* MapManager::Cell(int x, int y) const {
  if (x < 0 || x >= Constant::MAX_COLUMN || y < 0 || y >= Constant::MAX_ROW) return nullptr;
  return m_map[x][y].get();
}

eng::Vec2 MapManager::GetTransformPosition(CellPos pos) const { return CellCentre(pos, m_posOffset); }
