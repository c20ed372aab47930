// The level start panel and the lobby loop: the title and stars it opens with, the
// pre-level booster picks (kept on play, dropped on close), play closing the lobby and
// the panel before the level is asked to start, and the lobby coming back with the new
// current level.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "eng/ui/text.hpp"
#include "game/level/item_prop.hpp"
#include "game/level/wnd_start.hpp"
#include "game/lobby/main_ui.hpp"
#include "game/ui/wnd_layer.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobbytest {
namespace {

// Stands in for the purchase window: keeps the item row it was opened with.
class PurchaseProbe : public BaseUI {
 public:
  std::string itemId = "<none>";
  void OnInitData(const Dat_UI_Param* param) override {
    // Either the parameter or the row inside it may be missing; itemId then keeps its starting
    // value.
    if (const TItem* row = param ? param->Object<TItem>() : nullptr) itemId = row->ID;
  }
};

// Every test starts with the lobby open, level 5 as the current level and a known stock of
// boosters. The tests tap the panel through the window layer and read the picks from ItemManager,
// which holds them outside the panel.
class StartPanelTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    DataManager::instance().levelInfo.Level(5);
    DataManager::instance().levelInfo.UpdateInfo(5, 5, 2);
    // Two of "5", one of "7" and none of "6" give the row one booster that can't be picked. This
    // is done before the lobby opens.
    ItemManager::instance().AddItem("5", 2);
    ItemManager::instance().AddItem("7", 1);
    ASSERT_NE(OpenLobby(), nullptr);
  }
  // Null when no window is open, and also when another kind of window is the active one.
  WndStart* Panel() const { return dynamic_cast<WndStart*>(wnd->mActiveWnd.get()); }
  // The lobby's start button, then a frame for the panel's booster row to be laid out.
  WndStart* OpenFromStartButton() {
    Tap(Find("Pager/Content/Main/btnStartGame"));
    Step();
    return Panel();
  }
  // Needs the start panel to be the active window. Once a purchase window has opened over it,
  // Panel() is null and this must not be called.
  eng::Object* Prop(const std::string& id) { return Panel()->object()->find("Boosters/ItemProp_" + id); }
  // A reference to the manager's own list, so it can still be read after the panel has closed.
  std::vector<std::string>& Picks() { return ItemManager::instance().HelpID(); }
};

// Level 12 differs from the current level 5, which shows that the title comes from the parameter
// and not from the save. A count of 2 lights the first two of three stars.
TEST_F(StartPanelTest, OpenedForLevelTwelveWithTwoStarsShowsItsTitleAndTwoLitStars) {
  ui().LoadUI("wndstart", Dat_UI_Param(std::any(Start_Param{12, 2})));
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->txt_level->text(), "LEVEL 12");
  std::vector<bool> lit;
  for (auto& s : Panel()->stars) lit.push_back(s->activeSelf());
  EXPECT_EQ(lit, (std::vector<bool>{true, true, false}));
}

TEST_F(StartPanelTest, TheStartButtonOpensTheCurrentLevelWithNoStars) {
  WndStart* panel = OpenFromStartButton();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->levelParam.level, 5);
  EXPECT_EQ(panel->levelParam.count, 0) << "the start button never shows earned stars";
  EXPECT_EQ(panel->txt_level->text(), "LEVEL 5");
}

// The places lie 180 apart around the middle. Booster "6" keeps its place with a count of 0, and
// nothing is ticked when the panel opens.
TEST_F(StartPanelTest, TheBoosterRowHoldsThePreLevelBoostersWithTheirCounts) {
  OpenFromStartButton();
  struct Slot {
    const char* id;
    float x;
    const char* count;
  };
  for (Slot s : {Slot{"5", -180, "2"}, Slot{"6", 0, "0"}, Slot{"7", 180, "1"}}) {
    eng::Object* prop = Prop(s.id);
    ASSERT_NE(prop, nullptr) << s.id;
    EXPECT_EQ(prop->anchoredPosition(), eng::Vec2(s.x, -20)) << s.id;
    EXPECT_EQ(prop->find("Count")->getComponent<eng::Text>()->text(), s.count) << s.id;
    EXPECT_FALSE(prop->find("Check")->activeSelf()) << s.id;
  }
}

// The list follows the order of the taps, and a second tap takes out just that id: "5", "7"
// becomes "7". The tick and the count swap, so one of them shows at a time.
TEST_F(StartPanelTest, TappingABoosterTogglesItInTheSelectionInOrder) {
  OpenFromStartButton();
  Tap(Prop("5"));
  Tap(Prop("7"));
  EXPECT_EQ(Picks(), (std::vector<std::string>{"5", "7"}));
  EXPECT_TRUE(Prop("5")->find("Check")->activeSelf());
  EXPECT_FALSE(Prop("5")->find("Count")->activeSelf());
  Tap(Prop("5"));
  EXPECT_EQ(Picks(), (std::vector<std::string>{"7"}));
  EXPECT_FALSE(Prop("5")->find("Check")->activeSelf());
  EXPECT_TRUE(Prop("5")->find("Count")->activeSelf());
}

// The probe's template is registered before the tap, since the tap is what opens the window. The
// booster must also stay out of the picks.
TEST_F(StartPanelTest, ABoosterNotOwnedOpensItsPurchaseWindowWithItsRow) {
  assets.templates["HelpProp"] = [](eng::Object* parent) {
    eng::Object* o = eng::Object::create("HelpProp", parent);
    o->addComponent<PurchaseProbe>();
    return o;
  };
  OpenFromStartButton();
  Tap(Prop("6"));
  EXPECT_TRUE(Picks().empty());
  auto* probe = dynamic_cast<PurchaseProbe*>(wnd->mActiveWnd.get());
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->uiConfig.ID, "helpprop");
  EXPECT_EQ(probe->itemId, "6");
}

// The event has to clear both the list and the tick on the tile; either one left behind would
// disagree with the other.
TEST_F(StartPanelTest, RefreshViewClearsEveryPick) {
  OpenFromStartButton();
  Tap(Prop("5"));
  ui().UIevents.NotifyEvent(UIEventID::PROP_REFRESHVIEW);
  EXPECT_TRUE(Picks().empty());
  EXPECT_FALSE(Prop("5")->find("Check")->activeSelf());
}

struct LeaveCase {
  const char* button;
  // What the selection holds once the panel has gone, in the order of the taps.
  std::vector<std::string> picksAfter;
  bool lobbyStays;
};

class StartPanelLeave : public StartPanelTest, public ::testing::WithParamInterface<LeaveCase> {};

// Both cases pick "5" and "7" in the same way and differ only in the button that leaves the panel.
TEST_P(StartPanelLeave, PlayKeepsThePicksForTheLevelAndCloseDropsThem) {
  const LeaveCase c = GetParam();
  std::vector<std::string> heard;  // what was still open when each event arrived
  // Adds what is still open to the event's name. If the panel closed too late, the entry would
  // read "OnClickLevel panel" and the comparison below would fail, so plain names prove the
  // closing order.
  auto note = [this, &heard](const std::string& what) {
    heard.push_back(what + (sce->mCurSceneUI ? " lobby" : "") + (wnd->mActiveWnd ? " panel" : ""));
  };
  ui().UIevents.AddEvent(UIEventID::OnClickLevel,
                         EventListener::Closure<>(this, 1, [note] { note("OnClickLevel"); }));
  ui().UIevents.AddEvent(UIEventID::StartNewGame,
                         EventListener::Closure<int>(this, 2, [note](int level) { note("StartNewGame " + std::to_string(level)); }));
  OpenFromStartButton();
  Tap(Prop("5"));
  Tap(Prop("7"));
  Tap(Panel()->object()->find(c.button));
  EXPECT_EQ(Picks(), c.picksAfter);
  EXPECT_EQ(wnd->mActiveWnd.get(), nullptr) << "the panel closed";
  EXPECT_EQ(sce->mCurSceneUI.get() != nullptr, c.lobbyStays);
  if (c.lobbyStays) EXPECT_TRUE(heard.empty());
  else EXPECT_EQ(heard, (std::vector<std::string>{"OnClickLevel", "StartNewGame 5"}));
}

// The button's name is also the case's name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lobby, StartPanelLeave,
                         ::testing::Values(LeaveCase{"btn_Play", {"5", "7"}, false}, LeaveCase{"btn_Close", {}, true}),
                         [](const auto& info) { return std::string(info.param.button); });

// The pointer is kept to show that the same lobby object returns. Its labels were filled in for
// level 5, so they must be refreshed on the way back, and the start button must open level 6 too.
TEST_F(StartPanelTest, GoingHomeShowsTheLobbyAgainWithTheNewCurrentLevel) {
  LobbyCenter* lobby = Lobby();
  WndStart::StartLevel(5);
  EXPECT_FALSE(lobby->object()->activeSelf()) << "the lobby waits hidden while the level runs";
  DataManager::instance().levelInfo.Level(6);  // the level was won
  ui().UIevents.NotifyEvent(UIEventID::OpenWelcomeUI);
  ui().LoadUI("welcome");  // what the in-game screen does when it hides
  Step(2);
  ASSERT_EQ(Lobby(), lobby) << "the cached lobby comes back";
  EXPECT_TRUE(lobby->object()->activeInHierarchy());
  MainUI* main = lobby->mainUI.get();
  EXPECT_EQ(main->m_StartText->text(), "Level 6");
  EXPECT_EQ(main->m_LevelText->text(), "6");
  Tap(Find("Pager/Content/Main/btnStartGame"));
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->levelParam.level, 6);
}

}  // namespace
}  // namespace lobbytest
