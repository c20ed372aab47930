// Value types shared by every board module: cell positions, the tile enumerations, and
// the small records that travel on the board's events.
//
// Cells: x is the column 0-6 from the left, y the row 0-8 from the bottom. kNoCell (both
// coordinates 2147483647) stands for "no cell" and is what the wall and empty placeholders
// carry.
#pragma once
#include <cstdint>
#include <string>

struct CellPos {
  int32_t x = 0, y = 0;
  constexpr bool operator==(const CellPos&) const = default;
};
inline constexpr CellPos kNoCell{2147483647, 2147483647};

enum class TileType { WallTile = 0, MoveAble = 1, Barrier = 2, Empty = 3, SpecialTile = 4 };
enum class TileState { NONE = 0, SHADOWED = 1, NORMAL = 2, SELECT = 3, DELETE = 4, DROPING = 5, REMOVE = 6 };
enum class SkillType { None = 0, Horizontal = 1, Vertical = 2, NearbyClear = 3 };
enum class BarrierType { WoodBox = 0, Scrap = 1, Duck = 2, SingleColor = 3, Rocket = 4 };
enum class HighlightType { None = 0, Nearby = 1, SameType = 2 };
// Direction class of one gap-filling drag step.
enum class IncrementalDir { Y = 0, Slant = 1, X = 2 };
// Overlay kinds, as the level file's sptiles codes them. The file's "no overlay" code 0 is
// NONE here (NULL is taken by the C library).
enum class SpecialTileType { NONE = 0, BUBBLE = 1, HONEY = 2 };
enum class SpecialTileState { NONE = 0, NORMAL = 1, CLONE = 2, DELETE = 3 };
// The sound of one release, in order of priority: the lowest value heard since the last
// play wins. None plays nothing.
enum class TileAudioType { Rocket = 0, Candy = 1, Horizontal = 2, Vertical = 3, Explosion = 4, WoodBox = 5, Pop = 6, Normal = 7, None = 8 };
// Booster effects; the armed one decides what a tap on a tile does.
enum class ItemSkill { None = 0, RefreshAllTileSubType = 1, RefreshOneTileSubType = 2, DeleteSameColor = 3, DeleteOneTile = 4 };

const char* TileTypeName(TileType type);  // "MoveAble", "Barrier", ...: pooled tiles are named after it

// "{0}_{1}": the scene-object name of the tile standing at a cell.
std::string CellName(CellPos cell);
// Inverse of CellName: the first two "_" fields when both are integers, else (-1, -1).
CellPos ConvertCellName(const std::string& name);

// One segment of the link line: two consecutive cells of the path.
struct Dat_TileLinkParam {
  CellPos StartPos, EndPos;
  constexpr bool operator==(const Dat_TileLinkParam&) const = default;
};

class BaseTile;
// One move of a gravity pass: the tile and the cell it moves to.
struct Dat_TileDrop {
  BaseTile* tile = nullptr;
  CellPos moveTo;
};
