// What the board shows while a path is drawn: grey tints of tiles that cannot follow,
// the tail marker, and the link line's pooled segments.
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "eng/ui/image.hpp"
#include "game/board/movable_tile.hpp"
#include "game/board/tile_link_manager.hpp"

namespace board_test {
namespace {

using Cells = std::vector<CellPos>;

// All three channels have to be below 0.7, so a strong colour tint such as (1, 0.5, 0.5) does not
// count as grey. The tile must have an icon.
bool IsGrey(const BaseTile* tile) {
  const eng::Color c = tile->Icon()->color;
  return c.r < 0.7f && c.g < 0.7f && c.b < 0.7f;
}

class Highlight : public BoardFixture {};

TEST_F(Highlight, RedTailGreysWhatCannotFollow) {
  //   y=5: 0 0 . . . . .
  //   y=4: 2 2 r n W 0 0
  Build({"1111111", "1111111", "1111111", "00.....", "22rnW00", "1111111", "1111111", "1111111", "1111111"});
  // Gives the blue tile at (0, 5) a skill so it can be compared with the plain one at (1, 5): same
  // colour, opposite tint. The cast holds because a digit in the picture makes an ordinary tile.
  static_cast<MovAbleTile*>(At(0, 5))->UpdateSkill(SkillType::Horizontal);
  // Taken before the drag, since the box is expected to keep whatever tint it had rather than a
  // fixed value.
  const eng::Color boxTint = At(4, 4)->Icon()->color;
  Draw({{0, 4}, {1, 4}});
  Step(15);
  struct Expect { CellPos cell; bool grey; const char* what; };
  const Expect expects[] = {
      {{0, 4}, false, "path tile"},
      {{1, 4}, false, "red tail"},
      {{2, 4}, false, "red single-colour barrier"},
      {{0, 5}, false, "blue tile with a skill"},
      {{1, 5}, true, "plain blue tile"},
      {{5, 4}, true, "plain blue tile far away"},
      {{0, 0}, true, "green tile"},
  };
  for (const Expect& e : expects) EXPECT_EQ(IsGrey(At(e.cell.x, e.cell.y)), e.grey) << e.what;
  EXPECT_EQ(At(4, 4)->Icon()->color, boxTint) << "a wooden box keeps its tint";

  Release();
  Step(15);
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y)
      if (BaseTile* t = At(x, y); t && t->Icon() && t->GetTileType() == TileType::MoveAble) {
        EXPECT_FALSE(IsGrey(t)) << "releasing restores every tint, " << x << "," << y;
      }
}

TEST_F(Highlight, BlueSingleColourBarrierGreysUnderARedTail) {
  Build({"1111111", "1111111", "1111111", "1111111", "22111bb", "1111111", "1111111", "1111111", "1111111"});
  Draw({{0, 4}, {1, 4}});
  Step(15);
  // The same kind of tile as the red barrier that stays bright under a red tail; only the colour
  // differs.
  EXPECT_TRUE(IsGrey(At(5, 4))) << "single-colour barrier of colour 0";
}

TEST_F(Highlight, ScrapTailKeepsItsNeighboursBright) {
  Build({"1111111", "1111111", "1111111", "1111111", "12S1111", "1111111", "1111111", "1111111", "1111111"});
  Draw({{1, 4}, {2, 4}});
  Step(15);
  // The tail is the scrap at (2, 4), so columns 1 to 3 and rows 3 to 5 stay bright, though seven
  // of the eight neighbours hold colour 1 and the path began on colour 2.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) {
        EXPECT_FALSE(IsGrey(At(2 + dx, 4 + dy))) << "neighbour " << dx << "," << dy;
      }
  EXPECT_TRUE(IsGrey(At(5, 4)));
  EXPECT_TRUE(IsGrey(At(2, 7)));
}

TEST_F(Highlight, PressLookHighlightsForThePressedTile) {
  //   y=4: 2 S 2 2 b 0 0
  Build({"1111111", "1111111", "1111111", "1111111", "2S22b00", "1111111", "1111111", "1111111", "1111111"});
  Press(CellPos{1, 4});  // scrap: its neighbours stay bright
  Step(15);
  EXPECT_FALSE(IsGrey(At(2, 5)));
  EXPECT_FALSE(IsGrey(At(0, 3)));
  // Two columns away from the pressed scrap, so it is no neighbour and greys.
  EXPECT_TRUE(IsGrey(At(3, 4)));
  EXPECT_EQ(At(1, 4)->CurState(), TileState::SELECT);
  Release();
  Step(15);
  Press(CellPos{4, 4});  // a blue single-colour barrier: the blue tiles stay bright
  Step(15);
  EXPECT_FALSE(IsGrey(At(5, 4)));
  // Next to the pressed barrier yet grey: for a single-colour barrier the colour decides, unlike
  // scrap, where nearness does.
  EXPECT_TRUE(IsGrey(At(3, 4)));
  EXPECT_FALSE(IsGrey(At(4, 4)));
  Release();
  Step(15);
  EXPECT_FALSE(IsGrey(At(3, 4)));
  EXPECT_EQ(At(4, 4)->CurState(), TileState::NORMAL);
}

TEST_F(Highlight, TailMarkerFollowsTheLastTile) {
  Build({"1111111", "1111111", "1111111", "1111111", "2222222", "1111111", "1111111", "1111111", "1111111"});
  Press(CellPos{2, 4});
  // No Step before this: the marker switches within the press itself, whereas tints and scale are
  // checked after some frames.
  EXPECT_TRUE(At(2, 4)->SelectEffect()->activeSelf());
  EXPECT_TRUE(TileLinkManager::instance().InUse().empty()) << "one tile draws no segment";
  MoveTo(CellPos{3, 4});
  EXPECT_FALSE(At(2, 4)->SelectEffect()->activeSelf());
  EXPECT_TRUE(At(3, 4)->SelectEffect()->activeSelf());
}

TEST_F(Highlight, SelectedTileRisesAndShowsItsGlow) {
  Build({"1111111", "1111111", "1111111", "1111111", "2222222", "1111111", "1111111", "1111111", "1111111"});
  Press(CellPos{2, 4});
  Step(30);
  // Exact values after half a second mean the scaling has finished, and both it and the glow must
  // return on release.
  EXPECT_FLOAT_EQ(At(2, 4)->Object()->localScale().x, 1.2f);
  EXPECT_TRUE(At(2, 4)->Object()->find("img_Emission")->activeSelf());
  Release();
  Step(30);
  EXPECT_FLOAT_EQ(At(2, 4)->Object()->localScale().x, 1.f);
  EXPECT_FALSE(At(2, 4)->Object()->find("img_Emission")->activeSelf());
}

TEST_F(Highlight, LinkSegmentsAreKeptAndReplacedOnlyWhereThePathChanged) {
  Build({"1111111", "1111111", "1111111", "1111111", "2222222", "1111111", "1111111", "1111111", "1111111"});
  TileLinkManager& links = TileLinkManager::instance();
  Draw({{0, 4}, {1, 4}, {2, 4}});
  ASSERT_EQ(links.InUse().size(), 2u);
  // Kept as addresses to prove that a longer path leaves the earlier segments alone instead of
  // rebuilding them.
  TileLine* first = links.InUse()[0];
  TileLine* second = links.InUse()[1];
  MoveTo(CellPos{3, 4});
  ASSERT_EQ(links.InUse().size(), 3u);
  EXPECT_EQ(links.InUse()[0], first);
  EXPECT_EQ(links.InUse()[1], second);
  EXPECT_EQ(links.LinesMade(), 3u) << "one new segment for one new tile";
  MoveTo(CellPos{2, 4});  // back up by one
  // Three segments were in use and two remain, so the third went to the pool and can serve the
  // next move.
  EXPECT_EQ(links.InUse().size(), 2u);
  EXPECT_EQ(links.PoolSize(), 1u) << "exactly one segment recycled";
  MoveTo(CellPos{3, 4});
  EXPECT_EQ(links.LinesMade(), 3u) << "the recycled segment is reused";
  const TileLine* last = links.InUse().back();
  // A reused segment gets its ends set afresh, running from the older tile to the newer.
  EXPECT_EQ(last->starPos, (CellPos{2, 4}));
  EXPECT_EQ(last->endPos, (CellPos{3, 4}));
  Release();
  Step(2);
  EXPECT_TRUE(links.InUse().empty());
}

}  // namespace
}  // namespace board_test
