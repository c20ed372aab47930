// What the soaks share: random legal paths, and the checks that no tile is ever in two
// places at once.
//
//   eng::Random rng; rng.setSeed(20261223);
//   std::vector<CellPos> path = RandomLegalPath(TileManager::instance(), rng);  // empty: none
//   EXPECT_TRUE(EachTileInOneCell(TileManager::instance()));
//
// A path is 3 to 8 cells grown from a random start cell by the board's own link rules
// (ValidCheck, CanFollow), so it is one the player could draw on the board as it stands.
// Cells are the board's (column, row from the bottom), as `path` and `tap_cell` take them.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "eng/core/random.hpp"
#include "game/board/board_types.hpp"

class TileManager;

std::vector<CellPos> RandomLegalPath(const TileManager& tiles, eng::Random& rng);

// No tile object stands in two cells, every tile knows the cell it stands in, and no cell
// holds a tile that is back in the pool.
testing::AssertionResult EachTileInOneCell(const TileManager& tiles);
// With the board at rest: every tile ever made is on the board or in the pool, once (a
// tile recycled twice would be handed out twice).
testing::AssertionResult EveryTileOnBoardOrPooled(const TileManager& tiles);
