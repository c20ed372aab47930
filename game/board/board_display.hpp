// The board part of the in-game display: the template "BoardTest" of pack "gamepad" holds,
// bottom to top, "CellParent" (ground cells), "TileParent" (tiles and their effects,
// clipped a little beyond the board so refills enter unseen), "LinkParent" (the line),
// "SpecialTileParent" (for the overlay layer) and the "PlayerInput" rectangle over them.
// The in-game display includes it and announces its parents.
//
//   eng::Object* board = CreateBoardDisplay(canvasChild);  // instantiates and announces
#pragma once

namespace eng {
class Object;
}

// Instantiates "BoardTest" under `parent` and announces its parents; null when missing.
eng::Object* CreateBoardDisplay(eng::Object* parent);
// A board without the rest of the game (tests, benches, the preview tool): runs Init of the
// board's managers in start-up order (map, tiles, link line, overlays, effects), then
// CreateBoardDisplay. The game itself gets these from the start-up sequence instead.
eng::Object* CreateStandaloneBoard(eng::Object* parent);
// Raises MM_SetCellParent, TM_SetTileParent and TLM_SetEffectParent with the board's
// children "CellParent", "TileParent" and "LinkParent" (the managers keep the first ones),
// and gives "SpecialTileParent" to the overlays (used when no in-game screen offers its own).
void AnnounceBoardParents(eng::Object* board);
