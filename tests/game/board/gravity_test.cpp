// Gravity and refill on the fixed clock: straight falls, slides past fixed obstacles,
// holes no tile can reach, wall columns, and the speeding-up fall steps.
#include <gtest/gtest.h>

#include <array>

#include "board_fixture.hpp"
#include "eng/core/scene.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/image.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"

namespace board_test {
namespace {

using Grid = std::array<std::array<const BaseTile*, 9>, 7>;

// The tests track tiles by address, so they show which tile went where, whatever its colour. Each
// one opens holes with Remove, starts TileDrop and then reads the board.
class Gravity : public BoardFixture {
 protected:
  // Two snapshots are equal only while every cell holds the same tile object. A tile that merely
  // changes state or slides on screen leaves them equal.
  Grid Snapshot() const {
    Grid g{};
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 9; ++y) g[x][y] = At(x, y);
    return g;
  }
  void Remove(std::initializer_list<CellPos> cells) {
    for (CellPos c : cells) tiles().RecycleTile(At(c.x, c.y));
  }
  // Runs TileDrop to completion; returns the grids after each frame in which something moved.
  std::vector<Grid> Drop(int maxFrames = 600) {
    std::vector<Grid> changes;
    // Taken before the routine starts, because the first pass runs inside startRoutine and would
    // otherwise go unrecorded.
    Grid last = Snapshot();
    eng::RoutineHandle h = tiles().startRoutine(tiles().TileDrop());
    for (int f = 0; f < maxFrames; ++f) {
      // Compared before the running check, so a change made in the routine's last frame is still
      // kept.
      if (Snapshot() != last) changes.push_back(last = Snapshot());
      if (!h.running()) break;
      Step();
    }
    EXPECT_FALSE(h.running()) << "TileDrop never settled";
    return changes;
  }
  // Empty and wall cells hold two different shared placeholder objects, so comparing addresses
  // tells them apart.
  bool Empty(int x, int y) const { return At(x, y) == tiles().EmptyPlaceholder(); }
  bool Wall(int x, int y) const { return At(x, y) == tiles().WallPlaceholder(); }
};

const std::vector<std::string> kFull = {"???????", "???????", "???????", "???????", "???????",
                                        "???????", "???????", "???????", "???????"};

TEST_F(Gravity, ColumnAboveHolesFallsTogetherOneCellPerPass) {
  Build(kFull);
  const Grid before = Snapshot();
  // Rows 4 to 8 stand above four holes, so each of those tiles has to fall exactly four cells,
  // from row y to y - 4.
  Remove({{2, 0}, {2, 1}, {2, 2}, {2, 3}});
  // Frames in which each of the column's old tiles changed cell.
  std::vector<std::vector<int>> moves(9);
  std::vector<CellPos> cells(9);
  for (int y = 4; y < 9; ++y) cells[y] = before[2][y]->GetCellPos();
  eng::RoutineHandle h = tiles().startRoutine(tiles().TileDrop());
  // Read before any Step: the first pass has already lowered the column by one, which frees (2, 8)
  // for a new tile.
  const BaseTile* firstNewcomer = At(2, 8);
  for (int frame = 0; frame < 600 && h.running(); ++frame) {
    for (int y = 4; y < 9; ++y)
      if (before[2][y]->GetCellPos() != cells[y]) {
        moves[y].push_back(frame);
        cells[y] = before[2][y]->GetCellPos();
      }
    Step();
  }
  ASSERT_FALSE(h.running());
  EXPECT_NE(firstNewcomer, before[2][8]) << "a new tile enters the top cell in the first pass";
  EXPECT_EQ(firstNewcomer->GetTileType(), TileType::MoveAble);
  ASSERT_EQ(moves[4].size(), 4u) << "four holes close in four passes";
  // Equal lists mean the same frames, not just the same number of moves: a tile lagging one frame
  // behind fails here.
  for (int y = 5; y < 9; ++y) EXPECT_EQ(moves[y], moves[4]) << "the tile from row " << y << " moves with the column";
  for (int y = 4; y < 9; ++y) EXPECT_EQ(before[2][y]->GetCellPos(), (CellPos{2, y - 4}));
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) EXPECT_FALSE(Empty(x, y)) << x << "," << y;
  for (int x : {0, 1, 3, 4, 5, 6})
    for (int y = 0; y < 9; ++y) EXPECT_EQ(At(x, y), before[x][y]) << "other columns stay";
}

TEST_F(Gravity, NewTileStartsAboveTheTopCell) {
  Build(kFull);
  Remove({{4, 8}});
  tiles().startRoutine(tiles().TileDrop());
  const BaseTile* fresh = At(4, 8);
  ASSERT_NE(fresh, tiles().EmptyPlaceholder());
  // Rows end at 8, so row 9 lies off the board and gives the newcomer one cell to fall into place.
  EXPECT_EQ(fresh->LastCellPos(), (CellPos{4, 9}));
  EXPECT_EQ(fresh->GetCellPos(), (CellPos{4, 8}));
  EXPECT_EQ(fresh->CurState(), TileState::DROPING);
  EXPECT_EQ(fresh->Object()->name(), "4_8");
}

TEST_F(Gravity, FallStepsSpeedUpDownToTheMinimum) {
  //   column 0 is the only one: a tile at the top, seven holes, a tile at the bottom
  Build({"?......", "?......", "?......", "?......", "?......", "?......", "?......", "?......", "?......"});
  const BaseTile* top = At(0, 8);
  Remove({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}});  // it falls 7 cells onto (0, 0)
  std::vector<float> steps;
  CellPos last = top->GetCellPos();
  eng::RoutineHandle h = tiles().startRoutine(tiles().TileDrop());
  for (int f = 0; f < 600 && h.running(); ++f) {
    if (top->GetCellPos() != last) {
      steps.push_back(top->LastDropTime());
      last = top->GetCellPos();
    }
    Step();
  }
  // The loop ends with the routine, so a cell change made in its final Step is picked up here.
  if (top->GetCellPos() != last) steps.push_back(top->LastDropTime());
  // Each step is 0.025 s shorter than the one before, down to a floor of 0.06 s: after 0.12, 0.095
  // and 0.07 the next would be 0.045, so it is held at 0.06.
  const std::vector<float> expected = {0.12f, 0.095f, 0.07f, 0.06f, 0.06f, 0.06f, 0.06f};
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-6f) << "step " << i;
  EXPECT_EQ(top->GetCellPos(), (CellPos{0, 1}));
  EXPECT_FALSE(top->ContinueDrop()) << "the landing bounce clears the fall";
  const eng::Animator* bounce = top->Icon()->object()->getComponent<eng::Animator>();
  ASSERT_NE(bounce, nullptr);
  EXPECT_EQ(bounce->currentClip(), "dropRebound");
  const eng::Vec2 rest = MapManager::instance().GetTransformPosition({0, 1});
  EXPECT_NEAR(top->Object()->localPosition().y, rest.y, 1e-3f);
}

TEST_F(Gravity, OneCellFallTakesTwelveHundredthsOfASecond) {
  Build(kFull);
  BaseTile* tile = At(3, 5);
  Remove({{3, 4}});
  tiles().startRoutine(tiles().TileDrop());
  ASSERT_EQ(tile->CurState(), TileState::DROPING);
  // The tile belongs to its new cell from the first pass, but its object takes 0.12 s to arrive,
  // which lies between 7 frames and 8.
  const float endY = MapManager::instance().GetTransformPosition({3, 4}).y;
  Step(7);  // 0.1167 s
  EXPECT_EQ(tile->CurState(), TileState::DROPING);
  EXPECT_GT(tile->Object()->localPosition().y, endY);
  Step(1);  // 0.1333 s
  EXPECT_EQ(tile->CurState(), TileState::NORMAL);
  EXPECT_FLOAT_EQ(tile->Object()->localPosition().y, endY);
}

TEST_F(Gravity, TilesSlideUnderFixedObstaclesLeftColumnFirst) {
  //   y=5: 1 W 1
  //   y=4: 1 _ 1    (the hole under the box at (1, 5))
  Build({"???....", "???....", "???....", "1W1....", "111....", "???....", "???....", "???....", "???...."});
  const BaseTile* left = At(0, 5);
  const BaseTile* right = At(2, 5);
  const BaseTile* box = At(1, 5);
  // The box blocks the straight way into (1, 4), leaving (0, 5) and (2, 5) as the two tiles that
  // could enter it diagonally.
  Remove({{1, 4}});
  tiles().startRoutine(tiles().TileDrop());
  EXPECT_EQ(At(1, 4), left) << "the left neighbour slides down-right first";
  EXPECT_EQ(At(2, 5), right);
  EXPECT_EQ(At(1, 5), box);
  Drop();
  EXPECT_EQ(At(1, 5), box) << "a wooden box never moves";
}

TEST_F(Gravity, StraightFallWinsOverASlide) {
  Build({"???....", "???....", "???....", "1W1....", "111....", "???....", "???....", "???....", "???...."});
  const BaseTile* left = At(0, 5);
  const BaseTile* right = At(2, 5);
  // With (0, 4) open as well, the left tile has two holes in reach. Going straight down leaves (1,
  // 4) to the right one, the reverse of the outcome when only (1, 4) is open.
  Remove({{1, 4}, {0, 4}});
  tiles().startRoutine(tiles().TileDrop());
  EXPECT_EQ(At(0, 4), left) << "its own cell below is a hole: it falls straight";
  EXPECT_EQ(At(1, 4), right) << "so the right neighbour slides down-left";
}

TEST_F(Gravity, HoleNoTileCanReachIsFilledOnceSettled) {
  //   y=5: W W W
  //   y=4: 1 _ 1
  Build({"???....", "???....", "???....", "WWW....", "111....", "???....", "???....", "???....", "???...."});
  Remove({{1, 4}, {0, 0}});  // column 0 falls for a while, so the board is not settled at once
  eng::RoutineHandle h = tiles().startRoutine(tiles().TileDrop());
  // 3 frames are 0.05 s, less than the 0.12 s of a first fall step, so column 0 is still moving.
  Step(3);
  EXPECT_TRUE(Empty(1, 4)) << "nothing can reach it while the board settles";
  EXPECT_TRUE(Empty(0, 4)) << "nor the hole column 0 leaves under its box";
  for (int f = 0; f < 60 && h.running(); ++f) Step();
  ASSERT_FALSE(h.running());
  const BaseTile* filled = At(1, 4);
  ASSERT_EQ(filled->GetTileType(), TileType::MoveAble);
  EXPECT_EQ(filled->LastCellPos(), (CellPos{1, 5})) << "it starts one cell above the hole";
  // The routine does not wait for this last filler to land, so code that runs after it can meet
  // tiles in DROPING.
  EXPECT_EQ(filled->CurState(), TileState::DROPING) << "still falling when the routine completes";
}

TEST_F(Gravity, WallColumnNeverReceivesTiles) {
  Build({"??????.", "??????.", "??????.", "??????.", "??????.", "??????.", "??????.", "??????.", "??????."});
  Remove({{5, 0}, {5, 3}});
  Drop();
  for (int y = 0; y < 9; ++y) EXPECT_TRUE(Wall(6, y)) << y;
  EXPECT_FALSE(Empty(5, 0));
  EXPECT_FALSE(Empty(5, 3));
}

TEST_F(Gravity, DucksAndRocketsFallBoxesScrapAndSingleColourStay) {
  struct Case { char code; bool falls; };
  const Case cases[] = {{'D', true}, {'R', true}, {'W', false}, {'S', false}, {'r', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.code));
    std::vector<std::string> picture(9, "???????");
    picture[3][3] = c.code;  // (3, 5)
    Build(picture);
    const BaseTile* barrier = At(3, 5);
    // The hole lies right under the tile: one that falls ends in row 4, one that stays in row 5
    // leaves the hole to others.
    Remove({{3, 4}});
    Drop();
    EXPECT_EQ(At(3, c.falls ? 4 : 5), barrier);
    // Clears the tiles before the next case builds its board on the same managers.
    GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  }
}

}  // namespace
}  // namespace board_test
