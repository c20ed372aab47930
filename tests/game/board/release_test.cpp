// The release of a path on the fixed clock, through the real pointer path: which paths
// count, the pre-check, the damage pass, the new special, score and rating, goal keys,
// sounds, the order of its steps and the tutorial hooks.
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/core/object.hpp"
#include "game/board/board_links.hpp"
#include "game/presentation/effect_manager.hpp"
#include "release_fixture.hpp"

namespace board_test {
namespace {

// Filler of colours 4 and 5; paths are drawn in colours 0-2 on the bottom rows.
std::vector<std::string> WithBottom(const std::string& row1, const std::string& row0) {
  // Rows are listed from the top, so the two parameters come last and become y = 1 and y = 0.
  return {"4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545454", row1, row0};
}

class Release : public ReleaseFixture {
 protected:
  void SetUp() override {
    ReleaseFixture::SetUp();
    tiles().SetRatingThresholds(5, 9, 13);  // the shipped table: Good 6-8, Awesome 9-12, Amazing 13+
  }
  // Both ends are included: Row0(0, 3) gives four cells. With from greater than to the list is
  // empty.
  std::vector<CellPos> Row0(int from, int to) const {
    std::vector<CellPos> cells;
    for (int x = from; x <= to; ++x) cells.push_back({x, 0});
    return cells;
  }
};

// Only tiles on the path count towards the six, and a linked scrap is one of them. In the last
// case the box at (0, 1) breaks beside the path, so six tiles go in all, yet the path itself held
// five and earns nothing.
TEST_F(Release, SixTilesDestroyedByThePathItselfEarnOneSpecial) {
  struct Case {
    const char* name;
    std::string row1, row0;
    std::vector<CellPos> path;
    int specials;
  };
  const Case cases[] = {
      {"five tiles", "5454545", "0000045", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0},
      {"six tiles", "5454545", "0000004", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 1},
      {"five tiles and a linked scrap", "5454545", "00000S4", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 1},
      {"five tiles and a box broken beside them", "W454545", "0000045", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(WithBottom(c.row1, c.row0));
    // The filler must bring no special of its own, or the count at the end would not belong to the
    // release.
    ASSERT_EQ(SpecialCount(), 0);
    Swipe(c.path);
    ASSERT_EQ(PathCells().size(), 0u);
    ASSERT_TRUE(Settle());
    Step(70);  // the new skill lands 1 s after it is given
    EXPECT_EQ(SpecialCount(), c.specials);
  }
}

// A scrap raises the minimum to four, so "00S" fails although it has three tiles. The move counter
// and the scores are not reset between the cases, because both must stay at zero throughout.
TEST_F(Release, ShortPathsAndThreeWithABarrierAreDroppedWithoutAMove) {
  struct Case {
    std::string row0;
    std::vector<CellPos> path;
  };
  const Case cases[] = {{"0045454", {{0, 0}, {1, 0}}}, {"00S5454", {{0, 0}, {1, 0}, {2, 0}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row0);
    Build(WithBottom("5454545", c.row0));
    // Comparing addresses afterwards shows that the same tiles still stand in their cells, not
    // equal ones that were refilled.
    std::vector<const BaseTile*> before;
    for (CellPos p : c.path) before.push_back(At(p.x, p.y));
    Swipe(c.path);
    EXPECT_TRUE(PathCells().empty());
    EXPECT_FALSE(tiles().InputBlocked());
    Step(120);
    for (std::size_t i = 0; i < c.path.size(); ++i) EXPECT_EQ(At(c.path[i].x, c.path[i].y), before[i]);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(scores.empty());
  }
}

TEST_F(Release, PreCheckDropsColourGroupsUnderThree) {
  // Two ordinary tiles joined by two scrap barriers: nothing counts, but the move is used.
  Build(WithBottom("5454545", "0SS0454"));
  // The path 0, S, S, 0 has four tiles and so passes the length rule with barriers, which is why
  // the move is spent. The colour group holds only two, and the scraps are kept along with it.
  const BaseTile* first = At(0, 0);
  Swipe(Row0(0, 3));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(At(0, 0), first);
  EXPECT_EQ(At(1, 0)->TileSubType(), static_cast<int>(BarrierType::Scrap));
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(scores.empty());

  // Three of colour 2, a scrap, two of colour 0: the three and the scrap go, the two stay.
  Build(WithBottom("5454545", "222S004"));
  const BaseTile* stay4 = At(4, 0);
  const BaseTile* stay5 = At(5, 0);
  Swipe(Row0(0, 5));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(At(4, 0), stay4);
  EXPECT_EQ(At(5, 0), stay5);
  // The list is compared whole and was not cleared, so this also proves that the first half
  // reported no goals. The step count likewise runs on from 1 to 2.
  EXPECT_EQ(GoalReports(), (std::vector<std::pair<std::string, int>>{{"1_2", 3}, {"2_1", 1}}));
  EXPECT_EQ(steps, 2);
}

// The first threshold is exclusive and the other two inclusive: with 3, 5, 8 three tiles are still
// Normal, four are Good, five Awesome and eight Amazing. The rating sets the points per tile, 10,
// 11, 12 or 13, so 4 tiles give 4 * 11 = 44 and 7 give 7 * 12 = 84.
TEST_F(Release, RatingTable) {
  struct Case {
    int n;
    ScoreType rating;
    unsigned points;
  };
  // Example thresholds good 3, awesome 5, amazing 8.
  const Case cases[] = {{0, ScoreType::Normal, 0},   {3, ScoreType::Normal, 30},  {4, ScoreType::Good, 44},
                        {5, ScoreType::Awesome, 60}, {7, ScoreType::Awesome, 84}, {8, ScoreType::Amazing, 104},
                        {12, ScoreType::Amazing, 156}};
  tiles().SetRatingThresholds(3, 5, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(TileManager::RateRelease(c.n, 3, 5, 8), c.rating);
    scores.clear();
    flights.clear();
    const std::vector<eng::Vec2> at(static_cast<std::size_t>(c.n));
    // Only the number of positions matters for the score. An empty list still sends one score
    // event, with 0 points.
    tiles().ScoreCount(at, true);
    EXPECT_EQ(scores, std::vector<unsigned>{c.points});
    EXPECT_TRUE(flights.empty()) << "skipTween counts the score only";
  }
}

// Four tiles with a first threshold of 3 rate Good, so the total is 44 and each of the four
// flights carries 11. The frames follow from 60 per second: 0.3 s is frame 18, and the honour
// comes 120 frames later at 138. The checks stand at 137 and 139, one on either side.
TEST_F(Release, ScoreFlightsAndHonourOfARatedPath) {
  tiles().SetRatingThresholds(3, 5, 8);
  Build(WithBottom("5454545", "0000454"));
  Swipe(Row0(0, 3));
  const int released = Frame();
  Step(17);
  EXPECT_TRUE(scores.empty()) << "the score counts 0.3 s into the removal";
  Step(1);
  EXPECT_EQ(scores, std::vector<unsigned>{44});
  const auto scoreFlights = std::count_if(flights.begin(), flights.end(), [](const Flight& f) {
    return f.type == TweenType::SCORE && f.scoreType == ScoreType::Good && f.score == 11;
  });
  EXPECT_EQ(scoreFlights, 4);
  Step(119);
  EXPECT_EQ(EffectManager::instance().QueryEffectCount(Constant::GOOD_CLEAR), 0);
  Step(2);
  EXPECT_EQ(EffectManager::instance().QueryEffectCount(Constant::GOOD_CLEAR), 1) << "2 s after the count";
  EXPECT_GT(Frame(), released);
}

TEST_F(Release, RemovedTilesAreRecycledBeforeGoalsAndFalling) {
  Build(WithBottom("5454545", "0004545"));
  // Recycled tiles go to a pool and keep their address, so the generation number is what tells
  // that a tile was removed.
  const BaseTile* removed[3] = {At(0, 0), At(1, 0), At(2, 0)};
  std::uint32_t generations[3];
  for (int i = 0; i < 3; ++i) generations[i] = removed[i]->Generation();
  int recycledAtReport = -1;
  // The count is taken inside the report, at the moment it arrives. It starts at -1, so a missing
  // report cannot be mistaken for a report with no tile recycled.
  GameEvents().AddEvent(ManagerEventID::GC_GatherGoalItem, EventListener::Closure<std::string, int>(this, 20, [&](std::string, int) {
    recycledAtReport = 0;
    for (int i = 0; i < 3; ++i) recycledAtReport += removed[i]->Generation() != generations[i];
  }));
  const BaseTile* above = At(0, 1);
  Swipe(Row0(0, 2));
  const int start = Frame();
  int recycledFrame = -1, fellFrame = -1;
  // Steps one frame at a time to catch the first frame of each change, and stops once the tile
  // above has moved or after two seconds.
  for (int f = 0; f < 120 && fellFrame < 0; ++f) {
    Step();
    if (recycledFrame < 0 && removed[0]->Generation() != generations[0]) recycledFrame = Frame() - start;
    if (above->GetCellPos() != CellPos{0, 1}) fellFrame = Frame() - start;
  }
  EXPECT_EQ(recycledFrame, 30) << "recycled at 0.5 s";
  EXPECT_EQ(recycledAtReport, 3) << "every removed tile is recycled before the goals are reported";
  ASSERT_EQ(goals.size(), 1u);
  // 0.55 s are 33 frames, and one more makes 34; the recycling at frame 30 therefore comes four
  // frames earlier.
  EXPECT_EQ(goals[0].frame - start, 34) << "0.55 s plus one frame";
  EXPECT_GE(fellFrame, goals[0].frame - start) << "falling begins after the report";
  ASSERT_TRUE(Settle());
  EXPECT_EQ(steps, 1);
  // The listener refers to local variables of this test and must not outlive them.
  GameEvents().RemoveEvent(ManagerEventID::GC_GatherGoalItem, EventListener::Closure<std::string, int>(this, 20, [](std::string, int) {}));
}

TEST_F(Release, GoalKeysOfEveryRemovedKind) {
  // The codes have to be set before Build reads the pictures. The colour is the last digit of both
  // the code and the goal key: k is "5_1_4" and reports "2_34", q is "6_1_1" and reports "2_41".
  codes = {{'k', "5_1_4"}, {'q', "6_1_1"}};
  struct Case {
    const char* name;
    std::string row1, row0;
    std::vector<CellPos> path;
    std::pair<std::string, int> expected;
  };
  const Case cases[] = {
      {"red path beside a box", "W454545", "2222245", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {"2_0", 1}},
      {"single-colour barrier of colour 4", "5454545", "44k4545", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {"2_34", 1}},
      {"rocket of colour 1", "5454545", "11q1545", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {"2_41", 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    goals.clear();
    Build(WithBottom(c.row1, c.row0));
    Swipe(c.path);
    ASSERT_TRUE(Settle());
    const auto reports = GoalReports();
    // Ordinary path tiles report their own key as well, so the expected pair is searched for
    // instead of comparing the whole list.
    EXPECT_NE(std::find(reports.begin(), reports.end(), c.expected), reports.end());
  }
  // The first case in full: keys in the order their tiles entered the removal set.
  goals.clear();
  Build(WithBottom("W454545", "2222245"));
  Swipe({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GoalReports(), (std::vector<std::pair<std::string, int>>{{"1_2", 5}, {"2_0", 1}}));
}

// A release plays one removal sound, and the stronger cause replaces the plain 14: a broken box
// gives 12, a row clear 3, an area clear 4. A rocket adds its 17 when it fires, and the removal
// sound still follows.
TEST_F(Release, OneSoundPerReleaseByPriority) {
  struct Case {
    const char* name;
    std::string row1, row0;
    std::vector<CellPos> path;
    SkillType skill;
    std::vector<int> sounds;
  };
  const Case cases[] = {
      {"plain", "5454545", "0004545", {{0, 0}, {1, 0}, {2, 0}}, SkillType::None, {14}},
      {"beside a box", "W454545", "0004545", {{0, 0}, {1, 0}, {2, 0}}, SkillType::None, {12}},
      {"row clear", "5454545", "0004545", {{0, 0}, {1, 0}, {2, 0}}, SkillType::Horizontal, {3}},
      {"area clear", "5454545", "0004545", {{0, 0}, {1, 0}, {2, 0}}, SkillType::NearbyClear, {4}},
      {"rocket: at once, then the removal", "5454545", "222R545", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, SkillType::None, {17, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(WithBottom(c.row1, c.row0));
    // Column 1 is the middle of the path in the skill cases, so the special is fired by being part
    // of the path.
    if (c.skill != SkillType::None) GiveSkill(1, 0, c.skill);
    sounds.clear();
    Swipe(c.path);
    ASSERT_TRUE(Settle());
    // The link sounds of drawing (id 1) are not the release's.
    std::erase(sounds, 1);
    EXPECT_EQ(sounds, c.sounds);
  }
}

// The loop below listens to the whole range of guide events and counts them together, so an extra
// event fails the test even when the expected one arrives with the right value. Level 2 has no
// guide and must raise none.
TEST_F(Release, TutorialHooksOnGuidedLevels) {
  struct Case {
    int level, guideStep;
    int hideMask;
    int endEvent, endValue;
  };
  const Case cases[] = {{1, 0, 1, ManagerEventID::GUIDE_1_4, 3},
                        {6, 8, 0, ManagerEventID::GUIDE_2_3, 2},  // past the tutorial: only the end event
                        {101, 7, 1, ManagerEventID::GUIDE_8_3, 2},
                        {2, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    int hide = 0, endValue = 0, endEvents = 0;
    GuideEvent& guide = GuideEvents();
    guide.Remove();
    guide.AddEvent(ManagerEventID::GUIDE_HideMask, EventListener::Closure<>(this, 30, [&] { ++hide; }));
    // The id is captured by value because the loop variable changes and ends before an event
    // arrives. Adding 100 keeps these listener numbers apart from the 30 used for the mask.
    for (int id = ManagerEventID::GUIDE_1_1; id <= ManagerEventID::GUIDE_8_3; ++id)
      guide.AddEvent(id, EventListener::Closure<int>(this, 100 + id, [&, id](int v) {
        if (id == c.endEvent) endValue = v;
        ++endEvents;
      }));
    boardLinks().currentLevel = [l = c.level] { return l; };
    boardLinks().guideStep = [s = c.guideStep] { return s; };
    Build(WithBottom("5454545", "0004545"));
    Swipe(Row0(0, 2));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(hide, c.hideMask);
    EXPECT_EQ(endEvents, c.endEvent ? 1 : 0);
    EXPECT_EQ(endValue, c.endValue);
    // The closures refer to this iteration's counters, so they are dropped before the next case
    // creates new ones.
    guide.Remove();
  }
}

}  // namespace
}  // namespace board_test
