// The order of one Scene::step, and the scene-level helpers around it.
#include <gtest/gtest.h>

#include "eng/core/routine.hpp"
#include "eng/core/timer.hpp"
#include "eng/core/tween.hpp"
#include "scene_fixture.hpp"

using eng::Object;
using Journal = std::vector<std::string>;

namespace {

class FrameOrder : public coretest::SceneTest {
 protected:
  Journal j;  // outlives TearDown's clear(), which still runs onDestroy hooks
};

// Writes each life-cycle call into the shared journal. The pointer has no default, so a test must
// set j before the scene runs any of these hooks.
struct Stage : eng::Component {
  Journal* j;
  void start() override { j->push_back("start"); }
  void update(float) override { j->push_back("update"); }
  void lateUpdate(float) override { j->push_back("lateUpdate"); }
  void onDestroy() override { j->push_back("onDestroy"); }
};

TEST_F(FrameOrder, OneStepRunsThePhasesInOrder) {
  Object* o = Object::create("o");
  Stage* s = o->addComponent<Stage>();
  s->j = &j;
  int pre = eng::scene().addHook(eng::ScenePhase::PreUpdate, [&](float) { j.push_back("preHook"); });
  int post = eng::scene().addHook(eng::ScenePhase::PostLateUpdate, [&](float) { j.push_back("postHook"); });
  // A delay of 0 does not run the callback on the spot: it waits for the timer phase of the next
  // step.
  eng::after(0, [&] { j.push_back("timer"); });
  eng::everyFrame([&](float) { j.push_back("everyFrame"); });
  // The journal is passed as a parameter because a coroutine keeps its parameters in its own
  // frame, while lambda captures would stay in the temporary lambda and die with this statement.
  s->startRoutine([](Journal* j) -> eng::Routine {
    co_await eng::nextFrame();
    j->push_back("routine");
    co_await eng::endOfFrame();
    j->push_back("endOfFrame");
  }(&j));
  // The tween lasts 1 s, so it is still running in the second frame checked below.
  eng::tweenValue(0, 1, 1, [&](float) { j.push_back("tween"); });
  Object* doomed = Object::create("doomed");
  Stage* d = doomed->addComponent<Stage>();
  d->j = &j;
  // Disabled, this component adds no start or update of its own. Its one entry is onDestroy, which
  // shows that destroy() only marks the object and the end of the step destroys it.
  d->setEnabled(false);
  Object::destroy(doomed);
  frames(1);
  EXPECT_EQ(j, (Journal{"preHook", "start", "update", "timer", "everyFrame", "routine", "tween", "lateUpdate",
                        "postHook", "endOfFrame", "onDestroy"}));
  eng::scene().removeHook(pre);
  eng::scene().removeHook(post);
  // In the second frame the hooks have been removed, and start, the timer and the routine have had
  // their single run, so just the repeating work is left.
  j.clear();
  frames(1);
  EXPECT_EQ(j, (Journal{"update", "everyFrame", "tween", "lateUpdate"}));
}

TEST_F(FrameOrder, ClearNonPersistentKeepsMarkedRoots) {
  Object* manager = Object::create("TileManager");
  manager->markPersistent();
  Object* screen = Object::create("Lobby");
  Object::create("child", screen);
  eng::scene().clearNonPersistent();
  EXPECT_EQ(Object::findRoot("Lobby"), nullptr) << "destroyed objects are no longer found";
  // Destruction waits for the end of a step, so one frame has to pass before the roots are
  // counted.
  frames(1);
  ASSERT_EQ(eng::scene().rootCount(), 1u);
  EXPECT_EQ(eng::scene().root(0), manager);
  EXPECT_EQ(Object::findRoot("TileManager"), manager);
}

TEST_F(FrameOrder, ClockCountsFramesAndScaledTime) {
  eng::clock().setTimeScale(0.5f);
  // Sixty frames of 1/60 s make 1 s of unscaled time; at scale 0.5 the scaled clock reaches 0.5 s
  // and each delta is halved.
  frames(60);
  EXPECT_EQ(eng::clock().frameCount(), 60u);
  EXPECT_NEAR(eng::clock().time(), 0.5, 1e-5);
  EXPECT_NEAR(eng::clock().unscaledTime(), 1.0, 1e-5);
  EXPECT_FLOAT_EQ(eng::clock().deltaTime(), 0.5f / 60);
  // A negative scale is clamped to 0, so scaled time can stop but not run backwards.
  eng::clock().setTimeScale(-1);
  EXPECT_EQ(eng::clock().timeScale(), 0);
}

}  // namespace
