// Routines on the fixed 1/60 s clock: which frame each wait resumes in, nesting, and
// routines ending with their owner.
#include <gtest/gtest.h>

#include <memory>

#include "eng/core/log.hpp"
#include "eng/core/routine.hpp"
#include "scene_fixture.hpp"

using eng::Object;
using eng::Routine;

namespace {

class Routines : public coretest::SceneTest {
 protected:
  void SetUp() override {
    // The base SetUp clears the scene, so it has to run before host is created.
    SceneTest::SetUp();
    host = Object::create("host");
    owner = host->addComponent<eng::Component>();
  }
  Object* host = nullptr;
  eng::Component* owner = nullptr;
  // Members, not locals: routines still alive at TearDown write to them when they end.
  bool destroyed = false;
  int steps = 0;
};

// The waits are taken by value: the coroutine frame keeps its own copy, while a reference could
// dangle after the first suspension. The vector behind out must outlive the routine.
Routine recordFrames(std::vector<uint64_t>* out, std::vector<float> waits) {
  for (float w : waits) {
    co_await eng::waitSeconds(w);
    out->push_back(eng::clock().frameCount());
  }
}

TEST_F(Routines, TimeWaitsLandOnExactFrames) {
  struct Case {
    const char* name;
    float dt;
    std::vector<float> waits;
    std::vector<uint64_t> frames;  // frames after the start frame
  };
  const Case cases[] = {
      {"half second at 60", 1 / 60.f, {0.5f}, {30}},
      {"two quarters at 60", 1 / 60.f, {0.25f, 0.25f}, {15, 30}},
      // 0.25 s is 12.5 frames at 50 fps: the surplus of the first wait shortens the second.
      {"two quarters at 50", 1 / 50.f, {0.25f, 0.25f}, {13, 25}},
      {"zero waits one frame", 1 / 60.f, {0, 0}, {1, 2}},
      {"one second at 30", 1 / 30.f, {1.0f}, {30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint64_t> got;
    frames(1, c.dt);
    // The routine starts between two steps, so its waits are counted from the last finished frame.
    // The extra step before it lets the clock run once at this case's dt.
    uint64_t start = frame();
    owner->startRoutine(recordFrames(&got, c.waits));
    // 40 frames leave room beyond the longest expected wait of 30, so a late resume shows up as a
    // wrong frame number.
    frames(40, c.dt);
    ASSERT_EQ(got.size(), c.frames.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i] - start, c.frames[i]) << "wait " << i;
  }
}

TEST_F(Routines, ScaledAndRealtimeWaits) {
  std::vector<uint64_t> scaled, real;
  eng::clock().setTimeScale(0.5f);
  owner->startRoutine(recordFrames(&scaled, {0.5f}));
  // The lambda takes its pointer as a parameter instead of capturing it. Parameters are copied
  // into the coroutine frame, but captures stay in the closure, a temporary that is gone once this
  // statement ends.
  owner->startRoutine([](std::vector<uint64_t>* out) -> Routine {
    co_await eng::waitSecondsRealtime(0.5f);
    out->push_back(eng::clock().frameCount());
  }(&real));
  frames(70);
  ASSERT_EQ(scaled.size(), 1u);
  ASSERT_EQ(real.size(), 1u);
  // At half speed 0.5 s of game time takes 1 s of real time, 60 frames; the realtime wait ignores
  // the scale and ends after 30.
  EXPECT_EQ(scaled[0], 60u);
  EXPECT_EQ(real[0], 30u);
}

// Fixes the phases within a frame: nextFrame resumes before lateUpdate and endOfFrame after it. An
// endOfFrame awaited in frame 1 before that phase still resumes in frame 1; one awaited during the
// phase waits for frame 2.
TEST_F(Routines, FrameWaitsAndPhases) {
  std::vector<std::string> log;
  struct Late : eng::Component {
    std::vector<std::string>* log;
    void lateUpdate(float) override { log->push_back("late" + std::to_string(eng::clock().frameCount())); }
  };
  host->addComponent<Late>()->log = &log;
  owner->startRoutine([](std::vector<std::string>* log) -> Routine {
    log->push_back("begin" + std::to_string(eng::clock().frameCount()));
    co_await eng::nextFrame();
    log->push_back("next" + std::to_string(eng::clock().frameCount()));
    co_await eng::endOfFrame();
    log->push_back("end" + std::to_string(eng::clock().frameCount()));
    co_await eng::endOfFrame();
    log->push_back("end" + std::to_string(eng::clock().frameCount()));
  }(&log));
  frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"begin0", "next1", "late1", "end1", "late2", "end2", "late3"}));
}

TEST_F(Routines, WaitUntilAndWaitRoutineAndNesting) {
  bool flag = false;
  std::vector<std::string> log;
  auto inner = [](std::vector<std::string>* log) -> Routine {
    co_await eng::waitSeconds(0.1f);
    log->push_back("inner" + std::to_string(eng::clock().frameCount()));
  };
  // The inner lambda is handed over by value, so its closure lives in this coroutine's frame for
  // as long as the nested routine may need it.
  eng::RoutineHandle worker = owner->startRoutine([](bool* flag, std::vector<std::string>* log, auto inner) -> Routine {
    co_await eng::waitUntil([flag] { return *flag; });
    log->push_back("flag" + std::to_string(eng::clock().frameCount()));
    co_await inner(log);
    log->push_back("after" + std::to_string(eng::clock().frameCount()));
  }(&flag, &log, inner));
  owner->startRoutine([](eng::RoutineHandle w, std::vector<std::string>* log) -> Routine {
    co_await eng::waitRoutine(w);
    log->push_back("joined" + std::to_string(eng::clock().frameCount()));
  }(worker, &log));
  frames(5);
  // The predicate is false for these five frames, so neither the worker nor the routine joined to
  // it may get past its first wait.
  EXPECT_TRUE(log.empty());
  flag = true;
  frames(10);
  EXPECT_FALSE(worker.running());
  // flag seen in frame 6; 0.1 s = 6 frames; the joiner, later in the walk, sees the end in the same phase.
  EXPECT_EQ(log, (std::vector<std::string>{"flag6", "inner12", "after12", "joined12"}));
}

// Its destructor reports that the coroutine frame holding it was destroyed.
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

// Never returns by itself, so the sentinel fires only when the frame is destroyed from outside. A
// step is counted at the start and after each resume: n frames give n + 1 steps.
Routine guarded(bool* destroyed, int* steps) {
  Sentinel s{destroyed};
  for (;;) {
    ++*steps;
    co_await eng::nextFrame();
  }
}

TEST_F(Routines, EndWithOwnerWithoutRunningFurther) {
  struct Case {
    const char* name;
    std::function<void(Object*, eng::Component*)> end;
  };
  const Case cases[] = {
      {"object destroyed", [](Object* o, eng::Component*) { Object::destroy(o); }},
      {"component destroyed", [](Object*, eng::Component* c) { c->destroy(); }},
      {"object deactivated", [](Object* o, eng::Component*) { o->setActive(false); }},
      {"stopAllRoutines", [](Object*, eng::Component* c) { c->stopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::scene().clear();
    Object* o = Object::create("o");
    eng::Component* comp = o->addComponent<eng::Component>();
    // The sentinel of the previous case has set this to true, so without the reset the check below
    // could pass by itself.
    destroyed = false;
    steps = 0;
    eng::RoutineHandle h = comp->startRoutine(guarded(&destroyed, &steps));
    frames(3);
    // One step when started and one in each of the three frames.
    EXPECT_EQ(steps, 4);
    c.end(o, comp);
    EXPECT_TRUE(destroyed) << "the frame is destroyed at once, locals included";
    EXPECT_FALSE(h.running());
    frames(3);
    EXPECT_EQ(steps, 4);
  }
}

// A disabled component keeps its routines, unlike one whose object is deactivated: one step at the
// start plus two frames makes 3.
TEST_F(Routines, DisablingTheComponentKeepsItRunning) {
  owner->startRoutine(guarded(&destroyed, &steps));
  owner->setEnabled(false);
  frames(2);
  EXPECT_EQ(steps, 3);
}

TEST_F(Routines, NotStartedOnInactiveObject) {
  eng::log::LogCapture logs;
  host->setActive(false);
  // Calling guarded only creates the coroutine; its body waits for startRoutine to run it. That is
  // why a refused start leaves steps at 0.
  eng::RoutineHandle h = owner->startRoutine(guarded(&destroyed, &steps));
  EXPECT_FALSE(h.running());
  frames(2);
  EXPECT_EQ(steps, 0) << "the body never runs";
  EXPECT_EQ(eng::detail::runningRoutineCount(), 0u);
  EXPECT_EQ(logs.entries().size(), 1u);
}

TEST_F(Routines, StoppingItselfEndsAtTheNextSuspension) {
  eng::RoutineHandle self;
  int after = 0;
  bool destroyed = false;
  // The handle is assigned only after startRoutine returns, and the body already runs up to its
  // first wait inside that call. It may therefore use me only after that wait.
  self = owner->startRoutine([](eng::RoutineHandle* me, int* after, bool* destroyed) -> Routine {
    Sentinel s{destroyed};
    co_await eng::nextFrame();
    me->stop();
    ++*after;  // still runs: the frame is live until it suspends
    co_await eng::nextFrame();
    ++*after;
  }(&self, &after, &destroyed));
  frames(3);
  // The second increment is never reached, because the wait before it is where the stopped routine
  // ends.
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(destroyed);
}

// The exception must not leave the scene step: it becomes an error in the log, and the handle
// reads as ended.
TEST_F(Routines, ExceptionIsLoggedAndEndsTheRoutine) {
  eng::log::LogCapture logs;
  eng::RoutineHandle h = owner->startRoutine([]() -> Routine {
    co_await eng::nextFrame();
    throw std::runtime_error("boom");
  }());
  frames(2);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(logs.contains(eng::log::Level::Error, "Routine ended by an exception: boom"));
}

TEST_F(Routines, NestedFramesDestroyedWithTheTree) {
  bool outer = false, inner = false;
  int steps = 0;
  eng::RoutineHandle h = owner->startRoutine([](bool* outer, bool* inner, int* steps) -> Routine {
    Sentinel s{outer};
    co_await guarded(inner, steps);
  }(&outer, &inner, &steps));
  frames(2);
  // The stop comes from outside while both routines are suspended, so both frames go at once: the
  // outer one and the nested one it is waiting for.
  h.stop();
  EXPECT_TRUE(outer);
  EXPECT_TRUE(inner);
  EXPECT_EQ(eng::detail::runningRoutineCount(), 0u);
}

}  // namespace
