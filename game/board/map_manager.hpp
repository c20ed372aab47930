// MapManager: the ground cells of the 7 x 9 board, and the one conversion every board
// module uses: a cell to the local position of its centre inside the board parent.
//
//   Vec2 p = MapManager::instance().GetTransformPosition({3, 4});
//
// Cell centre: (x * 96.6 + 48.3, y * 96.6 + 48.3) minus half the parent rectangle's size,
// all in 32-bit floats; the grid's origin is the parent's lower-left corner.
// Events (GameEvents()): MM_SetCellParent(eng::Object*) once at start-up, MM_BuildMap(rows)
// at each level start, GC_SetParentPos(std::array<float, 3>) with the board offset.
// Cells are created at the first build and reused by every later level; nothing is destroyed.
// Not supported: boards of another size than 7 x 9.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/math.hpp"
#include "game/board/board_types.hpp"
#include "game/board/map_cell.hpp"
#include "game/config/constant.hpp"
#include "game/core/single_manager.hpp"

// Centre of `cell` relative to a parent whose half size is `posOffset` (pure; board units).
eng::Vec2 CellCentre(CellPos cell, eng::Vec2 posOffset);

class MapManager : public SingleManager<MapManager> {
 public:
  using GroundConfig = std::vector<std::vector<std::string>>;

  void Init() override;      // registers SetParent, BuildMap and SetPos
  void OnRemove() override;  // removes them

  void SetParent(eng::Object* parent);        // MM_SetCellParent; runs once
  void SetPos(std::array<float, 3> pos);      // GC_SetParentPos: the board offset
  void BuildMap(GroundConfig groundConfig);   // MM_BuildMap: show the level's cells
  eng::Image* QueryTile(int x, int y) const;  // ground image, null outside 0-6 x 0-8
  MapCell* Cell(int x, int y) const;          // null outside the grid or before the first build
  eng::Vec2 GetTransformPosition(CellPos pos) const;
  eng::Object* Parent() const { return m_parent.get(); }
  int MapRow() const { return m_mapRow; }        // 9 after the first build, 0 before
  int MapColumn() const { return m_mapColumn; }  // 7 after the first build, 0 before

 private:
  std::array<std::array<std::unique_ptr<MapCell>, Constant::MAX_ROW>, Constant::MAX_COLUMN> m_map;
  eng::Weak<eng::Object> m_parent;
  eng::Weak<eng::Object> m_mapCellTemplate;
  eng::Vec2 m_posOffset;
  int m_mapRow = 0, m_mapColumn = 0;
};
