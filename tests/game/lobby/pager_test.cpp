// The lobby's pager on the real lobby template, driven by a finger: which drags turn the
// page, the 0.5 s out-cubic snap, drags ignored while it runs, the menu mirroring the
// page, and the page reports that follow a snap.
#include <gtest/gtest.h>

#include <vector>

#include "eng/core/ease.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/scroll_rect.hpp"
#include "game/lobby/lobby_menu.hpp"
#include "game/lobby/lobby_scroll.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobbytest {
namespace {

constexpr float kScrollRange = 2048;  // three 1024 pages in a 1024 view
constexpr eng::Vec2 kFinger{0, 200};  // on the main page's open sky

class PagerTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    ASSERT_NE(OpenLobby(), nullptr);
    control = Lobby()->scrollControl.get();
    ASSERT_NE(control, nullptr);
    control->OnPageChanged.addListener([this](LobbyPageType p) { reports.push_back(p); });
  }
  float Value() const { return control->ScrollValue(); }
  // A finger drag that moves the pager by `value` (positive: towards the next page) over
  // `frames` frames, rests one more frame, then lifts. The first 25 units only take the
  // finger past the drag threshold.
  void Drag(float value, int frames, eng::Vec2 from = kFinger) {
    const float dx = -value * kScrollRange;
    const float start = Value();
    const eng::Vec2 begun{from.x + (dx < 0 ? -25.f : 25.f), from.y};
    Press(from);
    MoveTo(begun);
    for (int f = 1; f <= frames; ++f) {
      Step();
      MoveTo({begun.x + dx * f / frames, from.y});
    }
    Step();  // the scroll view reports where the pages are once a frame
    if (!control->LockScroll() && start + value >= 0 && start + value <= 1) {
      EXPECT_NEAR(Value(), start + value, 0.0005f) << "the finger moved the pages";
    }
    Release({begun.x + dx, from.y});
  }
  eng::Object* MenuItem(const char* name) { return Find(std::string("Menu/") + name); }

  LobbyScrollControl* control = nullptr;
  std::vector<LobbyPageType> reports;
};

TEST_F(PagerTest, OpensOnTheMainPageWithItsMenuItemSelected) {
  EXPECT_FLOAT_EQ(Value(), 0.5f);
  EXPECT_TRUE(LobbyCenter::GetNowPage(LobbyPageType::Main));
  EXPECT_FALSE(control->LockScroll());
  LobbyMenuItem* main = MenuItem("ItemMain")->getComponent<LobbyMenuItem>();
  EXPECT_TRUE(main->IsSelected());
  EXPECT_EQ(main->object()->rectSize().x, LobbyMenuItem::SELECT_SIZE.x);
  EXPECT_EQ(MenuItem("ItemShop")->rectSize().x, LobbyMenuItem::UNSELECT_SIZE.x);
  EXPECT_TRUE(Find("Menu/ItemMain/Label")->activeSelf());
  EXPECT_FALSE(Find("Menu/ItemShop/Label")->activeSelf());
  EXPECT_EQ(Find("Pager/Content/Main")->localPosition().x, 0);
  EXPECT_EQ(Find("Pager/Content/Rank")->localPosition().x, 1024);
  EXPECT_EQ(Find("Pager/Content")->rectSize().x, 3072);
  ASSERT_EQ(Lobby()->pageContents.size(), 3u);
  EXPECT_TRUE(Lobby()->pageContents[1]->pageActive());
  EXPECT_FALSE(Lobby()->pageContents[0]->pageActive());
}

struct DragCase {
  const char* name;
  float value;   // how far the finger moves the pager; + towards the next page
  int frames;    // how long the drag lasts
  float target;  // where the pager comes to rest
};

class PagerDrag : public PagerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PagerDrag, ComesToRestOnThePageTheRulesPick) {
  const DragCase c = GetParam();
  Drag(c.value, c.frames);
  EXPECT_TRUE(control->LockScroll()) << "the snap starts when the finger lifts";
  Step(31);
  EXPECT_FALSE(control->LockScroll());
  EXPECT_FLOAT_EQ(control->targetValue, c.target);
  EXPECT_FLOAT_EQ(Value(), c.target);
  const LobbyPageType page = control->GetLobbyPage(c.target);
  EXPECT_TRUE(LobbyCenter::GetNowPage(page));
  EXPECT_TRUE(Find("Menu")->getComponent<LobbyMenu>()->menuItems[int(page)]->IsSelected());
  if (page == LobbyPageType::Main) EXPECT_TRUE(reports.empty()) << "the page did not change";
  else EXPECT_EQ(reports, std::vector<LobbyPageType>{page});
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, PagerDrag,
    ::testing::Values(DragCase{"SlowTenthSnapsBack", 0.10f, 30, 0.5f},
                      DragCase{"SlowThirteenHundredthsTurnsThePage", 0.13f, 30, 1.f},
                      DragCase{"SlowThirteenHundredthsBackTurnsBack", -0.13f, 30, 0.f},
                      DragCase{"FlickOfAHundredthIn100msTurnsThePage", 0.01f, 6, 1.f},
                      DragCase{"FlickBackwardsTurnsBack", -0.01f, 6, 0.f},
                      DragCase{"SameMoveOver250msSnapsBack", 0.01f, 15, 0.5f},
                      DragCase{"TinyFlickUnderTheMinimumSnapsBack", 0.004f, 3, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagerTest, DraggingPastTheLastPageStaysThereAndReportsNothingNew) {
  Drag(0.2f, 20);
  Step(31);
  ASSERT_EQ(reports, std::vector<LobbyPageType>{LobbyPageType::Rank});
  Drag(0.2f, 20);  // the rank page is the last one
  Step(31);
  EXPECT_FLOAT_EQ(control->targetValue, 1.f);
  EXPECT_FLOAT_EQ(Value(), 1.f);
  EXPECT_EQ(reports.size(), 1u);
}

struct EdgeCase {
  float target, from, to, expected;
};

// The target never leaves 0..1, even when a drag grows the value beside the last page.
TEST_F(PagerTest, TheTargetIsKeptWithinTheFirstAndLastPage) {
  for (EdgeCase c : {EdgeCase{1, 0.90f, 0.95f, 1}, EdgeCase{0, 0.10f, 0.05f, 0}}) {
    control->targetValue = c.target;
    control->scrollbar->setValue(c.from);
    control->OnBeginDrag();
    control->scrollbar->setValue(c.to);
    control->OnEndDrag();  // a flick: no time has passed
    EXPECT_FLOAT_EQ(control->targetValue, c.expected) << "from " << c.from << " to " << c.to;
    Step(31);
    EXPECT_FLOAT_EQ(Value(), c.expected);
  }
}

TEST_F(PagerTest, MenuTapSnapsInHalfASecondOnAnOutCubicCurve) {
  Tap(MenuItem("ItemRank"));
  EXPECT_TRUE(control->LockScroll());
  Step(14);  // 15 of the snap's 30 frames
  EXPECT_NEAR(Value(), 0.5f + 0.5f * eng::evaluate(eng::Ease::OutCubic, 0.5f), 0.01f);
  EXPECT_TRUE(reports.empty()) << "a page is reported only when the snap ends";
  Step(14);
  EXPECT_TRUE(control->LockScroll());
  Step(1);
  EXPECT_FALSE(control->LockScroll());
  EXPECT_FLOAT_EQ(Value(), 1.f);
  EXPECT_EQ(reports, std::vector<LobbyPageType>{LobbyPageType::Rank});
  EXPECT_TRUE(Lobby()->pageContents[2]->pageActive());
  EXPECT_FALSE(Lobby()->pageContents[1]->pageActive());
  EXPECT_EQ(MenuItem("ItemRank")->rectSize().x, LobbyMenuItem::SELECT_SIZE.x);
  EXPECT_EQ(MenuItem("ItemMain")->rectSize().x, LobbyMenuItem::UNSELECT_SIZE.x);
}

TEST_F(PagerTest, ADragWhileTheSnapRunsIsIgnored) {
  Tap(MenuItem("ItemShop"));
  ASSERT_TRUE(control->LockScroll());
  float last = Value();
  Press(kFinger);
  MoveTo({kFinger.x - 25, kFinger.y});
  for (int f = 1; f <= 10; ++f) {
    Step();
    MoveTo({kFinger.x - 25 - 40.f * f, kFinger.y});  // pulls towards the main page
    EXPECT_LE(Value(), last) << "frame " << f << ": the finger must not move the pages";
    last = Value();
  }
  Release({kFinger.x - 425, kFinger.y});
  Step(20);
  EXPECT_FALSE(control->LockScroll());
  EXPECT_FLOAT_EQ(control->targetValue, 0.f);
  EXPECT_FLOAT_EQ(Value(), 0.f);
  EXPECT_EQ(reports, std::vector<LobbyPageType>{LobbyPageType::Shop});
}

TEST_F(PagerTest, AMenuValueOutsideTheThreePagesKeepsTheTarget) {
  control->OnItemClick(5);
  EXPECT_FLOAT_EQ(control->targetValue, 0.5f);
  Step(31);
  EXPECT_FLOAT_EQ(Value(), 0.5f);
  EXPECT_TRUE(reports.empty());
}

TEST_F(PagerTest, JumpToPageRunsItsCallbackAtTheNextPageChange) {
  int calls = 0;
  Lobby()->JumpToPage(LobbyPageType::Shop, [&calls] { ++calls; });
  EXPECT_EQ(calls, 0);
  Step(31);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(LobbyCenter::GetNowPage(LobbyPageType::Shop));
  Lobby()->JumpToPage(LobbyPageType::Shop, [&calls] { ++calls; });
  EXPECT_EQ(calls, 2) << "already there: at once";
}

}  // namespace
}  // namespace lobbytest
