/*
 * Checks when a weak handle stops resolving: it reads null from the call to destroy, not from the
 * later sweep, and stays null once its slot serves a new object. Destroying an object also empties
 * the handles to its components. Slot reuse and handle counts are checked after a sweep, which
 * follows the destroy.
 */
#include <gtest/gtest.h>

#include "eng/core/handle.hpp"
#include "scene_fixture.hpp"

using eng::Object;
using eng::Weak;

namespace {

class HandleTest : public coretest::SceneTest {};

struct Marker : eng::Component {};

TEST_F(HandleTest, ReadsNullFromTheMomentOfDestroy) {
  Object* o = Object::create("a");
  Marker* m = o->addComponent<Marker>();
  Weak<Object> wo = o->weak();
  Weak<Marker> wm(m);
  ASSERT_EQ(wo.get(), o);
  ASSERT_EQ(wm.get(), m);
  Object::destroy(o);
  EXPECT_EQ(wo.get(), nullptr) << "handles must not hand out an object that is being destroyed";
  EXPECT_EQ(wm.get(), nullptr) << "components die with their object";
  EXPECT_FALSE(wo);
  eng::scene().sweep();
  EXPECT_EQ(wo.get(), nullptr);
}

TEST_F(HandleTest, NotFooledBySlotReuse) {
  Object* first = Object::create("first");
  Weak<Object> old = first->weak();
  uint32_t slot = old.id().index;
  Object::destroy(first);
  eng::scene().sweep();
  // The freed slot is the next one handed out.
  Object* second = Object::create("second");
  Weak<Object> fresh = second->weak();
  // Guards the test itself: unless second landed in the slot of first, the null from old would
  // prove nothing about reuse.
  ASSERT_EQ(fresh.id().index, slot);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(fresh.get(), second);
  EXPECT_FALSE(old == fresh);
}

TEST_F(HandleTest, EmptyAndConvertedHandles) {
  Weak<Object> none;
  EXPECT_EQ(none.get(), nullptr);
  Object* o = Object::create("a");
  Marker* m = o->addComponent<Marker>();
  Weak<eng::Component> base = Weak<Marker>(m);
  EXPECT_EQ(base.get(), static_cast<eng::Component*>(m));
  m->destroy();
  EXPECT_EQ(base.get(), nullptr);
  EXPECT_EQ(o->getComponent<Marker>(), nullptr) << "a destroyed component is no longer found";
}

TEST_F(HandleTest, SweptObjectsGiveTheirSlotsBack) {
  std::size_t before = eng::detail::liveHandleCount();
  Object* root = Object::create("root");
  for (int i = 0; i < 10; ++i) Object::create("c", root)->addComponent<Marker>();
  // 21 handles: one for root, ten for its children and ten for their markers.
  EXPECT_EQ(eng::detail::liveHandleCount(), before + 21);
  Object::destroy(root);
  eng::scene().sweep();
  EXPECT_EQ(eng::detail::liveHandleCount(), before);
}

}  // namespace
