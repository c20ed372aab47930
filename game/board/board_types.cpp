/*
 * Turns tile types and cells into names for scene objects, and reads a cell back from such a name.
 */
#include "game/board/board_types.hpp"

#include "game/config/cell_code.hpp"

const char* TileTypeName(TileType type) {
  switch (type) {
    case TileType::WallTile: return "WallTile";
    case TileType::MoveAble: return "MoveAble";
    case TileType::Barrier: return "Barrier";
    case TileType::Empty: return "Empty";
    case TileType::SpecialTile: return "SpecialTile";
  }
  // Reached only by a value cast from outside the enumeration.
  return "Unknown";
}

std::string CellName(CellPos cell) { return std::to_string(cell.x) + "_" + std::to_string(cell.y); }

CellPos ConvertCellName(const std::string& name) {
  const std::size_t first = name.find('_');
  if (first == std::string::npos) return {-1, -1};
  const std::size_t second = name.find('_', first + 1);
  const std::string_view view(name);
  const std::string_view xs = view.substr(0, first);
  // A second underscore ends the y field: in "3_4_x" first is 1 and second is 3, so one character
  // is taken from index 2 and the cell is (3, 4).
  const std::string_view ys = view.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  CellPos cell;
  if (!ParseCellInt(xs, cell.x) || !ParseCellInt(ys, cell.y)) return {-1, -1};
  return cell;
}
