// World/local transforms and interface rectangles (anchors, pivot, stretch).
#include <gtest/gtest.h>

#include "scene_fixture.hpp"

using eng::Object;
using eng::Vec2;

namespace {

class Transform : public coretest::SceneTest {};

// Uses EXPECT rather than ASSERT, so a wrong x does not hide a wrong y. Failures are reported at
// these lines, which is why the looping tests add SCOPED_TRACE to name the case.
void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol) << "expected: (" << want.x << ", " << want.y << "), got: (" << got.x << ", " << got.y << ")";
  EXPECT_NEAR(got.y, want.y, tol) << "expected: (" << want.x << ", " << want.y << "), got: (" << got.x << ", " << got.y << ")";
}

TEST_F(Transform, WorldOfRotatedScaledChain) {
  Object* a = Object::create("a");
  a->setLocalPosition({100, 50});
  a->setLocalRotation(90);  // x axis now points up
  a->setLocalScale({2, 2});
  Object* b = Object::create("b", a);
  b->setLocalPosition({10, 0});
  // Scale, then rotate, then translate: (10, 0) doubles to (20, 0), turns to (0, 20), and adding
  // (100, 50) gives (100, 70).
  expectNear(b->position(), {100, 70});
  EXPECT_FLOAT_EQ(b->rotation(), 90);
  expectNear(b->worldScale(), {2, 2});
  expectNear(b->worldToLocal(b->localToWorld({3, -4})), {3, -4});

  b->setPosition({80, 50});  // world -> local through the rotated, scaled parent
  // The inverse order: (80, 50) is (-20, 0) from the parent, turning back by 90 degrees gives (0,
  // 20), and halving gives (0, 10).
  expectNear(b->localPosition(), {0, 10});
  expectNear(b->position(), {80, 50});

  a->setLocalPosition({0, 0});  // moving the parent moves the cached child
  // The local (0, 10) is kept: doubled to (0, 20), then turned to (-20, 0).
  expectNear(b->position(), {-20, 0});
}

TEST_F(Transform, ReparentKeepsWorldOrLocal) {
  Object* p = Object::create("p");
  p->setLocalPosition({200, 0});
  p->setLocalRotation(45);
  p->setLocalScale({0.5f, 0.5f});
  // A fresh object per pass, since the first pass rewrites its local values. Keeping the world
  // pose under this parent takes a local scale of 2 and a local rotation of -15 degrees; the other
  // pass leaves the local values alone and lets the world pose change.
  for (bool stays : {true, false}) {
    SCOPED_TRACE(stays ? "worldPositionStays" : "keep local");
    Object* o = Object::create("o");
    o->setLocalPosition({10, 20});
    o->setLocalRotation(30);
    o->setParent(p, stays);
    if (stays) {
      expectNear(o->position(), {10, 20});
      EXPECT_NEAR(o->rotation(), 30, 1e-3f);
      expectNear(o->worldScale(), {1, 1});
    } else {
      expectNear(o->localPosition(), {10, 20});
      EXPECT_NEAR(o->localRotation(), 30, 1e-3f);
    }
    o->setParent(nullptr, true);
    EXPECT_EQ(o->parent(), nullptr);
  }
}

TEST_F(Transform, RefusesCycles) {
  Object* a = Object::create("a");
  Object* b = Object::create("b", a);
  // Both an object under itself and a parent under its own child must leave the tree as it was; a
  // cycle would leave walks up the parents without an end.
  b->setParent(b);
  a->setParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(Transform, SiblingOrderAndPaths) {
  Object* root = Object::create("Root");
  Object* x = Object::create("x", root);
  Object* y = Object::create("y", root);
  Object* z = Object::create("z", root);
  // The order goes from x, y, z to z, x, y here, and to z, y, x once x is moved last.
  z->setAsFirstSibling();
  EXPECT_EQ(root->child(0), z);
  EXPECT_EQ(root->child(1), x);
  x->setAsLastSibling();
  EXPECT_EQ(root->child(2), x);
  EXPECT_EQ(y->siblingIndex(), 1);
  // An index past the end is clamped to the last place, here 2 of three children.
  y->setSiblingIndex(99);
  EXPECT_EQ(y->siblingIndex(), 2);
  Object* deep = Object::create("boom", Object::create("game_buff_boom", Object::create("Nearby", y)));
  // find() takes a path that starts below the object it is called on, while path() includes the
  // root's own name. findDeep() needs just the name, however many levels down.
  EXPECT_EQ(root->find("y/Nearby/game_buff_boom/boom"), deep);
  EXPECT_EQ(root->find("y/Nearby/missing"), nullptr);
  EXPECT_EQ(root->findDeep("boom"), deep);
  EXPECT_EQ(Object::findAnywhere("game_buff_boom"), deep->parent());
  EXPECT_EQ(Object::findRoot("Root"), root);
  EXPECT_EQ(deep->path(), "Root/y/Nearby/game_buff_boom/boom");
}

// Canvas 1024 x 1820 centred; children at various anchors.
TEST_F(Transform, AnchorsPlaceAndStretch) {
  Object* canvas = Object::create("Canvas");
  canvas->setSizeDelta({1024, 1820});
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Vec2 size, local;
  };
  // Size is the anchor span times the parent's size plus sizeDelta, so the margins case gives 1024
  // - 40 by 1820 - 100. Local position is the anchor reference point plus the anchored offset. The
  // canvas is centred on its pivot, so its top-left corner is (-512, 910). Between separate
  // anchors the pivot picks the reference point: the top bar's 0.5 lands at x = 0.
  const Case cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80}, {10, 20}, {200, 80}, {10, 20}},
      {"top-left point", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -30}, {100, 50}, {-512 + 20, 910 - 30}},
      {"bottom-right point", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {0, 0}, {100, 50}, {512, -910}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1024, 1820}, {0, 0}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}, {984, 1720}, {0, 0}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {1024, 120}, {0, 910}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = Object::create(c.name, canvas);
    o->setAnchors(c.anchorMin, c.anchorMax);
    o->setPivot(c.pivot);
    o->setSizeDelta(c.sizeDelta);
    o->setAnchoredPosition(c.anchored);
    expectNear(o->rectSize(), c.size);
    expectNear(o->localPosition(), c.local);
    o->setLocalPosition(c.local + Vec2{5, 5});  // the two positions stay in step
    expectNear(o->anchoredPosition(), c.anchored + Vec2{5, 5});
  }
}

TEST_F(Transform, ParentResizeMovesAnchoredChildren) {
  Object* panel = Object::create("Panel");
  panel->setSizeDelta({400, 300});
  Object* corner = Object::create("corner", panel);
  corner->setAnchors({1, 1}, {1, 1});
  corner->setAnchoredPosition({-10, -10});
  Object* fill = Object::create("fill", panel);
  fill->setAnchors({0, 0}, {1, 1});
  Object* inner = Object::create("inner", fill);
  inner->setAnchors({0, 0}, {1, 0});
  inner->setSizeDelta({0, 20});
  // The panel's top-right corner is (200, 150) from its centre, less 10 on each axis.
  expectNear(corner->localPosition(), {190, 140});
  panel->setSizeDelta({600, 500});
  expectNear(corner->localPosition(), {290, 240});
  expectNear(corner->anchoredPosition(), {-10, -10});
  expectNear(fill->rectSize(), {600, 500});
  expectNear(inner->rectSize(), {600, 20});  // stretch passes down the tree
  // The bottom edge of a centred rectangle 500 high is at y = -250.
  expectNear(inner->localPosition(), {0, -250});
  panel->setPivot({0, 0});  // the children's reference points hang on the parent's pivot
  // With the pivot at the bottom-left the panel spans 0 to 600 by 0 to 500, so the corner is (600,
  // 500) less 10.
  expectNear(corner->localPosition(), {590, 490});
}

TEST_F(Transform, WorldCornersAndHitTest) {
  Object* canvas = Object::create("Canvas");
  canvas->setSizeDelta({1024, 1820});
  Object* b = Object::create("Button", canvas);
  b->setSizeDelta({200, 100});
  b->setAnchoredPosition({100, 0});
  b->setLocalRotation(90);
  Vec2 c[4];
  b->worldCorners(c);
  // The corner offset (-100, -50) turns by 90 degrees to (50, -100), then moves by (100, 0). Index
  // 2 is the opposite corner, top-right.
  expectNear(c[0], {150, -100});  // bottom-left of the rotated rectangle
  expectNear(c[2], {50, 100});
  // Turned back into the button's own axes, this point is (90, 0) from the centre, within the half
  // size of 100 by 50. The next one is (0, -90), beyond the half height.
  EXPECT_TRUE(b->containsWorldPoint({100, 90}));
  EXPECT_FALSE(b->containsWorldPoint({190, 0})) << "inside the unrotated box, outside the rotated one";
}

}  // namespace
