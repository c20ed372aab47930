/*
 * Checks one-shot and per-frame callbacks on a clock stepped frame by frame. Each test schedules
 * callbacks that record calls, frame numbers or deltas, steps the scene with frames(), then
 * compares the record. Expected frames rest on 1/60 s steps, so 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include "eng/core/timer.hpp"
#include "scene_fixture.hpp"

using eng::Object;

namespace {

class Timers : public coretest::SceneTest {};

TEST_F(Timers, OneShotFiresOnItsFrameInOrder) {
  std::vector<std::pair<int, uint64_t>> fired;
  frames(1);
  uint64_t start = frame();
  eng::after(0.5f, [&] { fired.push_back({1, frame()}); });
  eng::after(0.5f, [&] { fired.push_back({2, frame()}); });
  eng::after(0.1f, [&] { fired.push_back({3, frame()}); });
  // Left alone it would fire at start + 12, inside the 40 frames stepped, so its absence from the
  // list proves the cancel.
  eng::Subscription s = eng::after(0.2f, [&] { fired.push_back({4, frame()}); });
  EXPECT_TRUE(s.active());
  s.cancel();
  EXPECT_FALSE(s.active());
  frames(40);
  using P = std::pair<int, uint64_t>;
  EXPECT_EQ(fired, (std::vector<P>{{3, start + 6}, {1, start + 30}, {2, start + 30}}));
}

TEST_F(Timers, DroppedWithTheirOwner) {
  Object* owner = Object::create("owner");
  int calls = 0;
  eng::Subscription once = eng::after(0.1f, [&] { ++calls; }, owner);
  eng::Subscription each = eng::everyFrame([&](float) { ++calls; }, owner);
  frames(2);
  // The one-shot is due on frame 6, so both calls come from the per-frame callback.
  EXPECT_EQ(calls, 2);
  Object::destroy(owner);
  EXPECT_FALSE(once.active());
  EXPECT_FALSE(each.active());
  frames(10);
  EXPECT_EQ(calls, 2);
}

TEST_F(Timers, EveryFrameGetsDeltaAndMayCancelItself) {
  std::vector<float> dts;
  // Declared before the assignment so the lambda can capture it by reference and cancel itself.
  eng::Subscription sub;
  sub = eng::everyFrame([&](float dt) {
    dts.push_back(dt);
    if (dts.size() == 3) sub.cancel();
  });
  eng::clock().setTimeScale(2);
  frames(6);
  ASSERT_EQ(dts.size(), 3u);
  EXPECT_FLOAT_EQ(dts[0], 2 / 60.f);
}

TEST_F(Timers, AddedDuringTheWalkWaitForTheNextFrame) {
  std::vector<uint64_t> fired;
  eng::after(0, [&] {
    fired.push_back(frame());
    eng::after(0, [&] { fired.push_back(frame()); });
  });
  frames(3);
  EXPECT_EQ(fired, (std::vector<uint64_t>{1, 2}));
}

TEST_F(Timers, UnscaledIgnoresTimeScale) {
  uint64_t at = 0;
  eng::clock().setTimeScale(0);
  eng::after(0.25f, [&] { at = frame(); }, nullptr, eng::TimeMode::Unscaled);
  frames(20);
  // 0.25 s * 60 = frame 15, although scaled time stands still.
  EXPECT_EQ(at, 15u);
}

}  // namespace
