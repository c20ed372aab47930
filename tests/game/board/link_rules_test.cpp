// The pure rules under path drawing: neighbours, the gap-step direction classes, cell
// names, the cell-centre geometry and the weighted colour draw.
#include <gtest/gtest.h>

#include "game/board/board_types.hpp"
#include "game/board/link_rules.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/colour_draw.hpp"

namespace {

TEST(LinkRules, NeighboursIncludeDiagonalsOnly) {
  struct Case { CellPos a, b; bool neighbour; };
  const Case cases[] = {
      {{3, 3}, {4, 4}, true},  {{3, 3}, {2, 4}, true},  {{3, 3}, {3, 2}, true},
      {{3, 3}, {3, 3}, false}, {{3, 3}, {5, 3}, false}, {{3, 3}, {3, 5}, false},
      {{0, 0}, {2147483647, 2147483647}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsNeighbour(c.a, c.b), c.neighbour) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
}

TEST(LinkRules, DragStepClassAtSectorEdges) {
  struct Case { float angle; IncrementalDir dir; };
  const Case cases[] = {
      {0, IncrementalDir::Y},        {22.5f, IncrementalDir::Y},      {22.6f, IncrementalDir::Slant},
      {67.5f, IncrementalDir::Slant}, {67.6f, IncrementalDir::X},     {89.9f, IncrementalDir::X},
      {90, IncrementalDir::Y},       {90.1f, IncrementalDir::X},      {112.5f, IncrementalDir::X},
      {112.6f, IncrementalDir::Slant}, {157.5f, IncrementalDir::Slant}, {157.6f, IncrementalDir::Y},
      {180, IncrementalDir::X},
  };
  for (const Case& c : cases) EXPECT_EQ(DragStepClass(c.angle), c.dir) << "angle " << c.angle;
}

TEST(LinkRules, DragStepPointsFromTailTowardsPointer) {
  struct Case { eng::Vec2 toPointer; CellPos step; };
  const Case cases[] = {
      {{0, 200}, {0, 1}},     {{0, -200}, {1, 0}},    // 180 degrees is the X class, +x by v.x >= 0
      {{200, 200}, {1, 1}},   {{-200, 200}, {-1, 1}}, {{200, -200}, {1, -1}}, {{-200, -200}, {-1, -1}},
      {{241.5f, 0}, {0, 1}},  // exactly sideways: 90 degrees, one step up
      {{241.5f, 5}, {1, 0}},  {{-241.5f, -5}, {-1, 0}},
      {{40, -200}, {0, -1}},  {{200, 100}, {1, 1}},   {{200, 60}, {1, 0}},
  };
  for (const Case& c : cases) {
    const CellPos step = DragStep(c.toPointer);
    EXPECT_EQ(step, c.step) << "pointer offset (" << c.toPointer.x << ", " << c.toPointer.y << ") gave (" << step.x
                            << ", " << step.y << ")";
  }
}

TEST(CellNames, RoundTripAndRefusals) {
  EXPECT_EQ(CellName({3, 8}), "3_8");
  EXPECT_EQ(ConvertCellName("3_8"), (CellPos{3, 8}));
  EXPECT_EQ(ConvertCellName("6_0_extra"), (CellPos{6, 0}));
  for (const char* name : {"MoveAble_12", "img_Tile", "34", "", "_", "3_"})
    EXPECT_EQ(ConvertCellName(name), (CellPos{-1, -1})) << name;
}

TEST(CellGeometry, CentresOfCornerCells) {
  const eng::Vec2 half{338.1f, 434.7f};  // a 676.2 x 869.4 parent
  const eng::Vec2 first = CellCentre({0, 0}, half);
  const eng::Vec2 last = CellCentre({6, 8}, half);
  EXPECT_FLOAT_EQ(first.x, 48.3f - 338.1f);
  EXPECT_FLOAT_EQ(first.y, 48.3f - 434.7f);
  EXPECT_FLOAT_EQ(last.x, 627.9f - 338.1f);
  EXPECT_FLOAT_EQ(last.y, 821.1f - 434.7f);
  // 32-bit arithmetic throughout: the same value the float expression gives, to the bit.
  const float x = 5.f * 96.6f + 48.3f;
  EXPECT_EQ(CellCentre({5, 0}, {}).x, x);
}

TEST(ColourDraw, TiesGoToTheEarlierEntry) {
  const TileMapConfig_TileSet zeroFirst[] = {{0, 0.f}, {1, 1.f}};
  const TileMapConfig_TileSet even[] = {{4, 1.f}, {5, 1.f}};
  struct Case { const TileMapConfig_TileSet* set; std::size_t count; float r; int colour; };
  const Case cases[] = {
      {zeroFirst, 2, 0.f, 0},      // a draw of exactly 0 picks the first entry even at weight 0
      {zeroFirst, 2, 0.5f, 1},
      {even, 2, 1.f, 4},           // exactly on the boundary: the earlier entry
      {even, 2, 1.0001f, 5},
      {even, 2, 2.f, 5},
      {even, 2, 2.5f, 0},          // past the total (rounding): colour 0
      {even, 0, 0.f, 0},           // an empty mix always gives colour 0
  };
  for (const Case& c : cases) EXPECT_EQ(PickTileType(c.set, c.count, c.r), c.colour) << "r = " << c.r;
}

}  // namespace
