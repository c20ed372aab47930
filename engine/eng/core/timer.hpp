// One-shot timers and per-frame callbacks, run centrally in Scene::step's timer phase
// (after update, before routines). Each may be bound to an owner object: when the owner is
// destroyed the timer or callback is dropped without being called.
//
// A timer added in frame N counts time from frame N+1: after(0.5f, ...) added in frame N
// fires in frame N+30 at 60 fps. Timers fire in the order they were added; a timer or
// callback added while the phase runs waits for the next frame.
//
// Subscription is a plain handle: copying it or letting it go out of scope does NOT
// cancel anything; call cancel(). Callbacks are stored in eng::Function (inline up to 48
// bytes), so a steady frame of running timers allocates nothing.
// Not supported: repeating interval timers (use everyFrame, or re-arm in the callback),
// pausing.
#pragma once
#include <cstdint>

#include "eng/core/clock.hpp"
#include "eng/core/function.hpp"

namespace eng {

class Object;

class Subscription {
 public:
  Subscription() = default;
  void cancel();        // the callback will not be called again; no-op when already over
  bool active() const;  // a timer that has not fired yet, or a live per-frame callback
  static Subscription fromParts(uint32_t index, uint32_t generation) { Subscription s; s.index_ = index; s.generation_ = generation; return s; }

 private:
  uint32_t index_ = 0, generation_ = 0;
};

// Calls `callback` once after `seconds` (scaled game time unless mode is Unscaled).
Subscription after(float seconds, Function<void()> callback, Object* owner = nullptr, TimeMode mode = TimeMode::Scaled);
// Calls `callback(dt)` once per frame, from the next frame on, until cancelled or the owner dies.
Subscription everyFrame(Function<void(float dt)> callback, Object* owner = nullptr, TimeMode mode = TimeMode::Scaled);

namespace detail {
void clearTimers();
std::size_t activeTimerCount();
// Unscaled seconds until the earliest one-shot timer fires (per-frame callbacks poll and
// are not counted); `none` when there is none, or only scaled ones while time is stopped.
float secondsUntilNextTimer(float none);
void runTimers();
void cancelTimers(Object* owner);
}  // namespace detail

}  // namespace eng
