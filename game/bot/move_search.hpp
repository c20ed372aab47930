// Move search: every path the player could draw and have counted on a BotBoard, found by
// a depth-first walk over neighbouring cells (diagonals count).
//
//   std::vector<BotPath> paths = bot::LegalPaths(board);   // usually a few hundred
//   bool stuck = !bot::HasMove(board);
//
// A proposed path holds one colour: ordinary tiles of that colour, single-colour and
// rocket barriers of that colour, and scrap (which links with anything) anywhere; no
// honey-covered cell; at least three ordinary tiles of the colour (the release drops
// smaller colour groups, and a 3-tile path with a barrier is not counted). Each cell set
// is proposed once, in one drawing order. Tiles of unknown colour (kUnknownColour, an
// opening board's random tiles) link with nothing.
// Not supported: mixed-colour paths through scrap (the game links them, but the release
// keeps only colour groups of three or more, so the bot never draws them).
#pragma once
#include <cstdint>
#include <vector>

#include "game/bot/bot_board.hpp"

namespace bot {

struct BotPath {
  std::vector<CellPos> cells;  // drawing order, first pressed first
  int colour = -1;             // the path's colour
  int ordinary = 0;            // ordinary tiles in it
  std::uint64_t mask = 0;      // bit x * kRows + y for each cell
};

struct SearchLimits {
  int maxLength = 14;          // longest path tried, cells
  int nodesPerStart = 1500;    // walk steps from one starting cell before giving up on it
  int maxPaths = 4000;         // paths returned at most
};

// Neighbours in the board's sense: one column and one row apart at most, not the same cell.
bool Touches(CellPos a, CellPos b);
// Colour a cell links with: -1 none (never links), kWildcard for scrap.
inline constexpr int kWildcard = 100;
int LinkColour(const BotCell& cell);
std::vector<BotPath> LegalPaths(const BotBoard& board, const SearchLimits& limits = {});
bool HasMove(const BotBoard& board);
// True when `path` follows the rules above on `board` (used to check proposals).
bool IsLegalPath(const BotBoard& board, const std::vector<CellPos>& path);

}  // namespace bot
