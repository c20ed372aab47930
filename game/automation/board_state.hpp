// What the script runner reads of the board (TileManager, MapManager, PlayerInput), in
// the dump's words. Cells are (column, row), row 0 at the bottom; rows of a dump are
// listed top row first, as level files are.
//
// Tile codes: "W" wall (outside the board), "E" empty (a hole not yet refilled),
// "M<colour>" ordinary tile, "M<colour>+<skill>" one carrying a special (SkillType
// number: 1 row, 2 column, 3 area), "B<kind>:<hp>" barrier (BarrierType number),
// "B<kind>:<hp>:<colour>" a barrier with a colour.
// Overlay codes: the level file's sptiles numbers (0 none, 1 bubble, 2 honey).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "eng/core/math.hpp"
#include "game/automation/script_runner.hpp"
#include "game/board/board_types.hpp"
#include "game/level/level_activity.hpp"

class BaseTile;

// The board has been built for a level (the tile grid is filled).
bool BoardBuilt();
// Why there is no board to read or draw on, "" when there is one.
std::string BoardMissingReason();
// Canvas position of a cell's centre; nullopt before the board exists.
std::optional<eng::Vec2> CellCanvasPosition(CellPos cell);
std::string TileCode(const BaseTile* tile);
Json BoardTiles();     // 9 arrays of 7 codes, top row first
Json BoardOverlays();  // 9 arrays of 7 overlay codes, top row first
Json SelectedCells();  // the player's path, first cell first
bool BoardBlocked();   // TileManager.InputBlocked()
// BoardActivities / BusyActivities ("settle"'s reasons the board is not at rest) live in
// game/level/level_activity.hpp, which the idle hint shares.
