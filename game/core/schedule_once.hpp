// ScheduleOnce: a cancellable one-shot delayed call, run as a routine of a component.
//
//   ScheduleOnce s = ScheduleOnce::Start(this, [this] { Hide(); }, 1.5f);  // game seconds
//   s.Stop();                                                              // if still pending
//
// The call never happens once the component is destroyed or its object becomes inactive
// (routines end with their owner). Keeping the returned value is optional: dropping it
// does not cancel. Stop() after the call has run does nothing. Main thread only.
#pragma once
#include <functional>

#include "eng/core/component.hpp"
#include "eng/core/routine.hpp"

class ScheduleOnce {
 public:
  ScheduleOnce() = default;
  // Calls `doing` once after `time` seconds of scaled game time.
  static ScheduleOnce Start(eng::Component* mono, std::function<void()> doing, float time);
  // Calls `doing` once in the next frame.
  static ScheduleOnce StartFrame(eng::Component* mono, std::function<void()> doing);

  void Stop() { doingIE.stop(); }
  bool IsDoing() const { return doingIE.running(); }

 private:
  eng::RoutineHandle doingIE;
};
