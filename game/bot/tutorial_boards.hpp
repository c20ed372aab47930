// The fixed opening cells of the tutorial levels (1, 6, 11, 21, 37, 61, 81, 101): the
// tiles each stage's move step points at, so its path holds one colour and the opening
// board offers that move. The level generator stamps them on; tests check the shipped
// files hold them.
//
//   if (const bot::TutorialBoard* t = bot::TutorialFor(37)) { ... t->path ... }
//
// Level 6's wooden boxes stand at (3,1), (4,2) and (6,1): the stage template's BOX1-3
// images go over those cells. Level 81 has no cells under (3,2), so its duck lands on the
// lowest cell of its column in the taught move and is collected.
#pragma once
#include <string>
#include <vector>

#include "game/board/board_types.hpp"

struct TileMapConfig;

namespace bot {

struct TutorialCell {
  CellPos cell;
  std::string code;  // cell string; "{c}" stands for the stage's colour
  int overlay = 0;   // sptiles code over the cell
};

struct TutorialBoard {
  int level = 0;
  int colour = 0;                  // the colour of the taught path
  std::vector<TutorialCell> cells;  // fixed cells, walls written as ""
  std::vector<CellPos> path;        // the move the stage asks for, in drawing order
  int barrierGoal = -1;             // goal tile type of category 2 the stage teaches, -1 none
  bool bubbleGoal = false;
};

const TutorialBoard* TutorialFor(int level);  // null for other levels
const std::vector<TutorialBoard>& TutorialBoards();
// The code with "{c}" replaced by the stage colour.
std::string TutorialCode(const TutorialBoard& board, const TutorialCell& cell);
// Every fixed cell of the stage is in the level file as written, and the path is a legal
// opening move; `why` names the first fault.
bool HoldsTutorialCells(const TileMapConfig& config, const TutorialBoard& board, std::string& why);

}  // namespace bot
