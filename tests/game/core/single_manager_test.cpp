/*
 * Tests the lifetime rules of three singleton bases. SingleManager keeps a component on a
 * persistent object named after the class, SingleTon is a plain object, and MonoSingleton is a
 * component found on Root. Each is reached on demand, and removed ones are built anew.
 */
#include "game/core/single_manager.hpp"

#include <gtest/gtest.h>

#include "game/core/singleton.hpp"
#include "game/support/scene_fixture.hpp"

// At namespace scope: a manager's root object is named after its class.
class ProbeManager : public SingleManager<ProbeManager> {
 public:
  // Static, so the count survives the instance; tests reset it before they measure.
  static inline int removed = 0;
  bool initialised = false;
  bool awoken = false;
  void Init() override { initialised = true; }
  void OnRemove() override { ++removed; }

 protected:
  void awake() override { awoken = true; }
};

class ProbeSingleTon : public SingleTon<ProbeSingleTon> {
 public:
  static inline int removed = 0;
  int value = 0;
  void OnRemove() override { ++removed; }
};

class ProbeMono : public MonoSingleton<ProbeMono> {};

namespace {

using ManagerBases = SceneTest;

TEST_F(ManagerBases, InstanceIsOneComponentOnAPersistentObjectNamedAfterTheClass) {
  ProbeManager& a = ProbeManager::instance();
  ProbeManager& b = ProbeManager::instance();
  EXPECT_EQ(&a, &b);
  ASSERT_NE(a.object(), nullptr);
  EXPECT_EQ(a.object()->name(), "ProbeManager");
  EXPECT_TRUE(a.object()->persistent());
  EXPECT_TRUE(a.awoken) << "creation runs the component's creation hook";
  EXPECT_FALSE(a.initialised) << "Init runs only from the start-up sequence";
}

TEST_F(ManagerBases, AnExistingObjectOfThatNameReceivesTheComponent) {
  // Must exist before the first instance() call, which looks for an object of this name before
  // creating one.
  eng::Object* existing = eng::Object::create("ProbeManager");
  EXPECT_EQ(ProbeManager::instance().object(), existing);
}

TEST_F(ManagerBases, DestroyedManagerIsRecreatedUninitialised) {
  ProbeManager& first = ProbeManager::instance();
  first.Init();
  eng::Object* root = first.object();
  first.destroy();
  ProbeManager& second = ProbeManager::instance();
  // Only the component is replaced: Init has to be run again, while the root object is reused.
  EXPECT_NE(&second, &first);
  EXPECT_FALSE(second.initialised);
  EXPECT_EQ(second.object(), root) << "the root object stays";
}

TEST_F(ManagerBases, RemoveOnAnUnregisteredComponentLeavesTheInstance) {
  ProbeManager& registered = ProbeManager::instance();
  // A second component of the same class does not take over the registration.
  ProbeManager* stray = registered.object()->addComponent<ProbeManager>();
  ProbeManager::removed = 0;
  // Still runs OnRemove and destroys the stray, but must not clear the registered instance.
  stray->Remove();
  EXPECT_EQ(ProbeManager::removed, 1);
  EXPECT_TRUE(stray->isDestroyed());
  EXPECT_EQ(&ProbeManager::instance(), &registered);
  registered.Remove();
  EXPECT_EQ(ProbeManager::removed, 2);
  EXPECT_FALSE(ProbeManager::HasInstance());
}

TEST(SingleTonBase, RemoveThenAccessYieldsAFreshObject) {
  ProbeSingleTon::instance().value = 5;
  ProbeSingleTon::removed = 0;
  ProbeSingleTon::instance().Remove();
  EXPECT_EQ(ProbeSingleTon::removed, 1);
  EXPECT_FALSE(ProbeSingleTon::HasInstance());
  // The 5 set above is gone, so this is a newly built object with its default value.
  EXPECT_EQ(ProbeSingleTon::instance().value, 0);
}

TEST_F(ManagerBases, MonoSingletonReusesTheComponentOnRoot) {
  eng::Object* root = eng::Object::create("Root");
  ProbeMono* onRoot = root->addComponent<ProbeMono>();
  // The lookup finds the component already on Root and adds no second one.
  EXPECT_EQ(&ProbeMono::Instance(), onRoot);
  EXPECT_FALSE(root->persistent()) << "a Root found by lookup is not marked";
}

}  // namespace
