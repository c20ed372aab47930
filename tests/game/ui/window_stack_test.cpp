// The window layer's stack, the scene layer's cache, the tip layer, and what a window
// lets go of when it is removed.
#include <gtest/gtest.h>

#include "eng/core/log.hpp"
#include "game/core/event_ids.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace uitest {
namespace {

using Calls = std::vector<std::string>;

// The part's OnInit comes before all else; from then on each stage finishes for the window and its
// part before the next begins. A part may thus rely on what its window did in the same stage.
TEST_F(UiTest, OpeningRunsTheLifeCycleWindowFirstThenParts) {
  ui().LoadUI("a", Dat_UI_Param(7));
  EXPECT_EQ(Since(), (Calls{"a.part:OnInit", "a:OnInitAsset", "a.part:OnInitAsset", "a:OnInitData(7)",
                            "a.part:OnInitData(7)", "a:OnInitView", "a.part:OnInitView", "a:OnInitEvent",
                            "a.part:OnInitEvent", "a:OnActive", "a.part:OnActive"}));
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->uiConfig.ID, "a");
  EXPECT_TRUE(Active()->object()->activeSelf());
  EXPECT_EQ(Active()->object()->parent(), wnd->object());
  EXPECT_EQ(assets.loads, (Calls{"pack_a"}));
}

// The request is dropped because that id is already active: no call, no second pack load and the
// same object. Code that wants to pass new data has to remove the window first or use another way.
TEST_F(UiTest, LoadingTheActiveWindowAgainDoesNothing) {
  ui().LoadUI("a", Dat_UI_Param(1));
  ProbeWindow* first = Active();
  Since();
  ui().LoadUI("a", Dat_UI_Param(2));
  EXPECT_TRUE(Since().empty()) << "no second Init: the parameter is lost";
  EXPECT_EQ(Active(), first);
  EXPECT_EQ(assets.loads.size(), 1u);
}

TEST_F(UiTest, ReopeningACoveredWindowBringsItBackWithItsState) {
  ui().LoadUI("a");
  ProbeWindow* a = Active();
  // The state stands for anything a window holds in memory. It survives because a covered window
  // is deactivated and kept, not destroyed.
  a->state = 42;
  ui().LoadUI("b");
  EXPECT_EQ(Hidden(), (Calls{"a"}));
  EXPECT_FALSE(a->object()->activeSelf());
  Since();
  ui().LoadUI("a", Dat_UI_Param(9));
  // The window on top is hidden before the covered one becomes active. There is no OnInitData
  // entry, so the parameter 9 doesn't reach the reopened window.
  EXPECT_EQ(Since(), (Calls{"b:OnHide", "b.part:OnHide", "a:OnActive", "a.part:OnActive"}));
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(a->state, 42);
  EXPECT_EQ(Hidden(), (Calls{"b"}));
  // Later siblings are drawn over earlier ones, so the reopened window has to move to the last
  // place or "b" would stay in front of it.
  EXPECT_EQ(wnd->object()->child(wnd->object()->childCount() - 1), a->object()) << "drawn on top";
}

TEST_F(UiTest, MaskTapRemovesTheTopWindowOnlyWhenItsRowAllows) {
  ui().LoadUI("a");
  EXPECT_TRUE(wnd->MaskShown());
  ui().LoadUI("locked");  // UIMask 1
  EXPECT_FALSE(wnd->MaskClickable());
  mask->click();
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->uiConfig.ID, "locked") << "the mask only blocks";
  // RemoveUI works on the locked window: UIMask 1 only stops the tap on the mask. The mask then
  // has to follow the row of "a", where UIMask is 0.
  ui().RemoveUI("locked");
  EXPECT_EQ(Active()->uiConfig.ID, "a");
  EXPECT_TRUE(wnd->MaskClickable()) << "the uncovered window's row applies again";
  mask->click();
  EXPECT_EQ(Active(), nullptr);
  EXPECT_FALSE(wnd->MaskShown());
}

TEST_F(UiTest, RemovingACoveredWindowLeavesTheActiveOne) {
  ui().LoadUI("a");
  ui().LoadUI("b");
  ui().LoadUI("c");
  Since();
  ui().RemoveUI("a");
  // "a" was already hidden when "b" covered it, yet removal sends OnHide to the window again. Code
  // in OnHide must therefore stand being run twice in a row.
  EXPECT_EQ(Since(), (Calls{"a:OnHide", "a:OnRemove", "a.part:OnRemove"})) << "parts get no OnHide on removal";
  EXPECT_EQ(Active()->uiConfig.ID, "c");
  EXPECT_EQ(Hidden(), (Calls{"b"}));
  // Destruction takes effect with the frame, so the object is looked up only after a step.
  Step();
  EXPECT_EQ(wnd->object()->find("a"), nullptr) << "destroyed";
}

TEST_F(UiTest, RemoveAllWndUncoversEachWindowNewestFirstThenHidesTheMask) {
  ui().LoadUI("a");
  ui().LoadUI("b");
  ui().LoadUI("c");
  Since();
  ui().RemoveAllWnd();
  // Windows go one at a time, and removing the top one makes the next active before its own turn.
  // So "b" and "a" each get an OnActive directly followed by OnHide and OnRemove.
  EXPECT_EQ(Since(), (Calls{"c:OnHide", "c:OnRemove", "c.part:OnRemove", "b:OnActive", "b.part:OnActive",
                            "b:OnHide", "b:OnRemove", "b.part:OnRemove", "a:OnActive", "a.part:OnActive",
                            "a:OnHide", "a:OnRemove", "a.part:OnRemove"}));
  EXPECT_EQ(Active(), nullptr);
  EXPECT_TRUE(Hidden().empty());
  EXPECT_FALSE(wnd->MaskShown());
}

TEST_F(UiTest, UnknownIdsAndOtherIdsChangeNothing) {
  ui().LoadUI("a");
  eng::log::LogCapture capture;
  // The two calls together leave a single log entry, and neither disturbs the open window or the
  // covered list.
  ui().LoadUI("nope");
  ui().RemoveUI("b");  // neither active nor covered
  EXPECT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(Active()->uiConfig.ID, "a");
  EXPECT_TRUE(Hidden().empty());
}

TEST_F(UiTest, RemovalReleasesListenersAndPacksOfTheWindowAndItsParts) {
  ui().LoadUI("a");
  ProbeWindow* a = Active();
  int heard = 0;
  // Two listeners belong to the window and one to its part. OnClickLevel has one from each, so a
  // single event raises `heard` by 2.
  a->AddEventListenner(UIEventID::RefreshScore, EventListener::Closure<unsigned>(a, 1, [&](unsigned) { ++heard; }));
  a->AddEventListenner(UIEventID::OnClickLevel, EventListener::Closure<>(a, 2, [&] { ++heard; }));
  ComponentUI* part = a->mComponents[0].get();
  part->AddEventListenner(UIEventID::OnClickLevel, EventListener::Closure<>(part, 3, [&] { ++heard; }));
  part->RegAssetBundle("extra");
  ui().UIevents.NotifyEvent(UIEventID::OnClickLevel);
  EXPECT_EQ(heard, 2);
  ui().RemoveUI("a");
  // Both events are raised again: had a listener stayed behind, `heard` would pass 2 and the
  // closure would run for a window that is gone.
  ui().UIevents.NotifyEvent(UIEventID::OnClickLevel);
  ui().UIevents.NotifyEvent(UIEventID::RefreshScore, 10u);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(ui().UIevents.ListenerCount(0, UIEventID::OnClickLevel), 0);
  // The window's own pack is released first, then the one its part registered.
  EXPECT_EQ(assets.unloads, (Calls{"pack_a", "extra"}));
}

// The windows close newest first, then the old scene goes, and only then is the new scene in
// place. "level" is not cached, so it gets exactly one OnRemove.
TEST_F(UiTest, ANewSceneClosesEveryWindowFirst) {
  ui().LoadUI("level");
  ui().LoadUI("a");
  ui().LoadUI("b");
  Since();
  ui().LoadUI("lobby");
  Calls calls = Since();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "b:OnHide");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "level:OnRemove"), 1);
  EXPECT_LT(std::find(calls.begin(), calls.end(), "a:OnRemove"), std::find(calls.begin(), calls.end(), "level:OnRemove"));
  EXPECT_EQ(Active(), nullptr);
  EXPECT_EQ(sce->mCurSceneUI->uiConfig.ID, "lobby");
  EXPECT_EQ(sce->mCurSceneUI->object()->parent(), uiCanvas);
}

TEST_F(UiTest, CachedSceneIsHiddenAndShownAgainWithoutANewInit) {
  ui().LoadUI("lobby");
  BaseUI* lobby = sce->mCurSceneUI.get();
  Since();
  ui().LoadUI("lobby", Dat_UI_Param(5));
  // Opening the current cached scene hides it and shows it again. OnInitData is not among the
  // calls, so the parameter 5 is not delivered.
  EXPECT_EQ(Since(), (Calls{"lobby:OnHide", "lobby.part:OnHide", "lobby:OnActive", "lobby.part:OnActive"}));
  EXPECT_EQ(sce->mCurSceneUI.get(), lobby);
  ui().LoadUI("level");
  EXPECT_FALSE(lobby->object()->activeSelf());
  // A cached scene is held in mCachedUI only while another one is current; the checks below show
  // it leaving the map when it comes back.
  EXPECT_EQ(sce->mCachedUI.count("lobby"), 1u);
  ui().LoadUI("lobby");
  EXPECT_EQ(sce->mCurSceneUI.get(), lobby);
  EXPECT_TRUE(lobby->object()->activeSelf());
  EXPECT_EQ(sce->mCachedUI.count("lobby"), 0u);
  // "lobby" was requested three times, but its pack was loaded for the first request only.
  EXPECT_EQ(std::count(assets.loads.begin(), assets.loads.end(), "pack_lobby"), 1);
}

// UICanvas 1 in the "board" row selects the game canvas and the default 0 in "level" selects the
// UI canvas.
TEST_F(UiTest, SceneRowsPickTheirCanvas) {
  ui().LoadUI("board");
  EXPECT_EQ(sce->mCurSceneUI->object()->parent(), gameCanvas);
  ui().LoadUI("level");
  EXPECT_EQ(sce->mCurSceneUI->object()->parent(), uiCanvas);
}

// A new scene closes the open windows, but asking to remove a scene when none is current must not
// do so.
TEST_F(UiTest, RemovingTheSceneWithoutOneLeavesWindowsOpen) {
  ui().LoadUI("a");
  ui().RemoveCurScene();
  EXPECT_EQ(Active()->uiConfig.ID, "a");
}

TEST_F(UiTest, TipsAreBuiltOnceAndDrawnAboveTheOthers) {
  BaseUI* overlay = ui().LoadTip<BaseUI>("overlay");
  ASSERT_NE(overlay, nullptr);
  BaseUI* toast = ui().LoadTip<BaseUI>("toast");
  Since();
  EXPECT_EQ(ui().LoadTip<BaseUI>("overlay"), overlay);
  EXPECT_TRUE(Since().empty()) << "no second Init";
  // "overlay" was built first and so stood below "toast"; asking for it again returns the same
  // object and moves it above.
  EXPECT_GT(overlay->object()->siblingIndex(), toast->object()->siblingIndex());
  // RemoveUI with the id of a tip has no effect, so a tip stays up until something else hides or
  // destroys it.
  ui().RemoveUI("overlay");
  EXPECT_TRUE(overlay->object()->activeSelf()) << "tips are not removed by id";
}

TEST_F(UiTest, LoadTipRefusesARowThatIsNotATip) {
  eng::log::LogCapture capture;
  // Row "a" has Type 2, a window. LoadTip logs an error and returns null, and it doesn't open the
  // window in its own layer either.
  EXPECT_EQ(ui().LoadTip<BaseUI>("a"), nullptr);
  EXPECT_TRUE(capture.contains(eng::log::Level::Error, "加载非tips:a"));
  EXPECT_EQ(Active(), nullptr);
}

}  // namespace
}  // namespace uitest
