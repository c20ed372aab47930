// Overlays through real releases: honey breaking or spreading (one per move, never once
// the level is over), bubbles popping only when their cell's tile is removed and reported
// 0.6 s later, ducks collected at the real bottom row, and the overlay grid itself.
#include <gtest/gtest.h>

#include "eng/core/object.hpp"
#include "game/board/board_links.hpp"
#include "game/board/special_tile_manager.hpp"
#include "release_fixture.hpp"

namespace board_test {
namespace {

// A chequerboard: side neighbours always differ and only diagonal ones match, so tiles put in with
// other colours stand out as the path.
const std::vector<std::string> kFiller = {"4545454", "5454545", "4545454", "5454545", "4545454",
                                          "5454545", "4545454", "5454545", "4545454"};
const std::vector<std::string> kNoOverlay(9, ".......");

// The picture is a copy, so the shared constants stay as they are.
std::vector<std::string> Put(std::vector<std::string> picture, std::initializer_list<std::pair<CellPos, char>> cells) {
  // Pictures list the top row first while y counts from the bottom, hence 8 - y: (5, 6) is
  // character 5 of string 2. Cells must lie on the board.
  for (const auto& [c, ch] : cells) picture[static_cast<std::size_t>(8 - c.y)][static_cast<std::size_t>(c.x)] = ch;
  return picture;
}

class Overlays : public ReleaseFixture {
 protected:
  SpecialTileManager& sp() const { return SpecialTileManager::instance(); }
  int HoneyCount() const {
    int n = 0;
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 9; ++y) n += sp().IsHoney({x, y});
    return n;
  }
};

TEST_F(Overlays, HoneyBreaksBesideARemovedTileOrElseOneSpreads) {
  struct Case {
    const char* name;
    std::vector<std::string> honey;
    std::vector<std::string> tiles;
    std::vector<CellPos> path;
    int honeyAfter;
    std::vector<CellPos> honeyAt;  // cells that must hold honey afterwards
  };
  const auto bottomPath = Put(kFiller, {{{0, 0}, '0'}, {{1, 0}, '0'}, {{2, 0}, '0'}});
  // Untouched honey tries the cell above, then right, then below, passing over barriers, walls and
  // other honey. In the last case (5, 6) has a free cell above it, yet the spread goes from (5, 5)
  // to (5, 4): one move adds one honey, 2 + 1 = 3.
  const Case cases[] = {
      {"broken beside the path; no spread that move", Put(kNoOverlay, {{{1, 1}, 'H'}, {{5, 6}, 'H'}}), bottomPath,
       {{0, 0}, {1, 0}, {2, 0}}, 1, {{5, 6}}},
      {"untouched: spreads above", Put(kNoOverlay, {{{5, 5}, 'H'}}), bottomPath, {{0, 0}, {1, 0}, {2, 0}}, 2,
       {{5, 5}, {5, 6}}},
      {"above is a barrier: spreads right", Put(kNoOverlay, {{{5, 5}, 'H'}}), Put(bottomPath, {{{5, 6}, 'W'}}),
       {{0, 0}, {1, 0}, {2, 0}}, 2, {{5, 5}, {6, 5}}},
      {"above honey, right wall: spreads below", Put(kNoOverlay, {{{5, 5}, 'H'}, {{5, 6}, 'H'}}),
       Put(bottomPath, {{{6, 5}, '.'}, {{6, 6}, '.'}}), {{0, 0}, {1, 0}, {2, 0}}, 3, {{5, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Build, which lays the overlays.
    overlays = c.honey;
    Build(c.tiles);
    Swipe(c.path);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(HoneyCount(), c.honeyAfter);
    for (CellPos p : c.honeyAt) EXPECT_TRUE(sp().IsHoney(p)) << p.x << "," << p.y;
  }
}

TEST_F(Overlays, HoneyRuleHonoursTheEndOfTheLevelAndEmptyBoards) {
  overlays = Put(kNoOverlay, {{{3, 3}, 'H'}});
  Build(kFiller);
  // An empty set stands for a move that removed nothing, so no honey can break and only the spread
  // rule is left to act.
  TileRefSet none;
  boardLinks().isLevelOver = [] { return true; };
  sp().CheckNeedToCreatHoney(none);
  EXPECT_EQ(HoneyCount(), 1) << "never spreads once the level is over";
  boardLinks().isLevelOver = [] { return false; };
  sp().CheckNeedToCreatHoney(none);
  // The new honey counts in the grid at once, while its picture still slides.
  EXPECT_EQ(HoneyCount(), 2);
  EXPECT_TRUE(sp().SpreadRunning());
  Step(61);
  EXPECT_FALSE(sp().SpreadRunning()) << "the spread slides for 1 s";

  overlays.clear();
  Build(kFiller);
  sp().CheckNeedToCreatHoney(none);
  EXPECT_EQ(HoneyCount(), 0);
}

TEST_F(Overlays, HoneyLocksItsTileForPathsAndBoosters) {
  overlays = Put(kNoOverlay, {{{1, 0}, 'H'}});
  Build(Put(kFiller, {{{0, 0}, '0'}, {{1, 0}, '0'}, {{2, 0}, '0'}}));
  // (2, 0) is two cells from (0, 0), so with the honey tile refused the drag cannot reach it
  // either.
  Draw({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(PathCells(), (std::vector<CellPos>{{0, 0}})) << "the honey tile cannot join";
  Release();
  Step(10);
  // The single-tile booster takes honey and tile together.
  boardLinks().armedItemSkill = [] { return ItemSkill::DeleteOneTile; };
  BaseTile* locked = At(1, 0);
  // Tile objects are pooled, so the address alone cannot show that this one left the board. A
  // changed generation does.
  const std::uint32_t gen = locked->Generation();
  tiles().DeleteOneTile(locked);
  EXPECT_FALSE(sp().IsHoney({1, 0}));
  ASSERT_TRUE(Settle());
  EXPECT_NE(locked->Generation(), gen);
}

TEST_F(Overlays, BubblePopsOnlyWhenItsCellsTileIsRemoved) {
  overlays = Put(kNoOverlay, {{{3, 3}, 'B'}});
  Build(Put(kFiller, {{{3, 0}, '0'}, {{3, 1}, '0'}, {{3, 2}, '0'}, {{3, 6}, '1'}, {{3, 7}, '1'}, {{3, 8}, '1'}}));
  // The tiles below fall away: the tile over the bubble moves down, the bubble stays.
  Swipe({{3, 0}, {3, 1}, {3, 2}});
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(sp().IsBubble({3, 3}));
  for (const Goal& g : goals) EXPECT_NE(g.key, "4_1");
  // The three 1s have fallen to rows 3-5: removing them pops the bubble under (3, 3).
  ASSERT_EQ(At(3, 3)->TileSubType(), 1);
  // Starts the record again, so only goals and flights of the second release are examined.
  goals.clear();
  flights.clear();
  const int start = Frame();
  Swipe({{3, 3}, {3, 4}, {3, 5}});
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(sp().IsBubble({3, 3}));
  int popFrame = -1;
  for (const Goal& g : goals)
    if (g.key == "4_1") {
      EXPECT_EQ(g.count, 1);
      popFrame = g.frame - start;
    }
  EXPECT_EQ(popFrame, 30 + 36) << "recycled at 0.5 s, reported 0.6 s later";
  const bool flew = std::any_of(flights.begin(), flights.end(), [](const Flight& f) {
    return f.type == TweenType::GAME2GOAL && f.category == 4 && f.tileType == 1;
  });
  EXPECT_TRUE(flew);
  // Entries of 1 are taken out so that back() gives the last other sound.
  std::erase(sounds, 1);
  EXPECT_EQ(sounds.back(), 14) << "the release had played its sound before the pop";
  // These three are all colour 4, joined by diagonals, and the falls in column 3 have not touched
  // them.
  Swipe({{0, 0}, {1, 1}, {2, 0}});
  ASSERT_TRUE(Settle());
  std::erase(sounds, 1);
  EXPECT_EQ(sounds.back(), 18) << "the pop is heard at the next play";
}

TEST_F(Overlays, DucksAreCollectedAtTheRealBottomOneReleaseEach) {
  codes = {{'d', "4_3"}};
  // Two ducks fall to row 0 together; a third sits above a wall at the bottom of column 6.
  Build(Put(kFiller, {{{1, 0}, '0'}, {{2, 0}, '0'}, {{3, 0}, '0'}, {{4, 0}, '0'}, {{1, 1}, 'D'}, {{4, 1}, 'd'},
                      {{6, 0}, '.'}, {{6, 1}, 'D'}}));
  // Removing these row 0 tiles lets the ducks at (1, 1) and (4, 1) fall one cell. The third
  // already stands on the lowest cell of its column that is not a wall, so it is collected without
  // falling.
  Swipe({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
  ASSERT_TRUE(Settle());
  int ducks = 0;
  for (const Goal& g : goals)
    if (g.key == "2_2") {
      EXPECT_EQ(g.count, 1) << "each duck has a release of its own";
      ++ducks;
    }
  EXPECT_EQ(ducks, 3) << "a duck given 3 hit points is collected too";
  // Multiplying by the type test gives the subtype for barriers and 0 for other tiles, so ordinary
  // tiles of colour 2 are not mistaken for ducks.
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) EXPECT_NE(At(x, y)->TileSubType() * (At(x, y)->GetTileType() == TileType::Barrier), 2);
  EXPECT_EQ(steps, 1) << "duck releases use no move";
}

TEST_F(Overlays, ClearingTheBoardDropsItsBubbleReports) {
  overlays = Put(kNoOverlay, {{{2, 2}, 'B'}, {{4, 4}, 'B'}});
  Build(kFiller);
  // What the level controller raises on a restart or the next level.
  GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  GameEvents().NotifyEvent(ManagerEventID::MM_ClearSpMap);
  overlays.clear();
  Build(kFiller);
  // One second, longer than the 0.6 s between a pop and its report, so a leftover one would have
  // shown.
  Step(60);
  for (const Goal& g : goals) EXPECT_NE(g.key, "4_1") << "a cleared level's bubbles count for nothing";
  EXPECT_FALSE(sp().Busy());
}

TEST_F(Overlays, GridFromSptilesCodes) {
  overlays = {"B.H3...", "7......", ".......", ".......", ".......", ".......", ".......", ".......", "......B"};
  Build(kFiller);
  EXPECT_TRUE(sp().IsBubble({0, 8}));
  EXPECT_TRUE(sp().IsHoney({2, 8}));
  EXPECT_EQ(sp().QuerySingleTile({3, 8}), 0) << "codes other than 1 and 2 are no overlay";
  EXPECT_EQ(sp().QuerySingleTile({0, 7}), 0);
  EXPECT_TRUE(sp().IsBubble({6, 0}));
  EXPECT_EQ(sp().QuerySingleTile({-1, 0}), 0);
  EXPECT_TRUE(sp().PointerDownCheck("0_8")) << "a bubble's tile may start a path";
  EXPECT_FALSE(sp().PointerDownCheck("2_8")) << "honey's may not";
  EXPECT_FALSE(sp().PointerDownCheck("Board"));
  // Two bubbles and one honey; the 3 and the 7 make no object.
  EXPECT_EQ(sp().ParentNode()->childCount(), 3u) << "one object per overlay";
  overlays.clear();
  Build(kFiller);  // the next level replaces them all
  EXPECT_EQ(sp().QuerySingleTile({0, 8}), 0);
  // The grid is new as soon as Build returns; the old objects are given a frame to leave the
  // parent.
  Step();
  EXPECT_EQ(sp().ParentNode()->childCount(), 0u);
}

}  // namespace
}  // namespace board_test
