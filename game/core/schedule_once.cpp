/*
 * Wraps a callback in a small coroutine that waits and then calls it, and hands back the routine's
 * handle for cancelling.
 */
#include "game/core/schedule_once.hpp"

namespace {

// `doing` is taken by value so that the coroutine frame owns it across the wait.
eng::Routine AfterSeconds(std::function<void()> doing, float time) {
  co_await eng::waitSeconds(time);
  doing();
}

eng::Routine AfterFrame(std::function<void()> doing) {
  co_await eng::nextFrame();
  doing();
}

}  // namespace

ScheduleOnce ScheduleOnce::Start(eng::Component* mono, std::function<void()> doing, float time) {
  ScheduleOnce s;
  // With a null component nothing is started and `doing` is never called.
  if (mono) s.doingIE = mono->startRoutine(AfterSeconds(std::move(doing), time));
  return s;
}

ScheduleOnce ScheduleOnce::StartFrame(eng::Component* mono, std::function<void()> doing) {
  ScheduleOnce s;
  if (mono) s.doingIE = mono->startRoutine(AfterFrame(std::move(doing)));
  return s;
}
