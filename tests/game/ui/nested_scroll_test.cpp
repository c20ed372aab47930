// A vertical list inside the horizontal pager: the drag's direction picks who scrolls.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/core/object.hpp"
#include "eng/ui/scroll_rect.hpp"
#include "game/ui/nested_scroll_tool.hpp"
#include "tests/game/support/scene_fixture.hpp"

namespace {

// The tree is Pager, Pages, Page, List, so the list's tool has to climb past two plain objects to
// reach the pager. The pager moves sideways only and the list up and down only, which makes the
// two compete for one drag.
class NestedScrollTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    eng::Object* pagerObj = eng::Object::create("Pager");
    pagerObj->setRectSize({1024, 1820});
    pager = pagerObj->addComponent<eng::ScrollRect>();
    pager->content = eng::Object::create("Pages", pagerObj);
    pager->vertical = false;
    eng::Object* page = eng::Object::create("Page", pager->content.get());
    eng::Object* listObj = eng::Object::create("List", page);
    listObj->setRectSize({900, 1200});
    list = listObj->addComponent<eng::ScrollRect>();
    list->content = eng::Object::create("Rows", listObj);
    list->horizontal = false;
    tool = listObj->addComponent<NestedScrollTool>();
    Step();  // the tool finds its scroll views when it first runs
  }
  // A drag event `degrees` away from straight up.
  void DragAt(float degrees) {
    // The angle runs clockwise from up: sine gives x and cosine gives y. 30 degrees gives about
    // (20, 34.6), mostly vertical, while 80 gives about (39.4, 6.9), mostly sideways.
    const float r = degrees * eng::kPi / 180;
    eng::PointerEventData e;
    e.delta = {40 * std::sin(r), 40 * std::cos(r)};
    tool->onBeginDrag(e);
    tool->onDrag(e);
  }

  eng::ScrollRect* pager = nullptr;
  eng::ScrollRect* list = nullptr;
  NestedScrollTool* tool = nullptr;
};

TEST_F(NestedScrollTest, FindsThePagerAmongTheParents) {
  EXPECT_EQ(tool->mainScroll.get(), pager);
  EXPECT_EQ(tool->thisScrollRect.get(), list);
  EXPECT_TRUE(tool->verticle);
}

TEST_F(NestedScrollTest, DragDirectionPicksTheScrollView) {
  struct Case {
    float degrees;
    bool pagerOn, listOn;
  };
  // The sign of either axis must not matter: 150 degrees is (20, -34.6) and still goes to the
  // list, and -80 is (-39.4, 6.9) and still goes to the pager.
  for (Case c : {Case{30, false, true}, Case{80, true, false}, Case{100, true, false}, Case{150, false, true},
                 Case{-80, true, false}, Case{0, false, true}}) {
    DragAt(c.degrees);
    EXPECT_EQ(pager->enabled(), c.pagerOn) << c.degrees << " degrees";
    EXPECT_EQ(list->enabled(), c.listOn) << c.degrees << " degrees";
    eng::PointerEventData end;
    tool->onEndDrag(end);
    EXPECT_TRUE(pager->enabled() && list->enabled()) << "the end of a drag enables both";
  }
}

TEST_F(NestedScrollTest, AHorizontalInnerListSwapsTheRoles) {
  list->horizontal = true;
  list->vertical = false;
  // The tool already read the list's axes during the step in SetUp, so a later change of the flags
  // needs this call before a drag.
  tool->CheckDirection();
  EXPECT_FALSE(tool->verticle);
  DragAt(80);
  EXPECT_FALSE(pager->enabled());
  EXPECT_TRUE(list->enabled());
}

}  // namespace
