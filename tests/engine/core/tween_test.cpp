// Tweens and sequences on the fixed clock: end values, timing at different frame rates,
// join/insert, kill, ownership.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/core/log.hpp"
#include "eng/core/tween.hpp"
#include "scene_fixture.hpp"

using eng::Ease;
using eng::Object;
using eng::Vec2;

namespace {

// Gives each test a fresh node to animate. Tests that need a clean scene for each loop pass clear
// it and create their own object instead, because node belongs to the scene being cleared.
class Tweens : public coretest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    node = Object::create("node");
  }
  // Steps until `done` is true; returns the scaled time that took (capped at 10 s).
  static double runUntil(const bool& done, float dt) {
    // `done` is taken by reference because a completion callback changes it during step(); a copy
    // would never be seen to turn true.
    double t = 0;
    for (int i = 0; i < 2000 && !done; ++i) {
      eng::scene().step(dt);
      t += dt;
    }
    return t;
  }
  Object* node = nullptr;
};

TEST_F(Tweens, EndValuesAreExact) {
  Object* parent = Object::create("parent");
  parent->setLocalPosition({13.7f, -2.1f});
  parent->setLocalScale({0.3f, 0.7f});
  node->setParent(parent);
  float value = 0;
  // The durations are not whole numbers of 1/60 s frames, so the last step of each tween runs past
  // its end. The final value must still be the target itself, even with curves that overshoot or
  // bounce on the way.
  eng::moveTo(node, {123.456f, -78.9f}, 0.37f).ease(Ease::OutBack);
  eng::scaleTo(node, {1.3f, 0.7f}, 0.29f).ease(Ease::InElastic);
  eng::rotateTo(node, 33.3f, 0.41f);
  eng::tweenValue(0.1f, 0.7f, 0.23f, [&](float v) { value = v; }).ease(Ease::InOutBounce);
  // 40 frames are about 0.67 s, longer than the slowest tween at 0.41 s.
  frames(40);
  EXPECT_NEAR(node->position().x, 123.456f, 1e-3f);  // world goes through the parent's matrix
  EXPECT_NEAR(node->position().y, -78.9f, 1e-3f);
  // Compared exactly, unlike the world position, because no matrix stands between the target and
  // the stored value.
  EXPECT_EQ(node->localScale(), (Vec2{1.3f, 0.7f}));
  EXPECT_EQ(node->localRotation(), 33.3f);
  EXPECT_EQ(value, 0.7f);
  EXPECT_EQ(eng::detail::activeTweenCount(), 0u);
}

TEST_F(Tweens, StartsNextFrameReadsStartAfterDelayAndEndsOnItsFrame) {
  node->setLocalPosition({0, 0});
  bool done = false;
  uint64_t doneAt = 0, start = frame();
  eng::localMoveX(node, 100, 0.5f).ease(Ease::Linear).delay(0.25f).onComplete([&] {
    done = true;
    doneAt = frame();
  });
  frames(10);
  node->setLocalPosition({50, 7});  // before the delay ends: the tween starts from here
  frames(6);                        // frame 16: 1/60 s past the 0.25 s delay
  // One frame into a 0.5 s move from 50 to 100: 50 + 50 * 0.0333 = 51.67. Had the start been read
  // at creation, x would be near 3.3.
  EXPECT_NEAR(node->localPosition().x, 50 + 50 * (1 / 60.f) / 0.5f, 1e-3f);
  EXPECT_EQ(node->localPosition().y, 7) << "one-axis moves leave the other axis alone";
  frames(40);
  EXPECT_TRUE(done);
  // 0.75 s * 60 = 45 frames.
  EXPECT_EQ(doneAt - start, 45u) << "0.25 + 0.5 s from the frame after creation";
  EXPECT_EQ(node->localPosition().x, 100);
}

TEST_F(Tweens, SequenceTakesTheSameTimeAtAnyFrameRate) {
  struct Case {
    const char* name;
    float dt;
  };
  for (Case c : {Case{"60 fps", 1 / 60.f}, Case{"30 fps", 1 / 30.f}, Case{"50 fps", 1 / 50.f}, Case{"uneven 47 fps", 1 / 47.f}}) {
    SCOPED_TRACE(c.name);
    // Removes the previous pass's object and anything still running on it, so each frame rate
    // starts alike.
    eng::scene().clear();
    Object* o = Object::create("o");
    bool done = false;
    std::vector<std::string> order;
    eng::Sequence s = eng::sequence(o);
    s.append(eng::localMoveY(o, 50, 0.3f).onComplete([&] { order.push_back("rise"); }))
        .appendInterval(0.15f)
        .appendCallback([&] { order.push_back("mid"); })
        .append(eng::scaleTo(o, 2.0f, 0.35f).onComplete([&] { order.push_back("grow"); }))
        .onComplete([&] {
          order.push_back("done");
          done = true;
        });
    // 0.3 + 0.15 + 0.35; callbacks take no time.
    EXPECT_FLOAT_EQ(s.duration(), 0.8f);
    double took = runUntil(done, c.dt);
    // Created between frames: finished in the frame that reaches 0.8 s, never a frame late
    // (without carrying surplus time over, each step boundary would cost up to a frame).
    EXPECT_GE(took, 0.8 - 1e-4);
    // At 47 fps the rise ends inside step 15, at 0.319 s, and the spare 0.019 s has to count
    // towards the interval. The whole then ends on step 38, at 0.809 s. The small tolerance
    // absorbs rounding yet still rejects one extra step at rates where 0.8 s is a whole number of
    // frames.
    EXPECT_LT(took, 0.8 + c.dt - 1e-4);
    EXPECT_EQ(order, (std::vector<std::string>{"rise", "mid", "grow", "done"}));
    EXPECT_EQ(o->localPosition().y, 50);
    EXPECT_EQ(o->localScale(), (Vec2{2, 2}));
  }
}

TEST_F(Tweens, JoinAndInsertRunInParallel) {
  float a = 0, b = 0, c = 0;
  // The inner lambda copies the pointer, since it runs long after this helper's parameters are
  // gone.
  auto tw = [](float* v, float to, float d) {
    return eng::tweenValue(0, to, d, [v](float x) { *v = x; }).ease(Ease::Linear);
  };
  eng::Sequence s = eng::sequence();
  // join() starts b together with a, at 0, and insert() places c at an absolute time. The spans
  // are a 0 to 0.5, b 0 to 0.25 and c 0.25 to 0.75, so the latest end sets the duration.
  s.append(tw(&a, 1, 0.5f)).join(tw(&b, 1, 0.25f)).insert(0.25f, tw(&c, 1, 0.5f));
  EXPECT_FLOAT_EQ(s.duration(), 0.75f);
  frames(15);  // 0.25 s in
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_EQ(b, 1.0f) << "joined with the first item, shorter";
  EXPECT_NEAR(c, 0.0f, 1e-4f) << "inserted at 0.25 s, just reached";
  frames(15);
  EXPECT_EQ(a, 1.0f);
  EXPECT_NEAR(c, 0.5f, 1e-4f);
  frames(15);
  EXPECT_EQ(c, 1.0f);
  EXPECT_FALSE(s.active());
}

TEST_F(Tweens, SequenceEaseRemapsItsTimeline) {
  float v = 0;
  eng::Sequence s = eng::sequence();
  s.append(eng::tweenValue(0, 1, 1.0f, [&](float x) { v = x; }).ease(Ease::Linear)).ease(Ease::InQuad);
  frames(30);
  // Half way through, InQuad maps 0.5 to 0.25, and the linear tween inside shows that remapped
  // time unchanged.
  EXPECT_NEAR(v, 0.25f, 1e-3f);
}

TEST_F(Tweens, PrependIntervalShiftsEverything) {
  std::vector<uint64_t> at;
  eng::Sequence s = eng::sequence();
  s.appendCallback([&] { at.push_back(frame()); }).appendInterval(0.1f).appendCallback([&] { at.push_back(frame()); });
  s.prependInterval(0.2f);
  EXPECT_FLOAT_EQ(s.duration(), 0.3f);
  frames(30);
  // The callbacks sat at 0 and 0.1 s; shifted by 0.2 s they fall at 0.2 and 0.3 s, frames 12 and
  // 18.
  EXPECT_EQ(at, (std::vector<uint64_t>{12, 18}));
}

TEST_F(Tweens, KillWithAndWithoutComplete) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "no complete");
    eng::scene().clear();
    Object* o = Object::create("o");
    int callbacks = 0;
    eng::Sequence s = eng::sequence(o);
    s.append(eng::localMoveX(o, 100, 1).onComplete([&] { ++callbacks; }))
        .append(eng::localMoveY(o, 100, 1))
        .appendCallback([&] { ++callbacks; })
        .onComplete([&] { ++callbacks; });
    frames(10);
    float xMid = o->localPosition().x;
    // Makes sure the kill lands in the middle of the first move; otherwise the two outcomes below
    // could not be told apart.
    ASSERT_GT(xMid, 0);
    ASSERT_LT(xMid, 100);
    s.kill(complete);
    EXPECT_FALSE(s.active());
    // Longer than the whole 2 s sequence, so one that survived the kill would show up as movement
    // or callbacks.
    frames(200);
    if (complete) {
      EXPECT_EQ(o->localPosition(), (Vec2{100, 100}));
      // Completing runs what had not been reached yet too: the first move's callback, the appended
      // one and the sequence's own. The second move also jumps to its end, although it never
      // started.
      EXPECT_EQ(callbacks, 3);
    } else {
      EXPECT_EQ(o->localPosition(), (Vec2{xMid, 0}));
      EXPECT_EQ(callbacks, 0);
    }
  }
}

TEST_F(Tweens, KilledByOwnerAndByDestroy) {
  Object* other = Object::create("other");
  eng::TweenHandle mine = eng::localMoveX(node, 100, 1);
  eng::TweenHandle mine2 = eng::scaleTo(node, 3.0f, 1);
  eng::TweenHandle theirs = eng::localMoveX(other, 100, 1);
  frames(5);
  // The count covers just this node's tweens, and passing true moves them to their end values,
  // hence x = 100 below.
  EXPECT_EQ(eng::killTweens(node, true), 2);
  EXPECT_EQ(node->localPosition().x, 100);
  EXPECT_FALSE(mine.active());
  EXPECT_FALSE(mine2.active());
  EXPECT_TRUE(theirs.active());
  Object::destroy(other);
  EXPECT_FALSE(theirs.active()) << "destroying the owner kills its tweens at once";
  // Steps on with the owner gone: a tween still running would write to a destroyed object.
  frames(5);
}

TEST_F(Tweens, LoopsRestartAndYoyo) {
  float v = -1;
  eng::tweenValue(0, 1, 0.5f, [&](float x) { v = x; }).ease(Ease::Linear).setLoops(2, eng::LoopType::Yoyo);
  frames(45);  // 0.75 s: half way back
  // The first loop takes 0.5 s, and 0.25 s of the second runs back from 1, reaching 0.5.
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  frames(20);
  EXPECT_EQ(v, 0.0f) << "an even number of yoyo loops ends at the start";
  eng::TweenHandle forever = eng::tweenValue(0, 1, 0.5f, [&](float x) { v = x; }).ease(Ease::Linear).setLoops(-1);
  frames(40);  // 0.6667 s -> second loop, 1/3 in
  // 0.6667 - 0.5 leaves 0.1667 s of a 0.5 s loop. A count of -1 repeats without end, so the handle
  // stays active.
  EXPECT_NEAR(v, 1 / 3.f, 1e-3f);
  EXPECT_TRUE(forever.active());
}

TEST_F(Tweens, TimeScaleAndUnscaled) {
  float scaled = 0, unscaled = 0;
  eng::clock().setTimeScale(0.5f);
  eng::tweenValue(0, 1, 1, [&](float x) { scaled = x; }).ease(Ease::Linear);
  eng::tweenValue(0, 1, 1, [&](float x) { unscaled = x; }).ease(Ease::Linear).unscaled();
  frames(30);
  // 30 frames are 0.5 s of real steps, halved by the time scale; the unscaled tween sees the full
  // 0.5 s.
  EXPECT_NEAR(scaled, 0.25f, 1e-3f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
}

TEST_F(Tweens, CallbacksMayStartAndKillTweens) {
  float v = 0;
  eng::TweenHandle second;
  eng::tweenValue(0, 1, 0.1f, [](float) {}).onComplete([&] {
    second = eng::tweenValue(0, 5, 0.1f, [&](float x) { v = x; });
  });
  eng::Sequence s = eng::sequence();
  // The sequence kills itself from its own callback at 0.05 s, before its tween begins. Were that
  // tween to run, it would still be writing -100 at frame 30 and spoil the final v. s is captured
  // by reference, so the callback reaches the live handle.
  s.appendInterval(0.05f).appendCallback([&] { s.kill(); }).append(eng::tweenValue(0, 1, 1, [&](float) { v = -100; }));
  frames(30);
  EXPECT_EQ(v, 5.0f);
  EXPECT_FALSE(s.active());
}

TEST_F(Tweens, RefusesToAddAPlayingTween) {
  // Created before the append so that it catches the message the refusal logs.
  eng::log::LogCapture logs;
  eng::TweenHandle t = eng::tweenValue(0, 1, 1, [](float) {});
  // Two frames get the tween going. In the other tests tweens join a sequence straight after
  // creation, before any step, and are accepted.
  frames(2);
  eng::Sequence s = eng::sequence();
  s.append(t);
  EXPECT_FLOAT_EQ(s.duration(), 0);
  EXPECT_EQ(logs.entries().size(), 1u);
  EXPECT_TRUE(t.active()) << "it keeps playing on its own";
}

}  // namespace

namespace {

class TweenDefaults : public coretest::SceneTest {};

TEST_F(TweenDefaults, TweensEaseOutQuadSequencesLinear) {
  float single = 0, inSequence = 0;
  eng::tweenValue(0, 1, 1, [&](float v) { single = v; });
  // Neither handle is kept: the sequence goes on playing after the temporary is gone.
  eng::sequence().append(eng::tweenValue(0, 1, 1, [&](float v) { inSequence = v; }).ease(Ease::Linear));
  frames(30);
  // 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_NEAR(single, 0.75f, 1e-3f) << "OutQuad at half time";
  EXPECT_NEAR(inSequence, 0.5f, 1e-3f) << "the sequence's own time runs linearly";
}

TEST_F(TweenDefaults, NestedSequencePlaysInsideItsSlot) {
  std::vector<uint64_t> at;
  eng::Sequence inner = eng::sequence();
  inner.appendInterval(0.1f).appendCallback([&] { at.push_back(frame()); }).appendInterval(0.1f);
  eng::Sequence outer = eng::sequence();
  outer.appendInterval(0.5f).append(inner).appendCallback([&] { at.push_back(frame()); });
  EXPECT_FLOAT_EQ(outer.duration(), 0.7f);
  frames(60);
  // The inner sequence lasts 0.2 s and starts at 0.5 s, so its callback comes at 0.6 s, frame 36.
  // The outer callback waits for the inner one's trailing interval and comes at 0.7 s, frame 42.
  EXPECT_EQ(at, (std::vector<uint64_t>{36, 42}));
  EXPECT_FALSE(inner.active());
}

}  // namespace
