// The level map on the real lobby template: rows of five for the displayed level count,
// numbers, stars and locks from the saved levels, the locked-level tip, the start panel
// opened from a level, and the level-map report sent at most once a second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eng/ui/text.hpp"
#include "game/level/wnd_start.hpp"
#include "game/lobby/level_panel.hpp"
#include "game/lobby/lobby_scroll.hpp"
#include "game/lobby/lobby_tracking.hpp"
#include "game/lobby/main_ui.hpp"
#include "game/ui/table_view.hpp"
#include "game/ui/wnd_layer.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobbytest {
namespace {

constexpr const char* kMap = "Pager/Content/Main/LevelPanel";

class LevelMapTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    LevelInfo& levels = DataManager::instance().levelInfo;
    levels.Level(5);
    levels.UpdateInfo(1, 1, 3);
    levels.UpdateInfo(2, 2, 2);
    levels.UpdateInfo(4, 4, 1);
    ASSERT_NE(OpenLobby(), nullptr);
  }
  void TearDown() override {
    lobbyTracking() = {};
    LobbyTest::TearDown();
  }
  void OpenMap() {
    Tap(Find("Pager/Content/Main/btnLevelMap"));
    Step(3);  // the list lays its rows out
  }
  LevelPanel* Map() { return Find(kMap)->getComponent<LevelPanel>(); }
  eng::Object* Content() { return Find(std::string(kMap) + "/List/Content"); }
  // The shown item of `level`, whatever its star suffix.
  eng::Object* Item(int level) {
    const std::string prefix = "Level_" + std::to_string(level) + "_";
    for (std::size_t r = 0; r < Content()->childCount(); ++r) {
      eng::Object* row = Content()->child(r);
      if (!row->activeSelf()) continue;
      for (std::size_t i = 0; i < row->childCount(); ++i)
        if (row->child(i)->name().rfind(prefix, 0) == 0) return row->child(i);
    }
    return nullptr;
  }
  static int LitStars(eng::Object* item) {
    int lit = 0;
    for (int k = 0; k < 3; ++k) lit += item->find("Stars/S" + std::to_string(k) + "/On")->activeSelf();
    return lit;
  }
  std::string CenterTip() const {
    Item_Tip* t = tips->m_CenterTip.get();
    return t && t->object()->activeSelf() ? t->Data().content : "";
  }
};

TEST_F(LevelMapTest, TwelveLevelsMakeThreeRowsTheLastHoldingElevenAndTwelve) {
  OpenMap();
  ASSERT_TRUE(Map()->object()->activeInHierarchy());
  TableView* table = Map()->tableView.get();
  EXPECT_EQ(table->_dataLen, 3);
  ASSERT_EQ(table->_items.size(), 3u);
  ASSERT_NE(table->Shown(2), nullptr);
  eng::Object* last = table->Shown(2)->obj.get();
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < last->childCount(); ++i)
    if (last->child(i)->activeSelf()) shown.push_back(last->child(i)->name());
  EXPECT_EQ(shown, (std::vector<std::string>{"Level_11_0", "Level_12_0"}));
  EXPECT_EQ(Map()->labStarCount->text(), "6/36");
}

struct ItemCase {
  int level;
  const char* name;
  const char* label;
  bool locked;
  int stars;
};

// Locked levels keep their number, greyed; the current level (5) alone wears the ring.
TEST_F(LevelMapTest, ItemsShowNumbersAndStarsUpToTheCurrentLevelAndLocksAbove) {
  OpenMap();
  for (ItemCase c : {ItemCase{1, "Level_1_3", "1", false, 3}, ItemCase{2, "Level_2_2", "2", false, 2},
                     ItemCase{3, "Level_3_0", "3", false, 0}, ItemCase{4, "Level_4_1", "4", false, 1},
                     ItemCase{5, "Level_5_0", "5", false, 0}, ItemCase{6, "Level_6_0", "6", true, 0},
                     ItemCase{12, "Level_12_0", "12", true, 0}}) {
    eng::Object* item = Item(c.level);
    ASSERT_NE(item, nullptr) << "level " << c.level;
    EXPECT_EQ(item->name(), c.name);
    EXPECT_EQ(item->find("Label")->getComponent<eng::Text>()->text(), c.label) << c.name;
    EXPECT_EQ(item->find("Lock")->activeSelf(), c.locked) << c.name;
    EXPECT_EQ(item->find("Stars")->activeSelf(), !c.locked) << c.name;
    EXPECT_EQ(LitStars(item), c.stars) << c.name;
    EXPECT_EQ(item->find("Current")->activeSelf(), c.level == 5) << c.name;
    const LevelPanel_Item* slot = item->getComponent<LevelPanel_Item>();
    const eng::Color shown = item->find("Label")->getComponent<eng::Text>()->color;
    EXPECT_EQ(shown == slot->lockedText, c.locked) << c.name << ": locked numbers are greyed, open ones are not";
  }
}

TEST_F(LevelMapTest, ThreeQuickTapsOnALockedLevelShowTheTipOnceAndOpenNothing) {
  OpenMap();
  const std::string locked = LanguageManager::instance().GetText(20003);
  for (int i = 0; i < 3; ++i) Tap(Item(9));
  EXPECT_EQ(CenterTip(), locked);
  EXPECT_TRUE(tips->m_tipQueue[TipType::Center].empty()) << "the repeats carry the text on show";
  EXPECT_EQ(wnd->mActiveWnd.get(), nullptr);
  Step(int(0.8f * 60) + 2);  // rises 0.5 s, fades 0.3 s
  EXPECT_EQ(CenterTip(), "") << "nothing followed the first tip";
}

struct OpenCase {
  int level;
  const char* title;
  int stars;  // lit on the panel
};

TEST_F(LevelMapTest, AnOpenLevelOpensTheStartPanelWithItsStoredStars) {
  for (OpenCase c : {OpenCase{4, "LEVEL 4", 1}, OpenCase{5, "LEVEL 5", 0}}) {
    OpenMap();
    Tap(Item(c.level));
    WndStart* panel = dynamic_cast<WndStart*>(wnd->mActiveWnd.get());
    ASSERT_NE(panel, nullptr) << c.title;
    EXPECT_EQ(panel->levelParam.level, c.level);
    EXPECT_EQ(panel->levelParam.count, c.stars);
    EXPECT_EQ(panel->txt_level->text(), c.title);
    int lit = 0;
    for (auto& s : panel->stars) lit += s->activeSelf();
    EXPECT_EQ(lit, c.stars) << c.title;
    Tap(panel->btn_Close->object());
    ASSERT_EQ(wnd->mActiveWnd.get(), nullptr);
  }
}

TEST_F(LevelMapTest, TwoOpeningsWithinASecondReportOnceAndShowTheMapBothTimes) {
  int reports = 0;
  lobbyTracking().levelPanelClick = [&reports] { ++reports; };
  OpenMap();
  Tap(Find(std::string(kMap) + "/btnClose"));
  ASSERT_FALSE(Map()->object()->activeSelf());
  OpenMap();
  EXPECT_TRUE(Map()->object()->activeSelf());
  EXPECT_EQ(reports, 1);
  Tap(Find(std::string(kMap) + "/btnClose"));
  Step(60);
  OpenMap();
  EXPECT_EQ(reports, 2) << "more than a second later";
}

struct ListDrag {
  const char* name;
  eng::Vec2 move;       // finger travel, canvas units
  bool listScrolls;     // the rows move
  bool pagesMove;       // the pager leaves the main page
};

// The map sits on the main page: a mostly vertical drag scrolls its rows and leaves the
// pages still; a mostly horizontal one turns the page and leaves the rows.
TEST_F(LevelMapTest, VerticalDragsScrollTheMapAndHorizontalOnesTurnThePage) {
  GameController::instance().LevelCountDisplay = 120;
  for (ListDrag c : {ListDrag{"up", {20, 400}, true, false}, ListDrag{"sideways", {-400, 20}, false, true}}) {
    OpenMap();
    auto* pager = Lobby()->scrollControl.get();
    const float rowsY = Content()->anchoredPosition().y;
    const eng::Vec2 from{0, -200};
    Press(from);
    for (int f = 1; f <= 20; ++f) {
      MoveTo(from + c.move * (f / 20.f));
      Step();
    }
    EXPECT_EQ(Content()->anchoredPosition().y - rowsY > 100, c.listScrolls) << c.name;
    EXPECT_EQ(std::abs(pager->ScrollValue() - 0.5f) > 0.1f, c.pagesMove) << c.name;
    Release(from + c.move);
    Step(40);
    pager->OnItemClick(1);  // back to the main page for the next case
    Step(31);
  }
}

TEST_F(LevelMapTest, StartingALevelHidesTheMap) {
  OpenMap();
  ui().UIevents.NotifyEvent(UIEventID::OnClickLevel);
  EXPECT_FALSE(Map()->object()->activeSelf());
}

}  // namespace
}  // namespace lobbytest
