// Building a level: ground cells, the cell-code grammar, the fixed colours, the lowest
// real row, the tile pool across levels, and the colour draw with an excluded colour.
#include <gtest/gtest.h>

#include <set>

#include "board_fixture.hpp"
#include "eng/core/random.hpp"
#include "eng/ui/image.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"

namespace board_test {
namespace {

// Level rows with one interesting string at the top-left cell (0, 8) and walls elsewhere.
std::vector<std::vector<std::string>> OneCell(const std::string& cell) {
  // Level rows run from the top down, so rows[i] is board row 8 - i and rows[8][6] is cell (6, 0).
  std::vector<std::vector<std::string>> rows(9, std::vector<std::string>(7, ""));
  rows[0][0] = cell;
  rows[8][6] = "1";  // keeps one ordinary tile on the board
  return rows;
}

class BoardBuild : public BoardFixture {};

// A code is kind, hit points and colour joined by underscores. Kind 1 is an ordinary tile; from 2
// up it is a barrier whose sub type is the kind minus 2, so "5_2_4" gives sub type 3, two hit
// points and colour 4. A barrier without a hit point field gets 1, while zero, negative or
// unreadable hit points make the cell a wall. An ordinary tile is not bound by that: "1_0_3" is
// still a tile.
TEST_F(BoardBuild, CellCodeGrammar) {
  enum Kind { Wall, Ordinary, Barrier };
  struct Case {
    std::string cell;
    Kind kind;
    int subType;   // colour, or barrier kind
    int hp;
    int colour;    // barrier ColorType; -1 for none
    bool fixed;    // ordinary tile of a fixed colour
  };
  const Case cases[] = {
      {"", Wall, 0, 0, -1, false},
      {"   ", Wall, 0, 0, -1, false},
      {"1_0_3", Ordinary, 3, 1, -1, true},
      {"1_7_x", Ordinary, 0, 1, -1, true},   // a colour that is not an integer gives colour 0
      {"2", Barrier, 0, 1, -1, false},       // one-hit-point wooden box
      {"2_0", Wall, 0, 0, -1, false},        // no hit points: no cell
      {"5_-1_2", Wall, 0, 0, -1, false},
      {"2_x", Wall, 0, 0, -1, false},
      {"5_2_4", Barrier, 3, 2, 4, false},    // two-hit-point single-colour barrier of colour 4
      {"2_2_4", Barrier, 0, 2, -1, false},   // only codes 5 and 6 read a colour
      {"6_3_1", Barrier, 4, 3, 1, false},
      {"3_5", Barrier, 1, 5, -1, false},
      {"4", Barrier, 2, 1, -1, false},
      {"9_2", Barrier, 7, 2, -1, false},     // a kind outside the defined ones
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cell \"" + c.cell + "\"");
    BuildRows(OneCell(c.cell));
    BaseTile* tile = At(0, 8);
    ASSERT_NE(tile, nullptr);
    switch (c.kind) {
      case Wall:
        EXPECT_EQ(tile, tiles().WallPlaceholder());
        break;
      // The hp column has no effect for ordinary tiles; only the barrier branch compares it.
      case Ordinary:
        EXPECT_EQ(tile->GetTileType(), TileType::MoveAble);
        EXPECT_EQ(tile->TileSubType(), c.subType);
        EXPECT_EQ(tiles().IsFixedGenTile(tile), c.fixed);
        EXPECT_EQ(tile->Object()->name(), "0_8");
        break;
      case Barrier:
        EXPECT_EQ(tile->GetTileType(), TileType::Barrier);
        EXPECT_EQ(tile->TileSubType(), c.subType);
        EXPECT_EQ(tile->Hp(), c.hp);
        EXPECT_EQ(tile->ColorType(), c.colour);
        EXPECT_EQ(tile->Object()->name(), "0_8");
        break;
    }
    // Clearing sends the tiles to the pool, so a later case may get a used one and must not
    // inherit its state. The "2_2_4" case, for instance, follows a barrier of colour 4 and has to
    // report -1.
    GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  }
}

TEST_F(BoardBuild, RandomCellIsNotFixedAndStillDrawsWhenFixed) {
  // The 3 stands in the hit point field, not the colour field, so this cell still gets a random
  // colour.
  BuildRows(OneCell("1_3"));
  EXPECT_FALSE(tiles().IsFixedGenTile(At(0, 8)));
  // The fixed tile still consumes one colour draw: the next draw matches a board built
  // with a random tile in its place.
  GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  // Both builds start from the same seed, set after the clearing so that nothing else draws in
  // between. If a fixed colour skipped its draw, the second board would be one draw ahead and the
  // following colours would shift. Passing -1 excludes no colour.
  eng::random().setSeed(99);
  BuildRows(OneCell("1_0_3"));
  const int afterFixed = tiles().GetRandomTileType(-1);
  GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  eng::random().setSeed(99);
  BuildRows(OneCell("1"));
  EXPECT_EQ(tiles().GetRandomTileType(-1), afterFixed);
}

// The three flags are independent: "4" falls but can be neither linked nor destroyed, "3" and "5"
// can be linked but stay in place, and "6" has all three. The undefined kind 9 ends up with the
// same flags as the wooden box.
TEST_F(BoardBuild, CapabilitiesOfBarrierKinds) {
  struct Case { std::string cell; bool link, drop, destroy; };
  const Case cases[] = {{"2", false, false, true}, {"3", true, false, true}, {"4", false, true, false},
                        {"5_1_2", true, false, true}, {"6_1_2", true, true, true}, {"9", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    BuildRows(OneCell(c.cell));
    auto* barrier = dynamic_cast<BarrierTile*>(At(0, 8));
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->CanLink, c.link);
    EXPECT_EQ(barrier->CanDrop, c.drop);
    EXPECT_EQ(barrier->CanDestroy, c.destroy);
    GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  }
}

// The result is the lowest board row holding a non-empty string, whether or not that string makes
// a tile. Despite its name, RealBottomCol gives a row.
TEST_F(BoardBuild, RealBottomRowCountsStringsOfSpaces) {
  std::vector<std::vector<std::string>> rows(9, std::vector<std::string>(7, ""));
  rows[3][2] = "1";  // board row 5
  BuildRows(rows);
  EXPECT_EQ(tiles().RealBottomCol(), 5);
  GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  rows[6][4] = " ";  // board row 2: a wall, but a non-empty string
  BuildRows(rows);
  EXPECT_EQ(tiles().RealBottomCol(), 2);
  EXPECT_EQ(At(4, 2), tiles().WallPlaceholder());
}

TEST_F(BoardBuild, GroundCellsFollowTheLevelAndAreReused) {
  MapManager& map = MapManager::instance();
  std::vector<std::vector<std::string>> rows(9, std::vector<std::string>(7, "1"));
  rows[0][1] = "   ";
  rows[8][0] = "";
  BuildRows(rows);
  EXPECT_EQ(map.MapRow(), 9);
  EXPECT_EQ(map.MapColumn(), 7);
  EXPECT_FALSE(map.Cell(1, 8)->Object()->activeSelf()) << "a string of spaces hides the ground";
  EXPECT_FALSE(map.Cell(0, 0)->Object()->activeSelf());
  EXPECT_TRUE(map.Cell(0, 8)->Object()->activeSelf()) << "the first string of the first row is the top-left cell";
  // The object addresses of the first level are kept, and the size check proves that all 63 cells
  // have their own object. After the second build every cell must be found in this set, otherwise
  // a new object was made.
  std::set<const eng::Object*> first;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) first.insert(map.Cell(x, y)->Object());
  EXPECT_EQ(first.size(), 63u);
  GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  BuildRows(std::vector<std::vector<std::string>>(9, std::vector<std::string>(7, "1")));
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) EXPECT_TRUE(first.count(map.Cell(x, y)->Object())) << "cell objects are reused";
  // This cell was hidden in the first level, so reuse has to switch its object on again as well as
  // keep it.
  EXPECT_TRUE(map.Cell(1, 8)->Object()->activeSelf());
  // The first two pairs lie just past the right and top edges, the third just past the left one.
  // Lookups outside the board give null instead of reading beyond the grid.
  for (auto [x, y] : {std::pair{7, 0}, {0, 9}, {-1, 0}}) EXPECT_EQ(map.QueryTile(x, y), nullptr) << x << "," << y;
  EXPECT_NE(map.QueryTile(6, 8), nullptr);
}

TEST_F(BoardBuild, BoardOffsetMovesCellsTilesAndLinesTogether) {
  BuildRows(std::vector<std::vector<std::string>>(9, std::vector<std::string>(7, "1")));
  TileMapConfig config;
  config.xOffset = 0.5f;
  GameEvents().NotifyEvent(ManagerEventID::GC_SetParentPos, BoardOffset(config));
  // Cells and tiles hang from separate parents, which must move by the same amount or tiles would
  // no longer sit on their ground. An x offset of 0.5 becomes 48.3 units, and y stays at 0.
  EXPECT_FLOAT_EQ(board->find("CellParent")->localPosition().x, 48.3f);
  EXPECT_FLOAT_EQ(board->find("TileParent")->localPosition().x, 48.3f);
  EXPECT_FLOAT_EQ(board->find("CellParent")->localPosition().y, 0.f);
}

TEST_F(BoardBuild, ClearingPoolsEveryTileAndTheNextLevelReusesThem) {
  BuildRows(std::vector<std::vector<std::string>>(9, std::vector<std::string>(7, "1")));
  const std::size_t made = tiles().TilesMade();
  EXPECT_EQ(made, 63u);
  GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  EXPECT_EQ(tiles().PoolSize(), 63u);
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) {
      BaseTile* t = At(x, y);
      // A cleared cell holds one of the shared placeholders, not null, so code that reads the grid
      // between levels still finds a tile.
      EXPECT_TRUE(t == tiles().WallPlaceholder() || t == tiles().EmptyPlaceholder()) << x << "," << y;
    }
  BuildRows(std::vector<std::vector<std::string>>(9, std::vector<std::string>(7, "1")));
  EXPECT_EQ(tiles().TilesMade(), made) << "the second level makes no new tiles";
  // TilesMade alone would not show that the pool was emptied; zero here means that all 63 pooled
  // tiles went back onto the board.
  EXPECT_EQ(tiles().PoolSize(), 0u);
}

TEST_F(BoardBuild, PooledBarrierComesBackNewestFirst) {
  std::vector<std::vector<std::string>> rows(9, std::vector<std::string>(7, ""));
  rows[8][0] = "2";
  rows[8][1] = "3";
  rows[8][2] = "1";
  BuildRows(rows);
  BaseTile* scrap = At(1, 0);
  // The box goes in first, then the scrap, then an ordinary tile. Asking for a barrier must return
  // the scrap: the newest entry of the requested type, passing over the ordinary tile pooled after
  // it.
  tiles().RecycleTile(At(0, 0));
  tiles().RecycleTile(scrap);
  tiles().RecycleTile(At(2, 0));
  EXPECT_EQ(scrap->Object()->name(), "Barrier_2") << "a pooled tile is named after its kind, not a cell";
  EXPECT_FALSE(scrap->Object()->activeSelf());
  EXPECT_EQ(tiles().GetCachedTile(TileType::Barrier), scrap);
  EXPECT_EQ(tiles().GetCachedTile(TileType::MoveAble)->GetTileType(), TileType::MoveAble);
}

TEST_F(BoardBuild, ExcludedColourIsNeverDrawn) {
  std::vector<std::vector<std::string>> rows(9, std::vector<std::string>(7, "1"));
  BuildRows(rows);
  std::set<int> seen;
  // With no tile set given, the fixture offers colours 0 to 5 with equal weight. Excluding 2
  // leaves five, and 2000 draws make it practically impossible to miss one of them by chance.
  for (int i = 0; i < 2000; ++i) {
    const int c = tiles().GetRandomTileType(2);
    ASSERT_NE(c, 2);
    seen.insert(c);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 3, 4, 5}));
}

}  // namespace
}  // namespace board_test
