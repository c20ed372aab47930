// Path drawing through the real pointer path: link rules, backing up with and without
// the rest, gap steps, the leave timer, and the cases where input is ignored.
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "game/board/board_links.hpp"
#include "game/board/player_input.hpp"

namespace board_test {
namespace {

using Cells = std::vector<CellPos>;

// Row 4 (the fifth row from the top) is the playground of most cases.
const std::vector<std::string> kRedRow = {
    "1111111", "1111111", "1111111", "1111111", "2222222", "1111111", "1111111", "1111111", "1111111"};

class PathSelection : public BoardFixture {};

// Each picture lists its rows from the top, so string index i is row y = 8 - i: in the first case
// the 2 in "1112111", index 3, is cell (3, 5). A refused cell leaves no trace in the path, so the
// expected list is the drag without it.
TEST_F(PathSelection, LinkRulesDecideWhatJoins) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    Cells drag;
    Cells expected;
  };
  // In the second case the cell between the two reds holds a 1, so neither a direct link nor a
  // step across can bring (4, 4) into the path.
  const std::vector<Case> cases = {
      {"red diagonal neighbour joins",
       {"1111111", "1111111", "1111111", "1112111", "1121111", "1111111", "1111111", "1111111", "1111111"},
       {{2, 4}, {3, 5}}, {{2, 4}, {3, 5}}},
      {"red two cells away is refused",
       {"1111111", "1111111", "1111111", "1111111", "1121211", "1111111", "1111111", "1111111", "1111111"},
       {{2, 4}, {4, 4}}, {{2, 4}}},
      {"another colour is refused",
       {"1111111", "1111111", "1111111", "1111111", "1120111", "1111111", "1111111", "1111111", "1111111"},
       {{2, 4}, {3, 4}}, {{2, 4}}},
      {"scrap links red to blue",
       {"1111111", "1111111", "1111111", "1111111", "12S0111", "1111111", "1111111", "1111111", "1111111"},
       {{1, 4}, {2, 4}, {3, 4}}, {{1, 4}, {2, 4}, {3, 4}}},
      {"red single-colour barrier links with red",
       {"1111111", "1111111", "1111111", "1111111", "122r211", "1111111", "1111111", "1111111", "1111111"},
       {{1, 4}, {2, 4}, {3, 4}, {4, 4}}, {{1, 4}, {2, 4}, {3, 4}, {4, 4}}},
      {"single-colour barrier without a colour links with nothing",
       {"1111111", "1111111", "1111111", "1111111", "122n111", "1111111", "1111111", "1111111", "1111111"},
       {{1, 4}, {2, 4}, {3, 4}}, {{1, 4}, {2, 4}}},
      {"a wooden box never joins",
       {"1111111", "1111111", "1111111", "1111111", "122W211", "1111111", "1111111", "1111111", "1111111"},
       {{1, 4}, {2, 4}, {3, 4}}, {{1, 4}, {2, 4}}},
      {"a path never holds a tile twice",
       {"1111111", "1111111", "1111111", "1111111", "1222111", "1111111", "1111111", "1111111", "1111111"},
       {{1, 4}, {2, 4}, {3, 4}, {1, 4}}, {{1, 4}, {2, 4}, {3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.picture);
    Draw(c.drag);
    // The path is read while the finger is still down, because the release below ends it whether
    // it counts or not.
    EXPECT_EQ(PathCells(), c.expected);
    Release();
    Step(120);  // a counted path is released and the board refills
    GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  }
}

// No frame runs between the move and the checks, so the tail has to go inside the pointer event
// itself. The dropped tile must also return to its NORMAL state, not merely leave the list.
TEST_F(PathSelection, BackingOntoThePreviousTileDropsTheTailAtOnce) {
  Build(kRedRow);
  Draw({{0, 4}, {1, 4}, {2, 4}, {3, 4}});
  MoveTo(CellPos{2, 4});
  EXPECT_EQ(PathCells(), (Cells{{0, 4}, {1, 4}, {2, 4}}));
  EXPECT_EQ(At(3, 4)->CurState(), TileState::NORMAL);
}

TEST_F(PathSelection, BackingUpTwoTilesHappensInTheNextFrame) {
  Build(kRedRow);
  Draw({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}});
  MoveTo(CellPos{3, 4});  // the fourth tile: two tiles behind it
  // Still six: going back two tiles only schedules the cut, and the next frame carries it out.
  EXPECT_EQ(tiles().GetSelectCount(), 6);
  Step(1);
  EXPECT_EQ(PathCells(), (Cells{{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
}

// One second is 60 frames here. At the second check 30 + 58 = 88 frames have passed since the
// finger came back, so a wait that did not restart would already have cut the path. Counted from
// the small move it is 58 frames, then 61.
TEST_F(PathSelection, BackingUpFurtherWaitsForOneSecondOfRest) {
  Build(kRedRow);
  Draw({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}});
  MoveTo(CellPos{0, 4});  // back onto the first tile
  Step(30);
  EXPECT_EQ(tiles().GetSelectCount(), 6);
  // Three units on a cell pitch of 96.6 keep the pointer over the same tile, so the move alone
  // restarts the wait, not a change of cell.
  MoveTo(CellWorld({0, 4}) + eng::Vec2{3, 0});  // the finger moves: the wait starts again
  Step(58);
  EXPECT_EQ(tiles().GetSelectCount(), 6) << "the removal must wait a full second after the last drag";
  Step(3);
  EXPECT_EQ(PathCells(), (Cells{{0, 4}}));
  for (int x = 1; x < 6; ++x) EXPECT_EQ(At(x, 4)->CurState(), TileState::NORMAL) << x;
}

TEST_F(PathSelection, MovingAwayFromTheTailCancelsAPendingShortening) {
  Build(kRedRow);
  Draw({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
  MoveTo(CellPos{0, 4});
  EXPECT_TRUE(tiles().RemovePending());
  // 250 units are about 2.6 cells upwards, so the pointer leaves the tile that asked for the
  // shortening.
  MoveTo(CellWorld({0, 4}) + eng::Vec2{0, 250});  // off the row, far from the tail, over other colours
  EXPECT_FALSE(tiles().RemovePending());
  // 90 frames are 1.5 s, longer than the one-second rest, so a shortening that was still pending
  // would show up as a lost tile.
  Step(90);
  EXPECT_GE(tiles().GetSelectCount(), 5);
}

// A pointer event adds at most one cell, even when the pointer is already several cells ahead.
// From column 1 an offset of 2.6 cells gives 3.6, which is nearest to column 4, so three events
// are needed to fill columns 2, 3 and 4.
TEST_F(PathSelection, FastDragStepsOneCellPerEventTowardsThePointer) {
  Build(kRedRow);
  Press(CellPos{1, 4});
  // 2.6 cells to the right of the tail: over (4, 4), which is no neighbour.
  const eng::Vec2 far = CellWorld({1, 4}) + eng::Vec2{2.6f * 96.6f, 0.1f * 96.6f};
  MoveTo(far);
  EXPECT_EQ(PathCells(), (Cells{{1, 4}, {2, 4}}));
  // One more unit gives a new pointer position without changing the cell under it; the tail moves
  // on although the target stays the same.
  MoveTo(far + eng::Vec2{1, 0});
  EXPECT_EQ(PathCells(), (Cells{{1, 4}, {2, 4}, {3, 4}}));
  MoveTo(far + eng::Vec2{2, 0});
  EXPECT_EQ(PathCells(), (Cells{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

TEST_F(PathSelection, DragOverAGapStepsDiagonallyAndStopsAtWalls) {
  // The offset of 200 units is about 2.07 cells each way, so the pointer is over the 2 at (3, 5).
  // The step towards it leads through (2, 4), a hole in this picture.
  Build({"1111111", "1111111", "1111111", "1112111", "1....11", "1211111", "1111111", "1111111", "1111111"});
  Press(CellPos{1, 3});
  // Up and to the right over the empty row: 45 degrees is the slant class.
  MoveTo(CellWorld({1, 3}) + eng::Vec2{200, 200});
  EXPECT_EQ(PathCells(), (Cells{{1, 3}})) << "(2, 4) is a wall: the step is refused";
  Release();
  Step(2);
  GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  // The same diagonal with a 2 at (2, 4). The pointer is again over (3, 5), but a single event
  // adds only the cell next to the tail.
  Build({"1111111", "1111111", "1111111", "1112111", "1121111", "1211111", "1111111", "1111111", "1111111"});
  Press(CellPos{1, 3});
  MoveTo(CellWorld({1, 3}) + eng::Vec2{230, 230});
  EXPECT_EQ(PathCells(), (Cells{{1, 3}, {2, 4}}));
}

// Two seconds are 120 frames. The 60 frames outside must not count towards the second absence, so
// the path survives 119 frames of it and is gone after 121.
TEST_F(PathSelection, LeavingTheBoardForTwoSecondsDropsThePath) {
  Build(kRedRow);
  Draw({{0, 4}, {1, 4}, {2, 4}});
  const eng::Vec2 outside = BoardWorld({0, 600});  // above the board
  MoveTo(outside);
  Step(60);
  MoveTo(CellPos{2, 4});  // back within two seconds
  // 150 frames on the board would let a leave timer that kept running expire.
  Step(150);
  EXPECT_GE(tiles().GetSelectCount(), 3);
  MoveTo(outside);
  Step(119);
  EXPECT_GE(tiles().GetSelectCount(), 3);
  Step(2);
  EXPECT_EQ(tiles().GetSelectCount(), 0);
}

TEST_F(PathSelection, BlockedOrFinishedBoardIgnoresPressDragAndRelease) {
  struct Case {
    const char* what;
    bool releaseFirst, over;
    int steps;  // GC_StepIn raised: the first release's own only
  };
  // The first case presses while an earlier release is still running, the second after the level
  // has ended. In both the new path must spend no move, so the counter ends at 1 and 0.
  const Case cases[] = {{"a release still runs", true, false, 1}, {"level over", false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int steps = 0;
    // The listener holds a reference to this iteration's counter, so it has to be removed before
    // the iteration ends.
    GameEvents().AddEvent(ManagerEventID::GC_StepIn, EventListener::Closure<>(this, 2, [&steps] { ++steps; }));
    Build(kRedRow);
    if (c.releaseFirst) {  // columns 4-6 of the red row go; columns 1-3 stay where they are
      Draw({{4, 4}, {5, 4}, {6, 4}});
      Release();
      Step(2);
      // Without this precondition the drag below would be tested on a free board and prove
      // nothing.
      ASSERT_TRUE(tiles().InputBlocked());
    }
    // Set only after the first release has begun, and holding its own copy of the flag.
    boardLinks().isLevelOver = [over = c.over] { return over; };
    Draw({{1, 4}, {2, 4}, {3, 4}});
    EXPECT_EQ(tiles().GetSelectCount(), 0);
    EXPECT_EQ(At(1, 4)->CurState(), TileState::NORMAL);
    Release();
    Step(120);
    EXPECT_EQ(steps, c.steps);
    ResetBoardLinks();
    // The lambda here is a new, empty one, so the listener is identified by the object and the
    // number 2, which must match those given to AddEvent.
    GameEvents().RemoveEvent(ManagerEventID::GC_StepIn, EventListener::Closure<>(this, 2, [] {}));
    GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  }
}

TEST_F(PathSelection, HoneyCellsRefuseThePressAndThePath) {
  Build(kRedRow);
  boardLinks().isHoney = [](CellPos cell) { return cell == CellPos{1, 4}; };
  Press(CellPos{1, 4});
  EXPECT_EQ(tiles().GetSelectCount(), 0);
  EXPECT_EQ(At(1, 4)->CurState(), TileState::NORMAL);
  // The refusal reaches the input side too: no object is remembered as pressed, so a later release
  // has nothing to act on.
  EXPECT_EQ(board->find("PlayerInput")->getComponent<PlayerInput>()->PressedObject(), nullptr);
  Release();
  // Here the honey cell comes second: the path starts normally on (0, 4) and just fails to grow.
  Draw({{0, 4}, {1, 4}});
  EXPECT_EQ(PathCells(), (Cells{{0, 4}}));
}

// The minimum is three tiles, or four once a barrier is among them. In "22r2111" columns 1 to 3
// hold two reds and a barrier and are dropped, while columns 0 to 3 count and raise one step.
TEST_F(PathSelection, ReleaseJudgesThePathLength) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    Cells drag;
    int steps;  // GC_StepIn raised
  };
  const std::vector<Case> cases = {
      {"two tiles are dropped", kRedRow, {{0, 4}, {1, 4}}, 0},
      {"three tiles count", kRedRow, {{0, 4}, {1, 4}, {2, 4}}, 1},
      {"three with a barrier are dropped",
       {"1111111", "1111111", "1111111", "1111111", "22r2111", "1111111", "1111111", "1111111", "1111111"},
       {{1, 4}, {2, 4}, {3, 4}}, 0},
      {"four with a barrier count",
       {"1111111", "1111111", "1111111", "1111111", "22r2111", "1111111", "1111111", "1111111", "1111111"},
       {{0, 4}, {1, 4}, {2, 4}, {3, 4}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int steps = 0;
    GameEvents().AddEvent(ManagerEventID::GC_StepIn, EventListener::Closure<>(this, 1, [&steps] { ++steps; }));
    Build(c.picture);
    Draw(c.drag);
    Release();
    // Two seconds let a counted release run to its end, so that the same checks for an empty path
    // and free input hold for dropped and counted paths alike.
    Step(120);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(tiles().GetSelectCount(), 0);
    EXPECT_FALSE(tiles().InputBlocked());
    GameEvents().RemoveEvent(ManagerEventID::GC_StepIn, EventListener::Closure<>(this, 1, [] {}));
    GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  }
}

}  // namespace
}  // namespace board_test
