// The pure rules of path drawing: which cell a finger is over, which cells touch, and
// which way one gap-filling step goes when a fast drag leaves the tail behind.
// Compatibility of two tiles (colours and the Scrap wildcard) lives with the tiles, in
// BaseTile::LinkColor / CanFollow.
//
// The finger is judged on the board's grid, never by the tiles' pictures (they grow when
// selected, animate and overlap their neighbours). Grid points are in cells from the
// grid's lower-left corner: (0.5, 0.5) is the centre of cell (0, 0).
#pragma once
#include <optional>

#include "eng/core/math.hpp"
#include "game/board/board_types.hpp"

// A dragging finger is over a cell while it is within this many cells of the cell's
// centre. Around the corners where four cells meet it is over none of them: a drag that
// turns diagonally across a corner takes the diagonal cell only once it is nearer that
// cell's centre, and never brushes the corner's other two cells on the way. Above half a
// cell, so a finger sliding along the line between two rows is over one of them.
inline constexpr float kFingerCellRadius = 0.55f;
// The cell a dragging finger is over; nullopt near a corner and outside the 7 x 9 grid.
std::optional<CellPos> CellUnderFinger(eng::Vec2 gridPoint);
// The cell a press lands in: the whole square, corners included; nullopt outside the grid.
std::optional<CellPos> CellUnderPress(eng::Vec2 gridPoint);

// Cells within one column and one row of each other (diagonals count); a cell is not its own neighbour.
bool IsNeighbour(CellPos a, CellPos b);

// Widths of the direction sectors walked by DragStepClass, in degrees: 22.5, 45, 22.5.
inline constexpr float kDragSectorWidths[3] = {22.5f, 45.f, 22.5f};

// Unsigned angle in degrees (0-180) between up (0, 1) and `v`; 0 for a zero vector.
float AngleFromUp(eng::Vec2 v);
// The class of a drag step for an angle from AngleFromUp, exactly as the board has always
// judged it: 90 degrees exactly is Y (a step up), 180 is X.
IncrementalDir DragStepClass(float angle);
// One cell offset from the tail towards the pointer, for a pointer offset `toPointer`
// (pointer minus tail, any length; board units).
CellPos DragStep(eng::Vec2 toPointer);
