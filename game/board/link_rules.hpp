// The pure rules of path drawing: which cells touch, and which way one gap-filling step
// goes when a fast drag leaves the tail behind. Compatibility of two tiles (colours and
// the Scrap wildcard) lives with the tiles, in BaseTile::LinkColor / CanFollow.
#pragma once
#include "eng/core/math.hpp"
#include "game/board/board_types.hpp"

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
