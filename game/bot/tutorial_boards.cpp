/*
 * Keeps a fixed list of opening boards, built on first use, and checks level files against it.
 * Cell strings stay templates with a colour placeholder until a cell is compared. The check goes
 * through the listed cells first and then tests the taught path on the whole board, so a wrong
 * cell is reported before an illegal path.
 */
#include "game/bot/tutorial_boards.hpp"

#include "game/bot/move_search.hpp"
#include "game/config/tile_map_config.hpp"

namespace bot {
namespace {

const std::string kTile = "1_0_{c}";

std::vector<TutorialCell> Tiles(std::initializer_list<CellPos> cells) {
  std::vector<TutorialCell> out;
  for (CellPos c : cells) out.push_back({c, kTile, 0});
  return out;
}

std::vector<TutorialBoard> Make() {
  std::vector<TutorialBoard> b;
  b.push_back({1, 0, Tiles({{3, 4}, {4, 3}, {3, 2}}), {{3, 4}, {4, 3}, {3, 2}}, -1, false});
  {
    // The goal number equals the box's barrier kind: "2_1" reads as code 2, so kind 2 - 2 = 0,
    // with 1 hit point.
    TutorialBoard t{6, 1, Tiles({{4, 1}, {5, 1}, {5, 2}}), {{4, 1}, {5, 1}, {5, 2}}, 0, false};
    for (CellPos c : {CellPos{3, 1}, CellPos{4, 2}, CellPos{6, 1}}) t.cells.push_back({c, "2_1", 0});
    b.push_back(t);
  }
  {
    TutorialBoard t{11, 2, Tiles({{3, 6}, {3, 5}, {3, 3}}), {{3, 6}, {3, 5}, {3, 4}, {3, 3}}, 1, false};
    t.cells.push_back({{3, 4}, "3_1", 0});
    b.push_back(t);
  }
  {
    // The middle cell of the path is added separately because it carries overlay 1, while Tiles
    // gives overlay 0.
    TutorialBoard t{21, 3, Tiles({{2, 5}, {2, 3}}), {{2, 5}, {2, 4}, {2, 3}}, -1, true};
    t.cells.push_back({{2, 4}, kTile, 1});
    b.push_back(t);
  }
  {
    TutorialBoard t{37, 0, Tiles({{1, 5}, {2, 5}, {4, 5}}), {{1, 5}, {2, 5}, {3, 5}, {4, 5}}, 30, false};
    t.cells.push_back({{3, 5}, "5_1_{c}", 0});
    b.push_back(t);
  }
  {
    TutorialBoard t{61, 1, Tiles({{4, 1}, {5, 1}, {5, 2}}), {{4, 1}, {5, 1}, {5, 2}}, -1, false};
    t.cells.push_back({{4, 0}, "1", 2});
    b.push_back(t);
  }
  {
    TutorialBoard t{81, 2, Tiles({{2, 3}, {2, 2}, {3, 2}}), {{2, 3}, {2, 2}, {3, 2}}, 2, false};
    t.cells.push_back({{3, 3}, "4", 0});
    t.cells.push_back({{3, 1}, "", 0});
    t.cells.push_back({{3, 0}, "", 0});
    b.push_back(t);
  }
  {
    TutorialBoard t{101, 3, Tiles({{1, 3}, {2, 3}, {4, 3}}), {{1, 3}, {2, 3}, {3, 3}, {4, 3}}, 43, false};
    t.cells.push_back({{3, 3}, "6_1_{c}", 0});
    b.push_back(t);
  }
  // Goals of coloured barriers hold the kind in the tens and the colour in the units: 43 / 10 * 10
  // + 3 is 43 for colour 3.
  for (TutorialBoard& t : b)
    if (t.barrierGoal == 30 || t.barrierGoal == 43) t.barrierGoal = t.barrierGoal / 10 * 10 + t.colour;
  return b;
}

}  // namespace

const std::vector<TutorialBoard>& TutorialBoards() {
  // The list is const and lives until exit, so the pointers TutorialFor returns stay valid.
  static const std::vector<TutorialBoard> boards = Make();
  return boards;
}

const TutorialBoard* TutorialFor(int level) {
  for (const TutorialBoard& t : TutorialBoards())
    if (t.level == level) return &t;
  return nullptr;
}

std::string TutorialCode(const TutorialBoard& board, const TutorialCell& cell) {
  std::string code = cell.code;
  if (const auto at = code.find("{c}"); at != std::string::npos) code.replace(at, 3, std::to_string(board.colour));
  return code;
}

bool HoldsTutorialCells(const TileMapConfig& config, const TutorialBoard& board, std::string& why) {
  for (const TutorialCell& c : board.cells) {
    // Board y counts from the bottom and file rows from the top, so y 0 is row kRows - 1. A
    // negative result becomes a huge unsigned value and fails the bounds test below.
    const std::size_t row = static_cast<std::size_t>(kRows - 1 - c.cell.y), col = static_cast<std::size_t>(c.cell.x);
    if (row >= config.tileMap.size() || col >= config.tileMap[row].size() || row >= config.sptiles.size() ||
        col >= config.sptiles[row].size()) {
      why = "the board has no cell (" + std::to_string(c.cell.x) + "," + std::to_string(c.cell.y) + ")";
      return false;
    }
    const std::string want = TutorialCode(board, c);
    // Compares text, not meaning: "1_1_2" fails against "1_0_2" although ReadCellCode reads both
    // as colour 2.
    if (config.tileMap[row][col] != want || config.sptiles[row][col] != c.overlay) {
      why = "cell (" + std::to_string(c.cell.x) + "," + std::to_string(c.cell.y) + ") holds \"" +
            config.tileMap[row][col] + "\" / " + std::to_string(config.sptiles[row][col]) + ", wants \"" + want +
            "\" / " + std::to_string(c.overlay);
      return false;
    }
  }
  if (!IsLegalPath(BotBoard::FromLevel(config), board.path)) {
    why = "the taught path is not a legal opening move";
    return false;
  }
  return true;
}

}  // namespace bot
