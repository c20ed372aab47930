// The recycling list: row objects made once, parked and re-rendered as they scroll.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/ui/pointer_events.hpp"
#include "eng/ui/scroll_rect.hpp"
#include "game/ui/table_view.hpp"
#include "tests/game/support/scene_fixture.hpp"

namespace {

// One call of the row callback: which row was asked for, and the uid of the cell that drew it.
// Comparing uids shows whether a cell was reused.
struct Render {
  int row, uid;
};

class TableViewTest : public SceneTest {
 protected:
  // A vertical scroll view `viewH` high; rows 100 high with gaps of 10; padding 20 above, 30 below.
  void Build(float viewH) {
    eng::Object* canvas = eng::Object::create("Canvas");
    canvas->setRectSize({1024, 1820});
    list = eng::Object::create("List", canvas);
    list->setRectSize({600, viewH});
    content = eng::Object::create("Content", list);
    // The content hangs from the top edge of the list with its pivot there, so a growing anchored
    // y means scrolling further down the rows.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, 0});
    row = eng::Object::create("Row", list);
    row->setAnchors({0.5f, 1}, {0.5f, 1});
    row->setRectSize({600, 80});
    // The template stays hidden and sits under the list, not under the content, so the counts of
    // the content's children cover only rows the table made.
    row->setActive(false);
    scroll = list->addComponent<eng::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = eng::ScrollMovement::Unrestricted;
    scroll->inertia = false;  // moves in these tests are set, not flung
    table = list->addComponent<TableView>();
    table->scrollRect = scroll;
    table->_itemBase = row;
    table->_itemH = 100;
    table->_offsetItemH = 10;
    table->padding = {20, 30};
  }
  void Init(int rows) {
    table->Init(rows, [this](int r, TableCell& cell, int uid) {
      renders.push_back({r, uid});
      EXPECT_EQ(cell.uid, uid);
    });
  }
  // The keys of _items are row indices, so this is the set of rows on show, whichever objects draw
  // them.
  std::set<int> ShownRows() const {
    std::set<int> rows;
    for (auto& [r, cell] : table->_items) rows.insert(r);
    return rows;
  }
  int ActiveRowObjects() const {
    int n = 0;
    // A row object that is parked stays a child of the content but is inactive, so it adds 0 here
    // while childCount still includes it.
    for (std::size_t i = 0; i < content->childCount(); ++i) n += content->child(i)->activeSelf();
    return n;
  }
  // Calls OnScroll directly, so the rows are up to date on return and no frame has to pass.
  void ScrollTo(float contentY) {
    content->setAnchoredPosition({0, contentY});
    table->OnScroll({});
  }

  eng::Object *list = nullptr, *content = nullptr, *row = nullptr;
  eng::ScrollRect* scroll = nullptr;
  TableView* table = nullptr;
  std::vector<Render> renders;
};

TEST_F(TableViewTest, ShortListShowsEveryRowAndSizesTheContent) {
  Build(550);  // fits 5 rows
  Init(3);
  // One row takes 100 + 10 = 110 units, so a view of 550 holds 5 and the table adds 2 spare. A
  // view of 500 holds about 4.5, which also counts as 5.
  EXPECT_EQ(table->_maxItemNum, 5 + 2);
  EXPECT_EQ(ShownRows(), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(ActiveRowObjects(), 3);
  EXPECT_FLOAT_EQ(content->rectSize().y, 3 * 100 + 2 * 10 + 20 + 30);
  for (int r = 0; r < 3; ++r) {
    eng::Object* o = table->Shown(r)->obj.get();
    // Positions are row centres measured down from the content's top: 20 of padding plus half a
    // row of 50, then 110 for each earlier row. Row 1 sits at -180.
    EXPECT_FLOAT_EQ(o->anchoredPosition().y, -(110.f * r) - 20 - 50);
    // The template is 80 high; the table gives its copies the height from _itemH.
    EXPECT_FLOAT_EQ(o->rectSize().y, 100);
  }
}

TEST_F(TableViewTest, LongListMakesMaxItemNumRowsAndRecyclesTheTopRow) {
  Build(500);
  Init(100);
  const int n = table->_maxItemNum;
  ASSERT_EQ(n, 5 + 2);
  EXPECT_EQ(int(content->childCount()), n);
  EXPECT_EQ(int(renders.size()), n);
  const int topUid = table->Shown(0)->uid;
  renders.clear();
  // Rows 0 to 6 were on show and 1 to 7 are wanted now, so row 0 is parked and its cell draws row
  // 7 without a new object.
  ScrollTo(50 + 110);  // one row down
  ASSERT_EQ(renders.size(), 1u) << "one render per newly visible row";
  EXPECT_EQ(renders[0].row, n);
  EXPECT_EQ(renders[0].uid, topUid) << "the parked top row is reused";
  EXPECT_EQ(ShownRows().count(0), 0u);
  EXPECT_EQ(int(content->childCount()), n);
}

TEST_F(TableViewTest, ScrollingFarRendersOnlyRowsThatEnterTheRange) {
  Build(500);
  Init(100);
  const int n = table->_maxItemNum;
  renders.clear();
  // Row 3 starts at 20 + 3 * 110 = 350, so 380 lies 30 inside it and the next position, 420, lies
  // 70 inside it. The first row stays 3, which is why the second move renders nothing.
  ScrollTo(50 + 110 * 3);  // rows 3.. : 3 new rows
  EXPECT_EQ(renders.size(), 3u);
  ScrollTo(50 + 110 * 3 + 40);  // same first row: nothing
  EXPECT_EQ(renders.size(), 3u);
  renders.clear();
  // Rows 3 to 9 and 50 to 56 share nothing, so all seven cells are rendered again, yet the number
  // of row objects stays the same.
  ScrollTo(50 + 110 * 50);  // a jump: every row is new
  EXPECT_EQ(int(renders.size()), n);
  std::set<int> expected;
  for (int r = 50; r < 50 + n; ++r) expected.insert(r);
  EXPECT_EQ(ShownRows(), expected);
  EXPECT_EQ(ActiveRowObjects(), n);
  EXPECT_EQ(int(content->childCount()), n);
  // The content is 100 * 110 - 10 + 50 = 11040 high, so 22000 is far beyond the last row. The
  // table must cope with a range that holds no row and park all its cells.
  ScrollTo(110 * 200.f);  // past the end
  EXPECT_TRUE(ShownRows().empty());
  EXPECT_EQ(ActiveRowObjects(), 0);
}

TEST_F(TableViewTest, TheScrollViewReportsMovesToTheList) {
  Build(500);
  Init(100);
  renders.clear();
  // OnScroll is not called here: the scroll view has to notice the new position during the steps
  // and pass it on. 270 is inside row 2, which starts at 240.
  content->setAnchoredPosition({0, 50 + 110 * 2});
  Step(2);
  EXPECT_EQ(table->_startId, 2);
  EXPECT_EQ(renders.size(), 2u);
}

TEST_F(TableViewTest, SetDataAndRefreshRelayFromTheTopAndHideLeftovers) {
  Build(500);
  Init(100);
  ScrollTo(50 + 110 * 10);
  renders.clear();
  // The list stood at row 10, but new data lays the rows out from row 0 again. With two rows left,
  // the other five objects must be hidden or they would still show old rows.
  table->SetData(2);
  EXPECT_EQ(ShownRows(), (std::set<int>{0, 1}));
  EXPECT_EQ(ActiveRowObjects(), 2);
  EXPECT_FLOAT_EQ(content->rectSize().y, 2 * 110 - 10 + 50);
  renders.clear();
  table->RefreshCur();
  EXPECT_EQ(renders.size(), 2u);
  EXPECT_EQ(ActiveRowObjects(), 2);
}

TEST_F(TableViewTest, LongDragsReportTheirDeltaFromHalfARowOn) {
  Build(500);
  Init(10);
  std::vector<float> reported;
  table->RegOnScrollCB([&](float d) { reported.push_back(d); });
  eng::PointerEventData e;
  table->onBeginDrag(e);
  // Distances add up without their sign: 20, 40, 60, 65. Half a row is passed at the third event,
  // so the last two are reported, each with its own delta and not the total. A signed sum would
  // reach only 25 and report nothing.
  for (float dy : {20.f, -20.f, 20.f, 5.f}) {
    e.delta = {0, dy};
    table->onDrag(e);
  }
  EXPECT_EQ(reported, (std::vector<float>{20.f, 5.f}));
  table->onEndDrag(e);
  table->onBeginDrag(e);
  // 30 alone is below half a row; added to the 65 of the drag before, it would have been reported.
  e.delta = {0, 30};
  table->onDrag(e);
  EXPECT_EQ(reported.size(), 2u) << "a new drag starts from zero";
}

TEST_F(TableViewTest, EnablingNudgesTheContentSoTheRowsFollow) {
  Build(500);
  Init(100);
  // Lets that nudge happen before y is read; otherwise it would shift the content during the
  // measurement below.
  Step(2);  // the nudge of the list's first enabling
  const float y = content->anchoredPosition().y;
  table->setEnabled(false);
  table->setEnabled(true);
  Step(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, y);
  Step(1);  // 0.033 s > 0.02 s
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, y + 1);
}

TEST_F(TableViewTest, ScrollBeforeInitDoesNothing) {
  Build(500);
  table->OnScroll({});
  EXPECT_TRUE(table->_items.empty());
  EXPECT_EQ(content->childCount(), 0u);
}

// Get hands back a pointer that is null for an absent key and for an empty value, but a value of
// another type throws. A caller therefore has to ask for exactly the type that was stored.
TEST(TableCellTest, UserDataByKeyAndType) {
  TableCell cell(3, nullptr);
  EXPECT_EQ(cell.Get<int>("level"), nullptr);
  cell.Set("level", 12);
  ASSERT_NE(cell.Get<int>("level"), nullptr);
  EXPECT_EQ(*cell.Get<int>("level"), 12);
  cell.Set("level", 13);
  EXPECT_EQ(*cell.Get<int>("level"), 13);
  EXPECT_THROW(cell.Get<float>("level"), std::bad_any_cast);
  cell.mUserData["empty"] = std::any();
  EXPECT_EQ(cell.Get<int>("empty"), nullptr);
}

}  // namespace
