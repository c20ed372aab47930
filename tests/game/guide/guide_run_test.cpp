// The tutorial on the whole game, headless on the fixed 1/60 s clock: fresh installs and
// saved stages, played through the automation runner's pointer events, so the mask stands
// in the way of every tap that misses a hole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "game/board/map_manager.hpp"
#include "game/config/language_manager.hpp"
#include "game/core/event_buses.hpp"
#include "game/guide/guide_manager.hpp"
#include "game/guide/guide_ui.hpp"
#include "tests/game/level/game_run_fixture.hpp"

namespace level_test {
namespace {

// Growth of the holes cut around board cells: a cell 100 wide gets a hole 110 wide, 5 more on each
// side.
constexpr float kCellExpand = 1.1f;

// Drives the tutorial through the automation runner and reads its state from the ui dump. The
// tutorial flag is set after the base SetUp and before a test calls Boot.
class GuideRun : public GameRunTest {
 protected:
  void SetUp() override {
    GameRunTest::SetUp();
    tutorial = true;
  }
  Json Guide() { return Dump("ui")["ui"]["guide"]; }
  // A tap on the dark part of the mask (the booster bar lies under it).
  void TapMask() {
    const Json hit = Run(R"({"cmd":"pointer","event":"click","at":[0,-800]})");
    EXPECT_EQ(hit["hit"], "MainScene/guidelayer/Mask");
  }
  void Wait(double seconds) { Run(R"({"cmd":"wait","seconds":)" + std::to_string(seconds) + "}"); }
  Json Path(const std::vector<CellPos>& cells) {
    Json list = Json::array();
    for (CellPos c : cells) list.push_back({c.x, c.y});
    return Run(R"({"cmd":"path","cells":)" + list.dump() + "}");
  }
  static std::string Text(int id) { return LanguageManager::instance().GetText(id); }
  // The hole the overlay cuts around a cell: its image's rectangle, enlarged.
  static Json CellHole(CellPos c, float expand = kCellExpand) {
    // k[0] and k[2] are opposite corners; k[0] to k[3] runs along x and k[0] to k[1] along y. The
    // rectangle grows about its centre: from 100 to 200 with 1.1 the half width 50 becomes 55,
    // giving 95 to 205. The result is min x, min y, max x, max y.
    eng::Vec2 k[4];
    MapManager::instance().QueryTile(c.x, c.y)->object()->worldCorners(k);
    const float cx = (k[0].x + k[3].x) / 2, cy = (k[0].y + k[1].y) / 2;
    const float hw = (k[3].x - k[0].x) / 2 * expand, hh = (k[1].y - k[0].y) / 2 * expand;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
  }
  static void ExpectHoles(const Json& got, const std::vector<Json>& want) {
    ASSERT_EQ(got.size(), want.size()) << got.dump();
    for (std::size_t i = 0; i < want.size(); ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[i][j].get<double>(), want[i][j].get<double>(), 0.01) << got.dump();
  }
  static GuideUI& Overlay() {
    GuideUI* ui = GuideManager::instance().Overlay();
    // GoogleTest's ASSERT macros need a void function, hence EXPECT here.
    EXPECT_NE(ui, nullptr);
    return *ui;
  }
  // Level 1 opened from the lobby as a player does, up to the step that teaches the link.
  void ToFirstLink() {
    Tap("btnStartGame");
    Tap("btn_Play");
    // Settling lets the goal preview close, which starts step 1; the wait gives its bubble time to
    // appear before the tap moves on to step 2.
    Settle();
    Wait(0.7);
    TapMask();
  }
};

TEST_F(GuideRun, FreshInstallPointsAtTheStartButtonUntilTheFirstRelease) {
  Boot();
  Json g = Guide();
  EXPECT_EQ(g["stage"], 0);
  EXPECT_EQ(g["step"], 0);
  EXPECT_FALSE(g["mask"]);
  ASSERT_TRUE(g["finger"]);
  const eng::Object* start = eng::Object::findAnywhere("btnStartGame");
  ASSERT_NE(start, nullptr);
  EXPECT_FLOAT_EQ(g["fingerAt"][0].get<float>(), start->position().x);
  EXPECT_FLOAT_EQ(g["fingerAt"][1].get<float>(), start->position().y);
  Wait(2);
  EXPECT_TRUE(Guide()["finger"]) << "the finger waits for a release";
  Run(R"({"cmd":"pointer","event":"down","at":[300,200]})");
  EXPECT_TRUE(Guide()["finger"]) << "a press alone keeps it";
  Run(R"({"cmd":"pointer","event":"up","at":[300,200]})");
  EXPECT_FALSE(Guide()["finger"]);
  EXPECT_EQ(Guide()["step"], 0);
}

TEST_F(GuideRun, GoalPreviewClosingOnLevelOneShowsTheTopTiles) {
  Boot();
  Tap("btnStartGame");
  Tap("btn_Play");
  EXPECT_EQ(Guide()["step"], 0) << "the goal preview is still open";
  Settle();
  Json g = Guide();
  EXPECT_EQ(g["step"], 1);
  EXPECT_TRUE(g["mask"]);
  EXPECT_TRUE(g["caption"]);
  const eng::Image* top = GuideManager::instance().Target(GUideTarget::TOP_TILES);
  ASSERT_NE(top, nullptr);
  eng::Vec2 k[4];
  top->object()->worldCorners(k);
  // This hole is not enlarged: it is the image's rectangle from one corner to the opposite one.
  ExpectHoles(g["holes"], {Json{k[0].x, k[0].y, k[2].x, k[2].y}});
  Wait(0.7);
  EXPECT_EQ(Guide()["bubble"], Text(90001));
  Tap("m_btnGamePause", false);  // under the mask
  Run(R"({"cmd":"key","key":"back"})");
  EXPECT_FALSE(Dump("ui")["ui"]["panels"]["pause"]) << "Back stops at the mask as a tap does";
  EXPECT_EQ(Guide()["step"], 1);
  TapMask();
  g = Guide();
  EXPECT_EQ(g["step"], 2);
  EXPECT_TRUE(g["link"]);
  EXPECT_FALSE(g["caption"]);
  ExpectHoles(g["holes"], {CellHole({3, 4}), CellHole({4, 3}), CellHole({3, 2})});
}

TEST_F(GuideRun, ARejectedPathHidesTheOverlayAndOnlyAResolvedMoveCloses) {
  Boot();
  ToFirstLink();
  Wait(1.5);
  ASSERT_TRUE(Guide()["fingerCycling"]);
  EXPECT_EQ(Path({{3, 4}, {4, 3}})["linked"].size(), 2u);
  Settle();
  Json g = Guide();
  EXPECT_FALSE(g["mask"]);
  EXPECT_FALSE(g["finger"]);
  EXPECT_TRUE(g["bubble"].is_null());
  EXPECT_EQ(g["step"], 2);
  EXPECT_EQ(g["stage"], 0);
  EXPECT_EQ(Path({{3, 4}, {4, 3}, {3, 2}})["linked"].size(), 3u);
  Settle();
  g = Guide();
  EXPECT_EQ(g["step"], 3);
  EXPECT_TRUE(g["mask"]);
  EXPECT_TRUE(g["caption"]);
  EXPECT_EQ(g["holes"].size(), 0u);
  Wait(0.7);
  EXPECT_EQ(Guide()["bubble"], Text(90003));
  TapMask();
  g = Guide();
  EXPECT_EQ(g["stage"], 1);
  EXPECT_EQ(g["step"], -1) << "stage 1 is prepared and waits for level 6";
  EXPECT_FALSE(g["mask"]);
  EXPECT_EQ(Dump("data")["data"]["player"]["guideStep"], 1);
}

// Coming back to level 1 in the middle of its lesson shows the back-to-game advert: it lies
// above the mask, its close button and Back answer it, and the lesson goes on under it.
TEST_F(GuideRun, AnAdvertDuringALessonLiesAboveTheMaskAndIsAnswered) {
  Boot();
  ToFirstLink();
  const auto awayAndBack = [this] {
    Run(R"({"cmd":"focus","state":"lost"})");
    Run(R"({"cmd":"focus","state":"gained"})");
    ASSERT_FALSE(Dump("ui")["ui"]["advert"].is_null()) << "level 1 runs: the back-to-game advert shows";
  };
  awayAndBack();
  Tap("btnAdClose");
  EXPECT_TRUE(Dump("ui")["ui"]["advert"].is_null());
  awayAndBack();
  Run(R"({"cmd":"key","key":"back"})");
  EXPECT_TRUE(Dump("ui")["ui"]["advert"].is_null()) << "Back closes the advert, not the lesson";
  EXPECT_EQ(Guide()["step"], 2);
  EXPECT_EQ(Path({{3, 4}, {4, 3}, {3, 2}})["linked"].size(), 3u) << "the taught drag reaches the board";
}

TEST_F(GuideRun, AStepEventWithTheWrongIndexIsIgnored) {
  Boot();
  Tap("btnStartGame");
  Tap("btn_Play");
  Settle();
  ASSERT_EQ(Guide()["step"], 1);
  // The second argument is the step the event asks for, and only the one after the current step is
  // taken: at step 1 that is 2, so 3 and 1 change nothing. The event of stage 2 carries the right
  // index and is refused all the same.
  GuideEvents().NotifyEvent(ManagerEventID::GUIDE_1_4, 3);  // the closing step's event, too early
  GuideEvents().NotifyEvent(ManagerEventID::GUIDE_1_2, 1);  // the step that already ran
  GuideEvents().NotifyEvent(ManagerEventID::GUIDE_2_3, 2);  // another stage's
  EXPECT_EQ(Guide()["step"], 1);
  EXPECT_EQ(Guide()["holes"].size(), 1u);
  GuideEvents().NotifyEvent(ManagerEventID::GUIDE_1_2, 2);  // the next index: taken
  EXPECT_EQ(Guide()["step"], 2);
}

TEST_F(GuideRun, SetTargetsWithThreeImagesAfterFourLeavesThree) {
  Boot();
  StartLevel(1);
  auto cell = [](int x, int y) { return MapManager::instance().QueryTile(x, y); };
  Overlay().SetTargets({cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0)}, 1);
  ASSERT_EQ(Guide()["holes"].size(), 4u);
  Overlay().SetTargets({cell(0, 8), cell(1, 8), cell(2, 8)}, 1);
  ExpectHoles(Guide()["holes"], {CellHole({0, 8}, 1), CellHole({1, 8}, 1), CellHole({2, 8}, 1)});
  // Shrinking from four to three must empty the fourth slot too; a hole left there would keep part
  // of the mask open.
  EXPECT_EQ(Overlay().guideMask->Hole(3), eng::Vec4{});
}

TEST_F(GuideRun, ABubbleShownTwiceShowsTheSecondTextAtTheSecondPlace) {
  Boot();
  GuideUI& ui = Overlay();
  // A bubble appears between 0.5 and 0.7 s after its call. The second call, at 0.3 s, has to
  // cancel the first: at 0.8 s nothing shows, and at 1.0 s the second text does.
  ui.ShowTips("first", {0, 100});
  Wait(0.3);
  ui.ShowTips("second", {0, -200});
  Wait(0.5);  // 0.8 s after the first: the first would be on show by now
  EXPECT_TRUE(Guide()["bubble"].is_null());
  Wait(0.2);  // 0.7 s after the second
  EXPECT_EQ(Guide()["bubble"], "second");
  const eng::Object* bubble = ui.tips.get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->localPosition().x, 0);
  EXPECT_EQ(bubble->localPosition().y, -200);
}

TEST_F(GuideRun, AThreePointFingerRestsOneSecondAndDragsHalfASecond) {
  Boot();
  StartLevel(1);
  std::vector<eng::Object*> p;
  // The cells are far apart, so that a finger on its way is not within half a unit of one of them
  // at the sampled times.
  for (CellPos c : {CellPos{0, 0}, CellPos{6, 0}, CellPos{6, 8}}) p.push_back(MapManager::instance().QueryTile(c.x, c.y)->object());
  Overlay().ShowFinger(p[0], p[1], p[2]);
  struct Sample {
    double at;  // seconds since ShowFinger
    // A further value, -2, marks the time before the cycle begins.
    int point;  // the point the finger rests on, -1 on its way
  };
  // Rests 1.5-2.5 at 0, drags to 1 until 3.0, rests to 4.0, drags to 2 until 4.5, rests to
  // 5.5, drags back to 0 until 6.0, rests to 7.0, then on to 1 again.
  const Sample samples[] = {{1.0, -2}, {1.55, 0}, {2.45, 0}, {2.75, -1}, {3.05, 1}, {3.95, 1}, {4.25, -1},
                            {4.55, 2}, {5.45, 2}, {5.75, -1}, {6.05, 0}, {6.95, 0}, {7.25, -1}, {7.55, 1}};
  double now = 0;
  for (const Sample& s : samples) {
    // The sample times count from ShowFinger, so only the difference is waited. After the first, a
    // sample lies either 0.05 s (three frames of 1/60 s) from a change between rest and drag, or
    // in the middle of a drag.
    Wait(s.at - now);
    now = s.at;
    const Json g = Guide();
    SCOPED_TRACE(s.at);
    if (s.point == -2) {
      EXPECT_FALSE(g["fingerCycling"]);
      continue;
    }
    ASSERT_TRUE(g["finger"]);
    const eng::Vec2 at{g["fingerAt"][0].get<float>(), g["fingerAt"][1].get<float>()};
    for (int i = 0; i < 3; ++i) {
      const bool on = std::abs(at.x - p[i]->position().x) < 0.5f && std::abs(at.y - p[i]->position().y) < 0.5f;
      // Checks all three points each time: on a rest exactly one matches, and with -1 none may.
      EXPECT_EQ(on, s.point == i) << "point " << i << " finger at " << at.x << "," << at.y;
    }
  }
}

TEST_F(GuideRun, StageThreeRestartsFromItsFirstStepAtLevelTwentyOne) {
  // Saves have to be in place before Boot, which loads them. Only the stage is stored here, not
  // the step, so stage 3 begins again at step 0.
  WriteSave("DAT_PLAYER_INFO", {{"guideStep", 3}});
  WriteSave("DAT_LEVEL_INFO", {{"currentLevel", 21}, {"maxEnterLevel", 21}});
  Boot();
  EXPECT_EQ(Guide()["step"], -1) << "nothing shows in the lobby";
  EXPECT_FALSE(Guide()["finger"]);
  StartLevel(21);
  Json g = Guide();
  EXPECT_EQ(g["stage"], 3);
  EXPECT_EQ(g["step"], 0);
  ExpectHoles(g["holes"], {CellHole({2, 4})});
  Wait(0.7);
  EXPECT_EQ(Guide()["bubble"], Text(90041));
  TapMask();
  g = Guide();
  EXPECT_EQ(g["step"], 1);
  ExpectHoles(g["holes"], {CellHole({2, 5}), CellHole({2, 4}), CellHole({2, 3})});
  // The move step changes nothing saved: a restart here reads stage 3 again.
  EXPECT_EQ(Dump("data")["data"]["player"]["guideStep"], 3);
}

TEST_F(GuideRun, FinishedTutorialCreatesNothingAndItsEventsReachNoListener) {
  // The stages run from 0 to 7, so 8 means that all are done.
  WriteSave("DAT_PLAYER_INFO", {{"guideStep", 8}});
  Boot();
  EXPECT_EQ(eng::Object::findAnywhere(GuideManager::kLayer), nullptr);
  EXPECT_FALSE(Guide()["overlay"]);
  GuideEvent& bus = GuideEvents();
  for (int id = 0; id <= 7; ++id) EXPECT_EQ(bus.ListenerCount(0, id), 0) << "trigger " << id;
  for (int id : {ManagerEventID::GUIDE_HideFinger.value, ManagerEventID::GUIDE_ClearTarget.value,
                 ManagerEventID::GUIDE_HideMask.value})
    EXPECT_EQ(bus.ListenerCount(0, id), 0) << id;
  // Walks the whole range of numbers between the two ids, so an id given a value in between is
  // covered without a change here.
  for (int id = ManagerEventID::GUIDE_1_2.value; id <= ManagerEventID::GUIDE_8_3.value; ++id)
    EXPECT_EQ(bus.ListenerCount(1, id), 0) << id;
  StartLevel(1);
  EXPECT_EQ(Path({{3, 4}, {4, 3}, {3, 2}})["linked"].size(), 3u) << "level 1 plays without a mask";
  Settle();
  EXPECT_FALSE(Guide()["overlay"]);
}

// The holes light up with the tap that opens the move step: a drag through them from that
// moment on is the move, also one made before the finger starts or just as it does.
class GuideFirstDrag : public GuideRun, public ::testing::WithParamInterface<double> {};

TEST_P(GuideFirstDrag, IsTakenFromTheMomentItsHolesShow) {
  Boot();
  ToFirstLink();
  ASSERT_EQ(Guide()["holes"].size(), 3u);
  Wait(GetParam());
  EXPECT_EQ(Path({{3, 4}, {4, 3}, {3, 2}})["linked"], Json::parse("[[3,4],[4,3],[3,2]]"));
  Settle();
  EXPECT_EQ(Guide()["step"], 3) << "the taught move was played";
}

// At once; while the finger waits; a drag of 0.1 s or so that straddles the finger's start.
INSTANTIATE_TEST_SUITE_P(SecondsAfterTheTap, GuideFirstDrag, ::testing::Values(0.0, 0.8, 1.45),
                         [](const auto& info) { return "after" + std::to_string(static_cast<int>(info.param * 100)) + "cs"; });

}  // namespace
}  // namespace level_test
