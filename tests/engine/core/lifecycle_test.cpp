// Component hooks: order, activity of parents, components added or destroyed mid-frame.
#include <gtest/gtest.h>

#include <functional>

#include "scene_fixture.hpp"

using coretest::Probe;
using eng::Object;
using Journal = std::vector<std::string>;

namespace {

// The journal is a member so that it outlives TearDown: clearing the scene there can still make
// probes write their last hooks into it.
class Lifecycle : public coretest::SceneTest {
 protected:
  Journal journal;
  // Returns the entries so far and leaves the journal empty, so each check sees just the hooks
  // since the previous take.
  Journal take() { Journal j; j.swap(journal); return j; }
};

// Runs a function from inside its update(), once or every frame.
class Actor : public eng::Component {
 public:
  std::function<void(Actor&)> onUpdate;
  int updates = 0;
  void update(float) override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
};

TEST_F(Lifecycle, UnityOrderOverTwoFramesAndDestroy) {
  Object* o = Object::create("o");
  Probe* p = o->addComponent<Probe>(&journal, "p");
  EXPECT_EQ(take(), (Journal{"p:awake", "p:onEnable"})) << "awake and onEnable run at add";
  frames(1);
  EXPECT_EQ(take(), (Journal{"p:start", "p:update", "p:lateUpdate"}));
  frames(1);
  EXPECT_EQ(take(), (Journal{"p:update", "p:lateUpdate"}));
  Object::destroy(o);
  EXPECT_EQ(take(), (Journal{"p:onDisable"})) << "onDisable at destroy, onDestroy deferred";
  frames(1);
  EXPECT_EQ(take(), (Journal{"p:onDestroy"})) << "no update after destroy";
  (void)p;
}

TEST_F(Lifecycle, InactiveParentHoldsBackEnableAndStart) {
  Object* parent = Object::create("parent");
  parent->setActive(false);
  Object* child = Object::create("child", parent);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  child->addComponent<Probe>(&journal, "c");
  // Awake does not wait for the parent to become active; onEnable and start do.
  EXPECT_EQ(take(), (Journal{"c:awake"}));
  frames(2);
  EXPECT_TRUE(take().empty()) << "no start or update while the parent is inactive";
  parent->setActive(true);
  EXPECT_EQ(take(), (Journal{"c:onEnable"}));
  frames(1);
  EXPECT_EQ(take(), (Journal{"c:start", "c:update", "c:lateUpdate"}));
  parent->setActive(false);
  EXPECT_EQ(take(), (Journal{"c:onDisable"}));
  parent->setActive(true);
  frames(1);
  EXPECT_EQ(take(), (Journal{"c:onEnable", "c:update", "c:lateUpdate"})) << "start runs only once";
}

TEST_F(Lifecycle, DisabledComponentGetsStartOnlyWhenEnabled) {
  Object* o = Object::create("o");
  Probe* p = o->addComponent<Probe>(&journal, "p");
  // Disabled before the first frame, so start is still owed. It must survive the disabled frames
  // and run after the next onEnable.
  p->setEnabled(false);
  frames(2);
  EXPECT_EQ(take(), (Journal{"p:awake", "p:onEnable", "p:onDisable"}));
  p->setEnabled(true);
  frames(1);
  EXPECT_EQ(take(), (Journal{"p:onEnable", "p:start", "p:update", "p:lateUpdate"}));
}

TEST_F(Lifecycle, AddedDuringUpdateStartsNextFrameExactlyOnce) {
  Object* o = Object::create("o");
  Probe* added = nullptr;
  Actor* a = o->addComponent<Actor>();
  a->onUpdate = [&](Actor& self) {
    // Adds the probe in the first update only; later frames must not add another.
    if (!added) added = self.object()->addComponent<Probe>(&journal, "new");
  };
  frames(1);
  EXPECT_EQ(take(), (Journal{"new:awake", "new:onEnable"})) << "no update or lateUpdate in the frame it was added";
  frames(1);
  EXPECT_EQ(take(), (Journal{"new:start", "new:update", "new:lateUpdate"}));
  frames(3);
  // One update in the frame after the add, then three more: 4. The frame of the add itself
  // contributes none.
  EXPECT_EQ(added->updates, 4);
  EXPECT_EQ(added->lateUpdates, 4);
}

// The first updater destroys a victim in the second frame, while the update walk is under way. The
// sibling has one update by then: it reaches 2 if it survives, and stays at 1 if it or the parent
// is destroyed before its turn.
TEST_F(Lifecycle, DestroyDuringUpdateSkipsTheDestroyed) {
  struct Case {
    const char* name;
    int victim;         // destroyed by the first updater: 0 itself, 1 its later sibling, 2 their parent
    int siblingUpdates; // updates the later sibling has after the second frame
  };
  for (Case c : {Case{"self", 0, 2}, Case{"later sibling", 1, 1}, Case{"parent", 2, 1}}) {
    SCOPED_TRACE(c.name);
    // The cases share one test and so one SetUp; the objects of the previous case have to go, or
    // rootCount would include them.
    eng::scene().clear();
    Object* parent = Object::create("parent");
    Object* first = Object::create("first", parent);
    Object* second = Object::create("second", parent);
    Actor* a = first->addComponent<Actor>();
    int siblingUpdates = 0;
    second->addComponent<Actor>()->onUpdate = [&](Actor&) { ++siblingUpdates; };
    eng::Weak<Object> victims[] = {first->weak(), second->weak(), parent->weak()};
    frames(1);
    bool fired = false;
    a->onUpdate = [&](Actor&) {
      // In the later sibling case this updater survives into the third frame, when the victim's
      // handle already reads null. The flag keeps it from destroying again.
      if (!fired) Object::destroy(victims[c.victim].get());
      fired = true;
    };
    frames(1);  // the sanitizer build catches any use of freed memory here
    EXPECT_EQ(siblingUpdates, c.siblingUpdates);
    EXPECT_FALSE(victims[c.victim]);
    // The sweep has run by the end of the step. The parent is the only root, so the count drops to
    // 0 only when it is the victim.
    EXPECT_EQ(eng::scene().rootCount(), c.victim == 2 ? 0u : 1u);
    frames(1);
    EXPECT_EQ(siblingUpdates, c.siblingUpdates + (c.victim == 0 ? 1 : 0));
  }
}

TEST_F(Lifecycle, ChildrenStayCountedUntilTheSweep) {
  Object* parent = Object::create("parent");
  for (int i = 0; i < 4; ++i) Object::create("c" + std::to_string(i), parent);
  // Reads childCount afresh on each pass. If destroy removed children at once, i = 0 would take
  // c0, i = 1 would take c2 from the shifted list, and the loop would stop with c1 and c3 left.
  for (std::size_t i = 0; i < parent->childCount(); ++i) Object::destroy(parent->child(i));
  EXPECT_EQ(parent->childCount(), 4u) << "destroy loops over children must see every child";
  // Lookup by name skips a destroyed child although it is still counted.
  EXPECT_EQ(parent->find("c2"), nullptr);
  frames(1);
  EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(Lifecycle, OnDestroyRunsOnceForComponentAndObjectDestroyedTogether) {
  Object* parent = Object::create("parent");
  Object* child = Object::create("child", parent);
  Probe* p = child->addComponent<Probe>(&journal, "p");
  // Drops the awake and onEnable entries so that only the teardown is compared.
  take();
  // Three overlapping destroys, from the component up to its grandparent object, must still give
  // one onDisable and one onDestroy.
  p->destroy();
  Object::destroy(child);
  Object::destroy(parent);
  frames(1);
  EXPECT_EQ(take(), (Journal{"p:onDisable", "p:onDestroy"}));
  EXPECT_EQ(eng::scene().rootCount(), 0u);
}

TEST_F(Lifecycle, UpdateOrderIsEnableOrderAndListDoesNotGrow) {
  Journal order;
  struct Named : eng::Component {
    Journal* out; std::string tag;
    Named(Journal* o, std::string t) : out(o), tag(std::move(t)) {}
    void update(float) override { out->push_back(tag); }
  };
  Object* o = Object::create("o");
  Named* a = o->addComponent<Named>(&order, "a");
  o->addComponent<Named>(&order, "b");
  o->addComponent<Named>(&order, "c");
  frames(1);
  EXPECT_EQ(order, (Journal{"a", "b", "c"}));
  for (int i = 0; i < 20; ++i) {  // re-enabling moves a to the back; holes are compacted
    a->setEnabled(false);
    a->setEnabled(true);
    frames(1);
  }
  // Twenty rounds of leaving and rejoining could leave twenty holes behind; the list must hold
  // just the three live components.
  EXPECT_EQ(eng::scene().updateListSize(), 3u);
  order.clear();
  frames(1);
  EXPECT_EQ(order, (Journal{"b", "c", "a"}));
}

}  // namespace
