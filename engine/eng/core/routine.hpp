// Routines: C++20 coroutines that run over several frames, owned by a component.
//
//   eng::Routine blink(Image* img) {
//     for (int i = 0; i < 3; ++i) { img->hide(); co_await eng::waitSeconds(0.1f); img->show(); co_await eng::nextFrame(); }
//   }
//   RoutineHandle h = component->startRoutine(blink(img));
//
// startRoutine runs the body at once up to its first wait (like Unity's StartCoroutine).
// Waits resume in Scene::step's routine phase (after update, timers); endOfFrame() in the
// end-of-frame phase. A wait begun in frame N first counts the time of frame N+1, so
// waitSeconds(0.5f) begun in frame N resumes in frame N+30 at 60 fps.
//
// Carry-over: a time wait that finishes with time to spare hands the surplus to the
// routine's next time wait (as Godot's tweens do), so `waitSeconds(0.25); waitSeconds(0.25)`
// takes 0.5 s at any frame rate. Other waits (nextFrame, endOfFrame, waitUntil, a nested
// routine's own waits excepted) drop the surplus. A time wait always lasts at least one
// frame, so `while (true) co_await waitSeconds(0)` yields once per frame.
//
// Lifetime: a routine ends without running further when its owner component is destroyed
// or stopAllRoutines() is called, or when the owner's object becomes inactive in the
// hierarchy (Unity's rule; disabling only the component does not stop it). Ending destroys
// the coroutine frame at once (locals' destructors run), except for a routine that stops
// itself: its frame is destroyed as soon as it next suspends. Starting a routine on a
// component whose object is inactive logs a warning and returns an empty handle.
//
// Allocation: coroutine frames come from a pool of size classes (64 bytes to 8 KB, larger
// ones from the heap) that keeps freed frames for the next routine of that size, so once
// play has warmed up, starting, waiting, resuming and ending routines allocate nothing. Exceptions escaping a routine are logged and end it.
// Pitfall: a lambda coroutine keeps its captures in the lambda object, not in the frame;
// a capturing lambda that dies before the routine ends leaves it reading freed memory.
// Pass what the routine needs as parameters (they are copied into the frame).
// Not supported: awaiting eng awaitables from coroutine types other than Routine,
// returning values from routines, resuming from other threads.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class Component;

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    uint32_t record = UINT32_MAX;          // scheduler record of the routine tree

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames are pooled (main thread only, like every routine).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // `co_await sub()` runs the nested routine to completion, inside the same routine tree.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle release() { Handle h = h_; h_ = {}; return h; }  // hands the frame to the scheduler

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Names a started routine; stale once it has ended. Cheap to copy.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool running() const;  // started and not yet ended
  void stop();           // ends it now (see "Lifetime"); no-op once ended
  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }
  static RoutineHandle fromParts(uint32_t index, uint32_t generation) { RoutineHandle h; h.index_ = index; h.generation_ = generation; return h; }

 private:
  uint32_t index_ = 0, generation_ = 0;
};

namespace detail {
enum class WaitKind : uint8_t { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until, OtherRoutine };
// Parks the routine tree `record` on a wait; called by the awaiters below.
void parkRoutine(uint32_t record, WaitKind kind, float seconds = 0, bool (*until)(void*) = nullptr,
                 void* untilData = nullptr, RoutineHandle other = {});
RoutineHandle startRoutine(Component* owner, Routine routine);
void stopRoutines(Component* owner);
std::size_t runningRoutineCount();
// Unscaled seconds until the earliest time wait ends (other waits poll every frame and are
// not counted); `none` when there is none, or only scaled ones while time is stopped.
float secondsUntilNextRoutine(float none);
}  // namespace detail

struct WaitSeconds {
  float seconds;
  detail::WaitKind kind;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::parkRoutine(h.promise().record, kind, seconds); }
  void await_resume() const noexcept {}
};
struct WaitFrame {
  detail::WaitKind kind;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::parkRoutine(h.promise().record, kind); }
  void await_resume() const noexcept {}
};
template <class Pred>
struct WaitUntil {
  Pred pred;
  static bool check(void* self) { return static_cast<WaitUntil*>(self)->pred(); }
  bool await_ready() { return pred(); }
  void await_suspend(Routine::Handle h) noexcept {
    detail::parkRoutine(h.promise().record, detail::WaitKind::Until, 0, &check, this);
  }
  void await_resume() const noexcept {}
};
struct WaitRoutine {
  RoutineHandle other;
  bool await_ready() const { return !other.running(); }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::parkRoutine(h.promise().record, detail::WaitKind::OtherRoutine, 0, nullptr, nullptr, other);
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float seconds) { return {seconds, detail::WaitKind::Seconds}; }                  // scaled game time
inline WaitSeconds waitSecondsRealtime(float seconds) { return {seconds, detail::WaitKind::SecondsRealtime}; }  // ignores timeScale
inline WaitFrame nextFrame() { return {detail::WaitKind::NextFrame}; }    // resumes in the next frame's routine phase
inline WaitFrame endOfFrame() { return {detail::WaitKind::EndOfFrame}; }  // this frame's end-of-frame phase
// Checked at once, then once per routine phase until true. The predicate is stored in
// the coroutine frame (no allocation).
template <class Pred>
WaitUntil<Pred> waitUntil(Pred pred) { return {std::move(pred)}; }
inline WaitRoutine waitRoutine(RoutineHandle other) { return {other}; }  // until `other` has ended

}  // namespace eng
