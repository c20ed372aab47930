/*
 * Tests a delayed single call that is tied to an owner component and driven by the fixed clock. It
 * runs once, unless Stop is called or the owner is destroyed first.
 */
#include "game/core/schedule_once.hpp"

#include <gtest/gtest.h>

#include "game/support/scene_fixture.hpp"

namespace {

struct Host : eng::Component {};

struct ScheduleFixture : SceneTest {
  void SetUp() override {
    SceneTest::SetUp();
    host = eng::Object::create("Host")->addComponent<Host>();
  }
  Host* host = nullptr;
  int calls = 0;
};

TEST_F(ScheduleFixture, CallsOnceAfterTheDelayOnTheFixedClock) {
  ScheduleOnce s = ScheduleOnce::Start(host, [&] { ++calls; }, 0.5f);
  EXPECT_TRUE(s.IsDoing());
  Step(29);
  EXPECT_EQ(calls, 0);
  Step(1);  // frame 30 at 1/60 s
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.IsDoing());
  Step(60);
  EXPECT_EQ(calls, 1);
  s.Stop();  // after the call: nothing
}

TEST_F(ScheduleFixture, StopCancelsThePendingCall) {
  ScheduleOnce s = ScheduleOnce::Start(host, [&] { ++calls; }, 0.2f);
  Step(3);
  s.Stop();
  EXPECT_FALSE(s.IsDoing());
  Step(30);
  EXPECT_EQ(calls, 0);
}

TEST_F(ScheduleFixture, DestroyedOwnerNeverCalls) {
  ScheduleOnce s = ScheduleOnce::Start(host, [&] { ++calls; }, 0.1f);
  eng::Object::destroy(host->object());
  Step(20);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(s.IsDoing());
}

TEST_F(ScheduleFixture, DroppingTheHandleDoesNotCancel) {
  ScheduleOnce::Start(host, [&] { ++calls; }, 0.1f);
  // Due on the next frame, while 0.1 s takes 6 frames at 1/60 s. Adding 10 and not 1 tells the two
  // apart: 10 after one step, 11 after seven.
  ScheduleOnce::StartFrame(host, [&] { calls += 10; });
  Step(1);
  EXPECT_EQ(calls, 10);
  Step(6);
  EXPECT_EQ(calls, 11);
}

}  // namespace
