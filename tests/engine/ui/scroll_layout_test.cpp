// Scroll view limits and motion on the fixed clock, scrollbars, and layout positions.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/ui/layout_group.hpp"
#include "eng/ui/scroll_rect.hpp"
#include "ui_fixture.hpp"

namespace eng::test {
namespace {

// A 400 x 400 vertical view over a 400 x 1200 content pinned at its top.
class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view = box("View", {0, 0}, {400, 400});
    view->addComponent<RectMask2D>();
    scroll = view->addComponent<ScrollRect>();
    content = Object::create("Content", view);
    content->setAnchors({0.5f, 1}, {0.5f, 1});
    content->setPivot({0.5f, 1});
    content->setRectSize({400, 1200});
    content->setAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
  }
  float y() const { return content->anchoredPosition().y; }
  // A drag of `dy` in `moves` equal moves, one per frame.
  void drag(float dy, int moves = 10) {
    press({0, 0});
    for (int i = 1; i <= moves; ++i) {
      moveTo({0, dy * float(i) / float(moves)});
      step();
    }
    release({0, dy});
  }

  Object* view = nullptr;
  Object* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, ClampedNeverPassesAnEdge) {
  scroll->movementType = ScrollMovement::Clamped;
  scroll->inertia = false;
  drag(-300);  // pulling the top down: already at the top
  EXPECT_FLOAT_EQ(y(), 0);
  drag(3000);  // far past the bottom: content may rise by 1200 - 400 only
  EXPECT_FLOAT_EQ(y(), 800);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4) << "the bottom of the range reads 0";
}

TEST_F(ScrollTest, ElasticStretchesWithResistanceAndSpringsBack) {
  scroll->movementType = ScrollMovement::Elastic;
  scroll->inertia = false;
  press({0, 0});
  moveTo({0, -25});   // begins the drag
  moveTo({0, -225});  // 200 past the top
  const float pulled = y();
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -200) << "the rubber band gives less than the finger moved";
  release({0, -225});
  step(6);  // 0.1 s, the elasticity
  EXPECT_GT(y(), pulled);
  EXPECT_LT(y(), 0);
  step(60);
  EXPECT_NEAR(y(), 0, 0.5f);
  EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollTest, InertiaDecaysByTheDecelerationRatePerSecond) {
  scroll->movementType = ScrollMovement::Unrestricted;
  content->setRectSize({400, 100000});
  drag(300, 10);  // 30 units a frame: 1800 units/s
  const float v0 = scroll->velocity().y;
  ASSERT_GT(v0, 1000);
  step(60);
  EXPECT_NEAR(scroll->velocity().y / v0, 0.135f, 0.01f);
  const float y1 = y();
  step(600);  // long after: stopped under 1 unit/s, and the content stopped with it
  EXPECT_EQ(scroll->velocity().y, 0);
  const float y2 = y();
  step(10);
  EXPECT_EQ(y(), y2);
  EXPECT_GT(y2, y1);
}

TEST_F(ScrollTest, PressStopsAFling) {
  scroll->movementType = ScrollMovement::Unrestricted;
  drag(300, 10);
  ASSERT_NE(scroll->velocity().y, 0);
  press({0, 0});
  EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollTest, NormalizedPositionRoundTripsAndDrivesTheScrollbar) {
  Object* barObj = box("Bar", {300, 0}, {20, 400});
  Object* handle = box("Handle", {0, 0}, {20, 20}, barObj);
  Scrollbar* bar = barObj->addComponent<Scrollbar>();
  bar->handle = handle;
  bar->direction = ScrollbarDirection::BottomToTop;
  scroll->verticalScrollbar = bar;
  std::vector<float> seen;
  step();  // start(): the view binds its scrollbar
  scroll->onValueChanged.addListener([&](Vec2 p) { seen.push_back(p.y); });
  scroll->setVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(y(), 600);  // 0.25 from the bottom of an 800 range
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5);
  step();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(bar->value(), 0.25f, 1e-5);
  EXPECT_NEAR(bar->size(), 400.f / 1200.f, 1e-5);
  EXPECT_NEAR(handle->anchorMin().y, 0.25f * (1 - 1.f / 3), 1e-5);
  bar->setValue(1);  // the pager's way: write the scrollbar, the view follows
  EXPECT_FLOAT_EQ(y(), 0);
}

class LayoutTest : public UiTest {
 protected:
  Object* group(LayoutKind kind, Vec2 size) {
    Object* o = Object::create("Group", canvasObj);
    o->setRectSize(size);
    layout = o->addComponent<LayoutGroup>();
    layout->kind = kind;
    return o;
  }
  // Centres of the children's rectangles in the group's local space.
  static std::vector<Vec2> centres(Object* g) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < g->childCount(); ++i) {
      Object* c = g->child(i);
      const Rect r = c->localRect();
      out.push_back(g->worldToLocal(c->localToWorld({r.x + r.w / 2, r.y + r.h / 2})));
    }
    return out;
  }
  LayoutGroup* layout = nullptr;
};

void expectNear(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << "child " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << "child " << i;
  }
}

TEST_F(LayoutTest, LinesPlaceChildrenWithPaddingSpacingAndAlignment) {
  struct Case {
    LayoutKind kind;
    TextAnchor align;
    std::vector<Vec2> want;  // group 400 x 300, padding 10/20/30/40 (l/r/t/b), spacing 5, children 100 x 50
  };
  const Case cases[] = {
      {LayoutKind::Horizontal, TextAnchor::UpperLeft, {{-140, 95}, {-35, 95}}},
      {LayoutKind::Horizontal, TextAnchor::MiddleCenter, {{-57.5f, 5}, {47.5f, 5}}},
      {LayoutKind::Horizontal, TextAnchor::LowerRight, {{25, -85}, {130, -85}}},
      {LayoutKind::Vertical, TextAnchor::UpperLeft, {{-140, 95}, {-140, 40}}},
      {LayoutKind::Vertical, TextAnchor::LowerCenter, {{-5, -30}, {-5, -85}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.align));
    scene().clear();
    SetUp();
    Object* g = group(c.kind, {400, 300});
    layout->paddingLeft = 10, layout->paddingRight = 20, layout->paddingTop = 30, layout->paddingBottom = 40;
    layout->spacing = 5;
    layout->childAlignment = c.align;
    box("A", {0, 0}, {100, 50}, g);
    box("B", {0, 0}, {100, 50}, g);
    box("Hidden", {0, 0}, {100, 50}, g)->setActive(false);
    step();  // layout runs in PostLateUpdate
    std::vector<Vec2> got = centres(g);
    got.pop_back();  // the inactive child is left where it was
    expectNear(got, c.want);
  }
}

TEST_F(LayoutTest, GridFillsRowsAndFitContentSizesTheGroup) {
  Object* g = group(LayoutKind::Grid, {330, 100});
  g->setPivot({0.5f, 1});
  layout->cellSize = {100, 80};
  layout->gridSpacing = {10, 20};
  layout->fitContent = true;
  for (int i = 0; i < 5; ++i) box("C" + std::to_string(i), {0, 0}, {10, 10}, g);
  step();
  // 3 columns fit in 330; 2 rows: height 80 + 20 + 80; the top edge stays put (pivot at the top)
  EXPECT_FLOAT_EQ(g->rectSize().y, 180);
  expectNear(centres(g), {{-115, -40}, {-5, -40}, {105, -40}, {-115, -140}, {-5, -140}});
  EXPECT_EQ(g->child(0)->rectSize(), (Vec2{100, 80}));
}

TEST_F(LayoutTest, ControlledSizesShareTheAreaAndNestedFitsMeasureFirst) {
  Object* outer = group(LayoutKind::Vertical, {300, 600});
  LayoutGroup* outerLayout = layout;
  outerLayout->controlChildWidth = true;
  Object* inner = Object::create("Inner", outer);
  inner->setRectSize({50, 10});
  LayoutGroup* innerLayout = inner->addComponent<LayoutGroup>();
  innerLayout->kind = LayoutKind::Vertical;
  innerLayout->fitContent = true;
  box("I1", {0, 0}, {40, 100}, inner);
  box("I2", {0, 0}, {40, 100}, inner);
  box("After", {0, 0}, {40, 30}, outer);
  step();
  EXPECT_FLOAT_EQ(inner->rectSize().y, 200) << "fitted to its two children";
  EXPECT_FLOAT_EQ(inner->rectSize().x, 300) << "the outer group controls widths";
  expectNear(centres(outer), {{0, 200}, {0, 85}});  // Inner spans 300..100, After 100..70
}

}  // namespace
}  // namespace eng::test
