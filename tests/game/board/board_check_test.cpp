// The dead-board check and the booster hooks on the board: a move is three connected
// ordinary tiles of one colour (bent ones too; barriers and honey-covered tiles left
// out); a dead board is announced and reshuffled with as many specials as before.
#include <gtest/gtest.h>

#include "game/board/board_links.hpp"
#include "game/board/special_tile_manager.hpp"
#include "release_fixture.hpp"

namespace board_test {
namespace {

// Colour (x + 3y) mod 6 gives no cell a neighbour of its own colour: a dead board.
std::vector<std::string> DeadBoard() {
  // The colour changes by 1 to the right, by 3 upwards, and by 4 or -2 along the diagonals. None
  // of these is a multiple of 6, so no two touching cells match, corners included.
  std::vector<std::string> rows;
  for (int i = 0; i < 9; ++i) {
    const int y = 8 - i;
    std::string row;
    for (int x = 0; x < 7; ++x) row += static_cast<char>('0' + (x + 3 * y) % 6);
    rows.push_back(row);
  }
  return rows;
}

// The picture is taken by value, so the caller's board stays as it was. Row 8 is the first string,
// hence the index 8 - y.
std::vector<std::string> Put(std::vector<std::string> picture, std::initializer_list<std::pair<CellPos, char>> cells) {
  for (const auto& [c, ch] : cells) picture[static_cast<std::size_t>(8 - c.y)][static_cast<std::size_t>(c.x)] = ch;
  return picture;
}

class BoardCheck : public ReleaseFixture {};

// Each live case adds exactly one triple to a dead board, so nothing else can supply a move. In
// the honey case the covered tile is the middle one, and the two left over do not touch.
TEST_F(BoardCheck, WhatCountsAsAMove) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::vector<std::string> overlay;
    bool dead;
  };
  // Colour 9 appears nowhere else.
  const Case cases[] = {
      {"no two neighbours share a colour", DeadBoard(), {}, true},
      {"a bent triple", Put(DeadBoard(), {{{0, 1}, '9'}, {{1, 0}, '9'}, {{2, 1}, '9'}}), {}, false},
      {"a straight triple", Put(DeadBoard(), {{{4, 4}, '9'}, {{4, 5}, '9'}, {{4, 6}, '9'}}), {}, false},
      {"two and a scrap", Put(DeadBoard(), {{{0, 0}, '9'}, {{1, 0}, '9'}, {{2, 0}, 'S'}}), {}, true},
      {"two and a colour barrier of their colour", Put(DeadBoard(), {{{0, 0}, '2'}, {{1, 0}, '2'}, {{2, 0}, 'r'}}), {}, true},
      {"three with one under honey", Put(DeadBoard(), {{{4, 4}, '9'}, {{4, 5}, '9'}, {{4, 6}, '9'}}),
       Put(std::vector<std::string>(9, "......."), {{{4, 5}, 'H'}}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    overlays = c.overlay;
    Build(c.board);
    // The records are emptied after the build, so whatever is counted below comes from MapCheck
    // alone. A dead board must give one tip, one deadlock and one sound; a live one gives none.
    tips.clear();
    stats[static_cast<int>(LevelStat::Deadlock)] = 0;
    sounds.clear();
    tiles().MapCheck();
    EXPECT_EQ(tips.size(), c.dead ? 1u : 0u);
    EXPECT_EQ(stats[static_cast<int>(LevelStat::Deadlock)], c.dead ? 1 : 0);
    EXPECT_EQ(sounds, c.dead ? std::vector<int>{9} : std::vector<int>{}) << "the reshuffle's sound";
    EXPECT_FALSE(tiles().InputBlocked());
  }
  overlays.clear();
}

TEST_F(BoardCheck, DepthFirstSearchStopsAtThree) {
  TileManager::ColourCells set{};
  // The first index is x and the second y. These four cells form a chain joined only at the
  // corners, and the search must stop with (3, 2) still unvisited because three cells already
  // prove a move.
  set[0][1] = set[1][0] = set[2][1] = set[3][2] = true;
  TileManager::CellRecord record;
  // The caller enters the start cell and sets the count to 1; the search only adds to the record.
  record.cells[0] = {0, 1};
  record.count = 1;
  TileManager::DepthFirstSearch(set, {0, 1}, record);
  EXPECT_EQ(record.count, 3);
  EXPECT_TRUE(record.contains({1, 0}));
  EXPECT_TRUE(record.contains({2, 1}));

  TileManager::ColourCells pair{};
  pair[5][5] = pair[6][6] = true;
  TileManager::CellRecord two;
  two.cells[0] = {5, 5};
  two.count = 1;
  TileManager::DepthFirstSearch(pair, {5, 5}, two);
  EXPECT_EQ(two.count, 2);
}

TEST_F(BoardCheck, ReshuffleKeepsTheNumberOfSpecials) {
  std::vector<std::string> honey(9, "HHHHHHH");
  // Overlay rows also run from the top down, so the free rows are board rows 8 and 7, where both
  // skills are placed below.
  honey[0] = honey[1] = ".......";  // only the top two rows are free of honey
  overlays = honey;
  Build(DeadBoard());
  GiveSkill(0, 8, SkillType::Horizontal);
  GiveSkill(6, 7, SkillType::NearbyClear);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    // The flag marks the reshuffle as a use of the booster, so five rounds raise UseProp4 to 5. A
    // call with false leaves that count alone.
    GameEvents().NotifyEvent(ManagerEventID::TM_RefreshAllTile, true);
    EXPECT_EQ(SpecialCount(), 2);
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 9; ++y)
        if (At(x, y)->HasSkill()) {
          EXPECT_GE(y, 7) << "never under honey";
        }
  }
  EXPECT_EQ(stats[static_cast<int>(LevelStat::UseProp4)], 5);
  EXPECT_FALSE(tiles().InputBlocked());
  overlays.clear();
}

TEST_F(BoardCheck, ReshuffleLeavesBarriersAlone) {
  Build(Put(DeadBoard(), {{{3, 3}, 'W'}, {{4, 4}, 'r'}}));
  const BaseTile* box = At(3, 3);
  const BaseTile* barrier = At(4, 4);
  tiles().RefreshAllTile(false);
  EXPECT_EQ(At(3, 3), box);
  EXPECT_EQ(At(4, 4), barrier);
  // The same object could still have been given another colour, so the pointer check is not
  // enough.
  EXPECT_EQ(barrier->ColorType(), kRed);
  EXPECT_EQ(stats[static_cast<int>(LevelStat::UseProp4)], 0) << "not a booster";
}

TEST_F(BoardCheck, RecolourNeverKeepsTheOldColourAndKeepsTheSkill) {
  // With just three colours, a draw that failed to exclude the old one would repeat it about every
  // third time, and 30 rounds would almost surely show it.
  tileSet = {{0, 1.f}, {1, 1.f}, {2, 1.f}};
  Build(DeadBoard());
  boardLinks().armedItemSkill = [] { return ItemSkill::RefreshOneTileSubType; };
  GiveSkill(2, 2, SkillType::Vertical);
  BaseTile* tile = At(2, 2);
  for (int i = 0; i < 30; ++i) {
    const int before = tile->TileSubType();
    GameEvents().NotifyEvent(ManagerEventID::TM_RefreshOneTile, tile);
    EXPECT_NE(tile->TileSubType(), before);
  }
  EXPECT_TRUE(tile->HasSkill());
  EXPECT_EQ(stats[static_cast<int>(LevelStat::UseProp3)], 30);
  boardLinks().armedItemSkill = [] { return ItemSkill::None; };
  const int colour = tile->TileSubType();
  tiles().RefreshOneTile(tile);
  EXPECT_EQ(tile->TileSubType(), colour) << "only while the booster is armed";
}

TEST_F(BoardCheck, TileButtonsFollowTheBooster) {
  Build(Put(DeadBoard(), {{{3, 3}, 'W'}, {{4, 4}, 'D'}}));
  EXPECT_FALSE(tiles().InputBlocked());
  tiles().EnableTileButton(false);
  EXPECT_FALSE(tiles().InputBlocked()) << "already clear: nothing happens";
  GameEvents().NotifyEvent(ManagerEventID::TM_EnableTileButton, true);
  EXPECT_TRUE(tiles().InputBlocked()) << "drags are blocked while a booster waits";
  int deletes = 0;
  // This listener only counts the requests. It is removed at the end with the same owner and
  // number but a different, empty lambda, so those two values are what identify it.
  GameEvents().AddEvent(ManagerEventID::TM_DeleteOneTile, EventListener::Closure<BaseTile*>(this, 50, [&](BaseTile*) { ++deletes; }));
  boardLinks().armedItemSkill = [] { return ItemSkill::DeleteOneTile; };
  for (CellPos c : {CellPos{1, 1}, CellPos{3, 3}, CellPos{4, 4}}) {
    Press(c);
    Release();
  }
  EXPECT_EQ(deletes, 2) << "ordinary tiles and breakable barriers take taps; ducks do not";
  // Turning the buttons off stops further taps at once, as the press below shows, but input stays
  // blocked until the two releases already requested have run.
  GameEvents().NotifyEvent(ManagerEventID::TM_EnableTileButton, false);
  EXPECT_TRUE(tiles().InputBlocked()) << "the taps' single-tile releases are still due";
  Press(CellPos{1, 1});
  Release();
  EXPECT_EQ(deletes, 2);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(tiles().InputBlocked());
  GameEvents().RemoveEvent(ManagerEventID::TM_DeleteOneTile, EventListener::Closure<BaseTile*>(this, 50, [](BaseTile*) {}));
}

}  // namespace
}  // namespace board_test
