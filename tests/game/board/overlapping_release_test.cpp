// Releases that run beside each other: a duck's release starts inside the release whose
// fall brought the duck down, and several ducks leave in the same frame. Input must stay
// blocked until the last of them ends, and no tile may leave the board twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/board/board_links.hpp"
#include "release_fixture.hpp"

namespace board_test {
namespace {

class OverlappingRelease : public ReleaseFixture {
 protected:
  int Reported(const std::string& key) const {
    int n = 0;
    for (const Goal& g : goals)
      if (g.key == key) n += g.count;
    return n;
  }
};

// Six tiles of colour 0 along the bottom earn a special, so the path's release runs on
// after the duck it dropped has left (the special's wait). Colour 1 stands in column 6,
// which nothing moves, and the refill (colours 4 and 5) never brings more of it.
TEST_F(OverlappingRelease, APathDrawnWhileAnOuterReleaseRunsIsNotTaken) {
  tileSet = {{4, 1.f}, {5, 1.f}};
  Build({"4545451", "5454541", "4545451", "5454545", "4545454", "5454545", "4545454", "5D54545", "0000004"});
  const std::vector<CellPos> colourOne{{6, 8}, {6, 7}, {6, 6}};
  Swipe({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  // The player keeps drawing the colour-1 path, every few frames, until a release of it
  // reports its tiles.
  int firstDone = -1;
  for (int frame = 0; frame < 600 && Reported("1_1") == 0; ++frame) {
    if (firstDone < 0 && steps > 0) firstDone = Frame();
    if (frame % 5 == 0) Swipe(colourOne);
    Step();
  }
  ASSERT_GE(firstDone, 0) << "the first release never ended";
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Reported("2_2"), 1) << "the duck was collected";
  EXPECT_EQ(Reported("1_1"), 3) << "taken once, after the first release: only three colour-1 tiles ever stood on the board";
  for (const Goal& g : goals) {
    if (g.key == "1_1") {
      EXPECT_GT(g.frame, firstDone) << "a path was taken while the first release ran";
    }
  }
  EXPECT_EQ(steps, 2) << "moves spent: one per path taken";
}

// A booster's release starts a moment after the tap that chose its tile, and the level
// gives the board back at the tap (as the level controller does on GC_ItemUsed). What
// the player does with the board in that moment must neither take the booster's tiles
// into a move nor take them from the booster. Colour 1 stands at (6,0)-(6,2) only.
TEST_F(OverlappingRelease, TheBoardWaitsWhileABoostersReleaseIsDue) {
  struct Case {
    const char* name;
    ItemSkill skill;
    std::vector<CellPos> player;  // one cell: a tap
    int removed;                  // colour-1 tiles the booster removes
  };
  const Case cases[] = {
      {"a path on from the single tile's target", ItemSkill::DeleteOneTile, {{6, 1}, {6, 2}}, 1},
      {"a tap on a tile the colour clear takes", ItemSkill::DeleteSameColor, {{6, 0}}, 3},
  };
  GameEvents().AddEvent(ManagerEventID::GC_ItemUsed, EventListener::Closure<>(this, 60, [] {
    GameEvents().NotifyEvent(ManagerEventID::TM_EnableTileButton, false);
  }));
  tileSet = {{4, 1.f}, {5, 1.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    steps = 0;
    goals.clear();
    Build({"4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545451", "5454541", "4545451"});
    boardLinks().armedItemSkill = [skill = c.skill] { return skill; };
    GameEvents().NotifyEvent(ManagerEventID::TM_EnableTileButton, true);
    Press(CellPos{6, 0});
    Release();
    Step();
    boardLinks().armedItemSkill = [] { return ItemSkill::None; };
    Swipe(c.player);
    Step();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(steps, 0) << "no move was made";
    EXPECT_EQ(Reported("1_1"), c.removed) << "the booster took its own tiles, no more, no fewer";
  }
}

// Two ducks leave in one frame beside the same wooden box: the box breaks once, is
// reported once and goes back to the pool once, so a later board does not put the same
// box object into two cells.
TEST_F(OverlappingRelease, TwoDucksLeavingBesideOneBoxBreakItOnce) {
  tileSet = {{4, 1.f}, {5, 1.f}};
  Build({"4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "DWD0004"});
  Swipe({{3, 0}, {4, 0}, {5, 0}});  // the fall after it collects both ducks
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Reported("2_2"), 2);
  EXPECT_EQ(Reported("2_0"), 1) << "one box, broken once";

  Build({"WWWWWWW", "WWWWWWW", "4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545454"});
  std::set<const BaseTile*> seen;
  for (int x = 0; x < 7; ++x)
    for (int y = 7; y < 9; ++y) EXPECT_TRUE(seen.insert(At(x, y)).second) << "one box object in two cells, at " << x << "," << y;
}

}  // namespace
}  // namespace board_test
