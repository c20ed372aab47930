// Special tiles in releases: blast shapes (walls and ducks passed over), waves that fire
// every special once, barriers hit once per blast, rockets and their target classes,
// the colour clear and the remaining-moves conversion.
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/core/object.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/presentation/effect_manager.hpp"
#include "release_fixture.hpp"

namespace board_test {
namespace {

class Specials : public ReleaseFixture {
 protected:
  // Every tile now on the board with its generation, to tell later which ones were removed.
  struct Snapshot {
    std::array<std::array<std::pair<const BaseTile*, std::uint32_t>, 9>, 7> cells{};
    // Follows the tile that stood in the cell when the snapshot was taken, not the cell. What
    // falls or is refilled there later does not matter, since a recycled tile keeps its address
    // and changes its generation.
    bool Removed(int x, int y) const { return cells[x][y].first->Generation() != cells[x][y].second; }
  };
  // Take it after Build and before the swipe, so that it holds the tiles the release will meet.
  Snapshot Take() const {
    Snapshot s;
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 9; ++y) s.cells[x][y] = {At(x, y), At(x, y)->Generation()};
    return s;
  }
  int Effects(const std::string& name) const { return EffectManager::instance().QueryEffectCount(name); }
};

const std::vector<std::string> kFiller = {"4545454", "5454545", "4545454", "5454545", "4545454",
                                          "5454545", "4545454", "5454545", "4545454"};

// Rows are given by their y, counted from the bottom, and stored from the top: y = 0 goes to index
// 8. Rows not named keep the filler. The index is not checked, so y must lie between 0 and 8.
std::vector<std::string> Board(std::initializer_list<std::pair<int, std::string>> rows) {
  std::vector<std::string> b = kFiller;
  for (const auto& [y, row] : rows) b[static_cast<std::size_t>(8 - y)] = row;
  return b;
}

TEST_F(Specials, RowClearRunsPastWallsAndDucks) {
  // A row clear at the left edge of row 1: the wall at (1, 1) and the duck at (2, 1) are
  // passed over, (3..6, 1) are removed.
  Build(Board({{2, "0454545"}, {1, "0.D4545"}, {0, "0545454"}}));
  GiveSkill(0, 1, SkillType::Horizontal);
  // The tiles are held by pointer because other tiles stand in these cells once the board has
  // settled.
  std::vector<BaseTile*> row;
  for (int x = 3; x < 7; ++x) row.push_back(At(x, 1));
  std::vector<std::uint32_t> gens;
  for (BaseTile* t : row) gens.push_back(t->Generation());
  const BaseTile* duck = At(2, 1);
  const std::uint32_t duckGen = duck->Generation();
  Swipe({{0, 0}, {0, 1}, {0, 2}});
  // No frame has run since the swipe, so the special fires within the release call itself.
  EXPECT_EQ(Effects(Constant::HORIZONTAL_CLEAR_EFFECT), 1);
  ASSERT_TRUE(Settle());
  for (std::size_t i = 0; i < row.size(); ++i) EXPECT_NE(row[i]->Generation(), gens[i]) << "column " << i + 3;
  EXPECT_EQ(duck->Generation(), duckGen) << "ducks are never blasted";
  EXPECT_EQ(At(1, 1), tiles().WallPlaceholder());
}

// The hits leave out the special itself: a row of 7 gives 6, a column of 9 gives 8, an area 8 in
// the middle and 3 in a corner. The skill is used directly, without a release, so the hits and the
// honey can be checked before anything falls.
TEST_F(Specials, BlastShapesAndTheirHoney) {
  struct Case {
    SkillType skill;
    CellPos at;
    std::size_t hits;
  };
  const Case cases[] = {{SkillType::Horizontal, {0, 4}, 6}, {SkillType::Vertical, {3, 0}, 8},
                        {SkillType::NearbyClear, {0, 0}, 3}, {SkillType::NearbyClear, {3, 4}, 8},
                        {SkillType::NearbyClear, {6, 8}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.skill));
    // Honey on the whole board makes each covered cell show whether it was reached. Overlays are
    // read by Build and must be set before it.
    overlays = std::vector<std::string>(9, "HHHHHHH");
    Build(kFiller);
    GiveSkill(c.at.x, c.at.y, c.skill);
    const BlastHits hits = tiles().UseTileSkill(*dynamic_cast<MovAbleTile*>(At(c.at.x, c.at.y)), true);
    EXPECT_EQ(hits.size(), c.hits);
    SpecialTileManager& sp = SpecialTileManager::instance();
    for (BaseTile* h : hits) EXPECT_FALSE(sp.IsHoney(h->GetCellPos())) << "covered cells lose their honey";
    // A row or column clear leaves the honey on its own cell, unlike an area clear.
    EXPECT_EQ(sp.IsHoney(c.at), c.skill != SkillType::NearbyClear) << "an area clear also clears its own cell";
    EXPECT_EQ(Effects(Constant::HORIZONTAL_CLEAR_EFFECT) + Effects(Constant::NEARBY_CLEAR_EFFECT) +
                  Effects(Constant::VERTICAL_CLEAR_EFFECT), 0) << "skipEffect";
  }
  overlays.clear();
}

// Both specials are on the path and in each other's row, so each is reached twice but may fire
// once. The box w has three hit points and stands two columns from the path, out of reach of a
// neighbour's hit: two blasts leave 3 - 2 = 1.
TEST_F(Specials, OverlappingBlastsFireEachSpecialOnceAndHitABarrierTwice) {
  codes = {{'w', "2_3"}};
  Build(Board({{0, "4000.w5"}}));
  GiveSkill(1, 0, SkillType::Horizontal);
  GiveSkill(3, 0, SkillType::Horizontal);
  BaseTile* box = At(5, 0);
  Swipe({{1, 0}, {2, 0}, {3, 0}});
  EXPECT_EQ(Effects(Constant::HORIZONTAL_CLEAR_EFFECT), 2) << "each special fires once";
  ASSERT_TRUE(Settle());
  Step(90);
  EXPECT_EQ(At(5, 0), box);
  EXPECT_EQ(box->Hp(), 1) << "one hit per blast that covers it";
}

// The column clear at (1, 0) is on the path and covers (1, 4), whose row clear then fires as well.
// Together they must empty column 1 and row 4. The tile at (3, 5) lies in neither and shows that
// the chain goes no further.
TEST_F(Specials, ABlastReachingASpecialFiresItInTheNextWave) {
  Build(Board({{0, "4000454"}}));
  GiveSkill(1, 0, SkillType::Vertical);
  GiveSkill(1, 4, SkillType::Horizontal);
  const Snapshot before = Take();
  Swipe({{1, 0}, {2, 0}, {3, 0}});
  // Both effects exist before a frame has run, so the waves are worked out in the release call and
  // not spread over time.
  EXPECT_EQ(Effects(Constant::VERTICAL_CLEAR_EFFECT), 1);
  EXPECT_EQ(Effects(Constant::HORIZONTAL_CLEAR_EFFECT), 1);
  ASSERT_TRUE(Settle());
  for (int x = 0; x < 7; ++x) EXPECT_TRUE(before.Removed(x, 4)) << "row 4, column " << x;
  for (int y = 0; y < 9; ++y) EXPECT_TRUE(before.Removed(1, y)) << "column 1, row " << y;
  EXPECT_FALSE(before.Removed(3, 5)) << "outside both blasts";
}

// A rocket removes its target without using the target's skill, in contrast to a blast, which sets
// a special off. The effect count is checked both during the flight and after it.
TEST_F(Specials, ASpecialDestroyedByARocketDoesNotFire) {
  Build(Board({{0, "222R454"}}));
  GiveSkill(5, 5, SkillType::Horizontal);
  BaseTile* special = At(5, 5);
  // The special is the only tile a goal asks for, so it is one of the two targets.
  boardLinks().goalWantsTile = [special](const BaseTile* t) { return t == special; };
  const std::uint32_t gen = special->Generation();
  Swipe({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  EXPECT_TRUE(tiles().RocketsFlying());
  EXPECT_EQ(Effects(Constant::HORIZONTAL_CLEAR_EFFECT), 0);
  ASSERT_TRUE(Settle());
  EXPECT_NE(special->Generation(), gen) << "removed by the rocket";
  EXPECT_EQ(Effects(Constant::HORIZONTAL_CLEAR_EFFECT), 0) << "without firing";
  EXPECT_FALSE(tiles().RocketsFlying());
  // Both effects must be returned when the flight is over.
  EXPECT_EQ(tiles().Rockets().IdleEffects(), 2u) << "both rocket effects back in the pool";
}

// Targets come in twos or not at all. Barriers go first, then tiles a goal asks for, and a bubble
// tile can be paired with a plain one. A lone barrier with only a plain tile left gives none. For
// example, the box at (3, 3) is paired with the goal tile at (5, 5), not with the plain 4 at (6,
// 6).
TEST_F(Specials, RocketTargetClasses) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::vector<std::string> overlay;
    bool goalOnColour0;
    std::vector<CellPos> mustHit;  // every one of these is a target
    std::size_t targets;
  };
  const std::vector<std::string> empty(9, ".......");
  // Turns cells into a picture, with the row index 8 - y; cells not named stay holes.
  auto with = [&](std::initializer_list<std::pair<CellPos, char>> cells) {
    std::vector<std::string> b = empty;
    for (const auto& [c, ch] : cells) b[static_cast<std::size_t>(8 - c.y)][static_cast<std::size_t>(c.x)] = ch;
    return b;
  };
  const Case cases[] = {
      {"one barrier and one plain tile: none", with({{{0, 0}, 'R'}, {{3, 3}, 'W'}, {{5, 5}, '4'}}), {}, false, {}, 0},
      {"two barriers beat goal tiles", with({{{0, 0}, 'R'}, {{3, 3}, 'W'}, {{4, 4}, 'S'}, {{5, 5}, '0'}, {{6, 6}, '0'}}), {},
       true, {{3, 3}, {4, 4}}, 2},
      {"one barrier, then a goal tile", with({{{0, 0}, 'R'}, {{3, 3}, 'W'}, {{5, 5}, '0'}, {{6, 6}, '4'}}), {}, true,
       {{3, 3}, {5, 5}}, 2},
      {"a bubble tile, then a plain one", with({{{0, 0}, 'R'}, {{5, 5}, '4'}, {{6, 6}, '4'}}),
       with({{{5, 5}, 'B'}}), false, {{5, 5}}, 2},
      {"honey without a goal is no target", with({{{0, 0}, 'R'}, {{5, 5}, '4'}, {{6, 6}, '4'}}),
       with({{{5, 5}, 'H'}}), false, {}, 0},
      {"ducks and rockets are never targets", with({{{0, 0}, 'R'}, {{2, 2}, 'D'}, {{3, 3}, 'R'}, {{5, 5}, '4'}}), {}, false,
       {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    overlays = c.overlay;
    // The helper fills with a dot, while overlay pictures use 0 for a cell without an overlay.
    for (auto& row : overlays) std::replace(row.begin(), row.end(), '.', '0');
    Build(c.board);
    // With the flag off no tile is wanted, whatever its colour. The flag is copied into the
    // lambda.
    boardLinks().goalWantsTile = [g = c.goalOnColour0](const BaseTile* t) { return g && t->LinkColor() == 0; };
    TileRefSet exclude;
    // The rocket being fired is passed as excluded, and the target choice is called directly, so
    // nothing is launched.
    exclude.insert(At(0, 0));
    const TileManager::RocketTargets targets = tiles().RocketTileRelease(exclude);
    EXPECT_EQ(targets.size(), c.targets);
    for (CellPos p : c.mustHit)
      EXPECT_TRUE(std::find(targets.begin(), targets.end(), At(p.x, p.y)) != targets.end()) << p.x << "," << p.y;
  }
  overlays.clear();
}

// Apart from the path the board is empty, so there is nothing to aim at. The flight time is still
// waited out: 36 frames of flight plus 33 + 1 for the removal make 70 until the first goal report.
TEST_F(Specials, RocketWithoutTargetStillFiresAndWaits) {
  std::vector<std::string> b(9, ".......");
  b[8] = "222R...";
  Build(b);
  Swipe({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  std::erase(sounds, 1);
  EXPECT_EQ(sounds, std::vector<int>{17}) << "the rocket sound at once";
  EXPECT_FALSE(At(3, 0)->Object()->activeSelf()) << "the rocket is hidden when it fires";
  const int start = Frame();
  while (goals.empty() && Frame() - start < 200) Step();
  EXPECT_EQ(Frame() - start, 36 + 34) << "0.6 s of flight before the removal, then 0.55 s and a frame";
  ASSERT_TRUE(Settle());
}

// The picture holds seven tiles of colour 2, one of them at (3, 4) under honey. The pressed tile
// is one of the seven, so six flights start from it, and the covered tile must go with the others.
TEST_F(Specials, ColourClearSparesNothingOfItsColour) {
  // Refills never bring colour 2 back, so every 2 on the board must have gone.
  tileSet = {{4, 1.f}, {5, 1.f}};
  overlays = {"0000000", "0000000", "0000000", "0000000", "0002000", "0000000", "0000000", "0000000", "0000000"};
  Build({"4245454", "5454525", "4545454", "2454545", "4542454", "5454545", "4525454", "5454542", "2545454"});
  ASSERT_TRUE(SpecialTileManager::instance().IsHoney({3, 4})) << "one 2 lies under honey";
  // Counted before the press, since the board changes afterwards.
  const int twos = CountColour(2);
  boardLinks().armedItemSkill = [] { return ItemSkill::DeleteSameColor; };
  // The event switches taps on tiles to the armed booster, so the press below clears a colour and
  // starts no path.
  GameEvents().NotifyEvent(ManagerEventID::TM_EnableTileButton, true);
  Press(CellPos{1, 8});
  Release();
  EXPECT_EQ(tiles().SelectedTiles().size(), static_cast<std::size_t>(twos));
  EXPECT_EQ(stats[static_cast<int>(LevelStat::UseProp2)], 1);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 7), sounds.end());
  GameEvents().NotifyEvent(ManagerEventID::TM_EnableTileButton, false);  // the booster is spent
  // A few frames let the flights appear while the removal is still under way.
  Step(6);
  EXPECT_EQ(EffectManager::instance().QueryEffectCount(Constant::DELETE_SAME_COLOR_EFFECT), twos - 1)
      << "one flight to every other tile of the colour";
  ASSERT_TRUE(Settle());
  EXPECT_EQ(CountColour(2), 0);
  EXPECT_TRUE(SpecialTileManager::instance().IsHoney({3, 4})) << "the honey stays over the tile that fell in";
  // A booster spends no move.
  EXPECT_EQ(steps, 0);
}

// Honey protects a tile from being chosen as the source of a colour clear. The call has to end
// before it selects tiles or blocks input, or the board would stay locked with nothing to finish.
TEST_F(Specials, ColourClearOnHoneyDoesNothing) {
  overlays = {"H000000", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000"};
  Build(kFiller);
  tiles().ClearSameColor(At(0, 8));
  EXPECT_TRUE(tiles().SelectedTiles().empty());
  EXPECT_FALSE(tiles().InputBlocked());
  overlays.clear();
}

// The number of specials is the smaller of the moves left and the ordinary tiles without a skill.
// With 30 moves and only 7 + 3 = 10 tiles, ten are made and 20 moves remain; with no moves the
// routine ends without making one.
TEST_F(Specials, RemainingMovesBecomeSpecials) {
  struct Case {
    int movesLeft;
    const char* board;  // '?' ordinary, '.' none
    int ordinary;
    int created;
  };
  const Case cases[] = {{3, "?", 63, 3}, {30, "x", 10, 10}, {0, "?", 63, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movesLeft);
    std::vector<std::string> b(9, std::string(c.board[0] == 'x' ? "......." : "???????"));
    if (c.board[0] == 'x') b[8] = "???????", b[7] = "???....";
    Build(b);
    int left = c.movesLeft;
    boardLinks().remainingSteps = [&left] { return left; };
    // Stands in for the level's move counter: the conversion raises the event once per special and
    // reads the new number through the link above. The fixture's own listener counts the same
    // events in steps.
    GameEvents().AddEvent(ManagerEventID::GC_StepIn, EventListener::Closure<>(this, 40, [&left] { --left; }));
    steps = 0;
    eng::RoutineHandle h = tiles().startRoutine(tiles().RemainingStepCreateSkillTile());
    int frames = 0;
    // The limit keeps a conversion that never ends from hanging the test.
    while (h.running() && frames < 600) {
      Step();
      ++frames;
    }
    EXPECT_FALSE(h.running());
    EXPECT_EQ(SpecialCount(), c.created);
    EXPECT_EQ(steps, c.created) << "one move spent per special";
    EXPECT_EQ(left, c.movesLeft - c.created);
    if (c.created == 3) {
      // Three specials take 3 * 0.15 = 0.45 s, which is 27 frames.
      EXPECT_EQ(frames, 27) << "0.15 s per special";
    }
    GameEvents().RemoveEvent(ManagerEventID::GC_StepIn, EventListener::Closure<>(this, 40, [] {}));
  }
}

// A skip is accepted only while the conversion runs, so the same call is made before and after the
// start and has to behave differently. Both flags must be cleared at the end, or the next
// conversion would begin as already skipped.
TEST_F(Specials, SkippedConversionScoresEveryBlastAtOnce) {
  Build(kFiller);
  int left = 4;
  boardLinks().remainingSteps = [&left] { return left; };
  tiles().SkipRemainingStep();
  EXPECT_FALSE(tiles().SkipRequested()) << "no conversion runs: a skip now is ignored";
  eng::RoutineHandle h = tiles().startRoutine(tiles().RemainingStepCreateSkillTile());
  EXPECT_TRUE(tiles().IsDoingSkip());
  tiles().SkipRemainingStep();
  for (int f = 0; f < 60 && h.running(); ++f) Step();
  EXPECT_FALSE(h.running());
  EXPECT_FALSE(tiles().IsDoingSkip());
  EXPECT_FALSE(tiles().SkipRequested());
  EXPECT_EQ(SpecialCount(), 0) << "the specials themselves are recycled";
  ASSERT_EQ(scores.size(), 1u);
  // Four specials at the lowest rate of 10 points would give 40, so a higher score shows that the
  // tiles hit by their blasts were counted too.
  EXPECT_GT(scores[0], 4u * 10u) << "their blasts are scored";
  EXPECT_TRUE(goals.empty()) << "nothing is reported as a goal";
}

TEST_F(Specials, CreateSkillTileGivesUpOnABoardWithoutCandidates) {
  codes = {{'w', "2_1"}};
  std::vector<std::string> b(9, "wwwwwww");
  Build(b);
  // With barriers in all 63 cells a search that picked cells until one fitted would never end.
  tiles().CreateSkillTile(false, false, -1);  // must return
  EXPECT_EQ(SpecialCount(), 0);
  b[4] = "www4www";
  Build(b);
  tiles().CreateSkillTile(false, false, -1);
  EXPECT_EQ(SpecialCount(), 1) << "the one candidate is found";
  tiles().CreateSkillTile(false, false, -1);
  EXPECT_EQ(SpecialCount(), 1) << "no tile without a skill is left";
  // A pre-level booster gives its fixed skill at once.
  b[4] = "www45ww";
  Build(b);
  // Two ordinary tiles are left and either may be chosen, so the check below takes whichever
  // carries the skill. The last argument, 2, must give the vertical clear.
  tiles().CreateSkillTile(true, true, 2);
  EXPECT_EQ(SpecialCount(), 1);
  const auto* m = dynamic_cast<MovAbleTile*>(At(3, 4)->HasSkill() ? At(3, 4) : At(4, 4));
  EXPECT_EQ(m->Skill(), SkillType::Vertical);
}

}  // namespace
}  // namespace board_test
