// Barrier damage through real releases: neighbour damage of wooden boxes (at most 1 per
// release), path damage of scrap and single-colour barriers (the number of ordinary
// tiles in the path), the count-down of the label, and the single-tile booster.
#include <gtest/gtest.h>

#include "eng/core/object.hpp"
#include "eng/ui/text.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/presentation/effect_manager.hpp"
#include "release_fixture.hpp"

namespace board_test {
namespace {

// Rows are listed from the top down, so row0 becomes board row 0 and character x of it is cell (x,
// 0). The six rows above hold only colours 4 and 5, which leaves the digits a test puts at the
// bottom easy to tell apart.
std::vector<std::string> WithBottom(const std::string& row2, const std::string& row1, const std::string& row0) {
  return {"4545454", "5454545", "4545454", "5454545", "4545454", "5454545", row2, row1, row0};
}

// A barrier without a lab_Hp child gives "?", which fails the comparison with the expected number
// instead of dereferencing a null label.
std::string Label(const BaseTile* t) {
  const eng::Object* label = t->Object()->find("lab_Hp");
  return label ? label->getComponent<eng::Text>()->text() : "?";
}

class BarrierDamage : public ReleaseFixture {};

TEST_F(BarrierDamage, WoodenBoxLosesOneToNeighboursHoweverManyAreRemoved) {
  // Entries in codes take precedence over the fixture's own letters; here w becomes a wooden box
  // with two hit points. Three neighbours go, yet it drops only from 2 to 1.
  codes = {{'w', "2_2"}};
  // The box at (1, 1) has three removed neighbours: left, right and below.
  Build(WithBottom("4545454", "0w04545", "5054545"));
  const BaseTile* box = At(1, 1);
  Swipe({{0, 1}, {1, 0}, {2, 1}});
  EXPECT_EQ(EffectManager::instance().QueryEffectCount(Constant::BOX_EFFECT), 3) << "a hit effect per removed neighbour";
  ASSERT_TRUE(Settle());
  Step(60);
  EXPECT_EQ(At(1, 1), box) << "it survives in its cell";
  EXPECT_EQ(box->Hp(), 1);
  EXPECT_EQ(Label(box), "1");
}

TEST_F(BarrierDamage, BoxBesideThePathAndInABlastLosesTwo) {
  codes = {{'w', "2_3"}};
  Build(WithBottom("4545454", "5454545", "000w545"));
  // The box has two separate sources of damage: (2, 0) is removed right beside it, and the
  // horizontal skill at (1, 0) sweeps the row it stands in. The limit of one applies to the
  // neighbour part alone, so 3 - 1 - 1 leaves 1.
  GiveSkill(1, 0, SkillType::Horizontal);
  const BaseTile* box = At(3, 0);
  Swipe({{0, 0}, {1, 0}, {2, 0}});
  ASSERT_TRUE(Settle());
  Step(90);
  EXPECT_EQ(At(3, 0), box);
  EXPECT_EQ(box->Hp(), 1);
}

TEST_F(BarrierDamage, LinkedBarriersTakeTheNumberOfOrdinaryTiles) {
  struct Case {
    const char* name;
    std::string code, row0;
    std::vector<CellPos> path;
    bool destroyed;
    int hpAfter;
  };
  // Damage is the path length without the barrier itself. In the second case five cells are drawn,
  // four of them ordinary, so 5 - 4 leaves 1; in the first, three ordinary tiles take 3 down to 0.
  const Case cases[] = {
      {"scrap 3 with three tiles", "3_3", "00x0545", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true, 0},
      {"scrap 5 with four tiles", "3_5", "00x0045", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, false, 1},
      {"colour barrier 4 with three tiles", "5_4_2", "22x2545", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false, 1},
      {"colour barrier 3 with three tiles", "5_3_2", "22x2545", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    codes = {{'x', c.code}};
    Build(WithBottom("4545454", "5454545", c.row0));
    BaseTile* barrier = At(2, 0);
    // Tiles are pooled, so the pointer stays usable after a barrier is destroyed and can't show
    // what happened. A changed generation does.
    const std::uint32_t generation = barrier->Generation();
    Swipe(c.path);
    ASSERT_TRUE(Settle());
    Step(90);
    EXPECT_EQ(barrier->Generation() != generation, c.destroyed);
    // The hpAfter of a destroyed case is not checked, because the object may by then serve as
    // another tile.
    if (!c.destroyed) {
      EXPECT_EQ(At(2, 0), barrier);
      EXPECT_EQ(barrier->Hp(), c.hpAfter);
      EXPECT_EQ(Label(barrier), std::to_string(c.hpAfter));
    }
  }
}

TEST_F(BarrierDamage, CountDownTicksOnePointAtATime) {
  codes = {{'x', "3_5"}};
  Build(WithBottom("4545454", "5454545", "00x0045"));
  const BaseTile* scrap = At(2, 0);
  int hp = scrap->Hp();
  const int start = Frame();
  Swipe({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  std::vector<int> tickFrames;
  for (int f = 0; f < 120; ++f) {
    // The comparison comes before Step, so a point lost in the release itself is recorded at
    // offset 0 and not one frame late.
    if (scrap->Hp() != hp) {
      EXPECT_EQ(scrap->Hp(), hp - 1) << "one point per tick";
      hp = scrap->Hp();
      tickFrames.push_back(Frame() - start);
    }
    Step();
  }
  ASSERT_EQ(tickFrames.size(), 4u) << "5 -> 1 in four ticks";
  EXPECT_EQ(tickFrames[0], 0) << "the first tick comes with the hit";
  for (std::size_t i = 1; i < tickFrames.size(); ++i) {
    const int gap = tickFrames[i] - tickFrames[i - 1];
    // Four points give 0.27 s per tick, about 16.2 frames at 60 a second, so rounding to whole
    // frames yields 16 or 17.
    EXPECT_GE(gap, 16) << "1 / 4 + 0.02 s apart";
    EXPECT_LE(gap, 17);
  }
}

TEST_F(BarrierDamage, HpSubCallsBothHalvesOfEveryTick) {
  int before = 0, after = 0;
  tiles().StartHpSub(3, [&] { ++before; }, [&] { ++after; });
  EXPECT_EQ(before, 1) << "the first tick starts at once";
  EXPECT_EQ(after, 0);
  Step(22);  // 1 / 3 + 0.02 s
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 1);
  Step(60);
  EXPECT_EQ(before, 3);
  EXPECT_EQ(after, 3);
  tiles().StartHpSub(0, [&] { ++before; }, nullptr);
  EXPECT_EQ(before, 3) << "no damage, no tick";
}

TEST_F(BarrierDamage, SingleTileBoosterTakesOneHitPointAndStillRefills) {
  codes = {{'w', "2_3"}};
  Build(WithBottom("4545454", "5454545", "45w4545"));
  boardLinks().armedItemSkill = [] { return ItemSkill::DeleteOneTile; };
  BaseTile* box = At(2, 0);
  tiles().DeleteOneTile(box);
  EXPECT_EQ(stats[static_cast<int>(LevelStat::UseProp1)], 1);
  // The booster's release is not carried out within the call, so some frames pass before the test
  // waits for the board to settle.
  Step(24);
  ASSERT_TRUE(Settle());
  Step(60);
  EXPECT_EQ(At(2, 0), box);
  EXPECT_EQ(box->Hp(), 2) << "a single selected tile deals 1";
  EXPECT_EQ(scores, std::vector<unsigned>{0}) << "a release without ordinary tiles still scores 0";
  EXPECT_EQ(steps, 0) << "boosters use no move";

  // Removing an ordinary tile this way refills its cell; walls, holes and ducks are refused.
  BaseTile* tile = At(0, 0);
  const std::uint32_t generation = tile->Generation();
  tiles().DeleteOneTile(tile);
  Step(24);
  ASSERT_TRUE(Settle());
  EXPECT_NE(tile->Generation(), generation);
  EXPECT_EQ(At(0, 0)->GetTileType(), TileType::MoveAble);
  // The booster is still armed here, so an empty selection shows that the placeholders themselves
  // are refused. It is disarmed only afterwards, to test that condition on an ordinary tile.
  tiles().DeleteOneTile(tiles().WallPlaceholder());
  tiles().DeleteOneTile(tiles().EmptyPlaceholder());
  EXPECT_TRUE(tiles().SelectedTiles().empty());
  boardLinks().armedItemSkill = [] { return ItemSkill::None; };
  tiles().DeleteOneTile(At(1, 0));
  EXPECT_TRUE(tiles().SelectedTiles().empty()) << "not armed";
}

}  // namespace
}  // namespace board_test
