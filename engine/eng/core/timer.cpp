/*
 * Runs one-shot timers and per-frame callbacks out of a single pool of reusable records. Adding
 * one takes a record and appends its index and generation to one of two lists, which runTimers
 * walks once a frame, one-shots first. Freeing a record raises its generation, so old list entries
 * and Subscriptions stop matching it even after the slot is reused. Dead entries stay in the lists
 * until a walk ends, which keeps positions stable while callbacks run. The state is global and has
 * no locking, so all calls must come from one thread.
 */
#include "eng/core/timer.hpp"

#include <algorithm>
#include <deque>
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/object.hpp"

namespace eng {
namespace {

constexpr float kTimeEpsilon = 1e-5f;  // same tolerance as routine waits

struct TimerRecord {
  // Starts at 1 and skips 0 on wrap, so a default Subscription, whose generation is 0, matches no
  // record.
  uint32_t generation = 1;
  bool inUse = false;
  bool perFrame = false;
  bool calling = false;    // its callback is running; freeing waits until it returns
  bool cancelled = false;
  bool bound = false;      // has an owner
  TimeMode mode = TimeMode::Scaled;
  float remaining = 0;
  uint64_t createdFrame = 0;
  HandleId ownerId;
  Weak<Object> owner;
  Function<void()> once;
  Function<void(float)> each;
  uint32_t nextFree = UINT32_MAX;
};

struct Entry {
  uint32_t index, generation;
};

// A deque keeps references to its elements valid when it grows at the end, so a per-frame callback
// can add timers while its own record is in use.
std::deque<TimerRecord> gTimers;
std::vector<Entry> gOnce, gEach;  // in the order added
uint32_t gFree = UINT32_MAX;

// A cancelled record counts as gone even while its callback is still running, so active() turns
// false at once.
TimerRecord* live(uint32_t index, uint32_t generation) {
  if (index >= gTimers.size()) return nullptr;
  TimerRecord& t = gTimers[index];
  return t.inUse && !t.cancelled && t.generation == generation ? &t : nullptr;
}

Entry allocate(Object* owner, TimeMode mode) {
  uint32_t i = gFree;
  if (i != UINT32_MAX) {
    gFree = gTimers[i].nextFree;
  } else {
    i = static_cast<uint32_t>(gTimers.size());
    gTimers.emplace_back();
  }
  TimerRecord& t = gTimers[i];
  t.inUse = true;
  t.cancelled = t.calling = false;
  t.mode = mode;
  t.createdFrame = clock().frameCount();
  t.bound = owner != nullptr;
  t.owner = Weak<Object>(owner);
  t.ownerId = owner ? owner->handleId() : HandleId{};
  return {i, t.generation};
}

void release(uint32_t i) {
  TimerRecord& t = gTimers[i];
  if (t.calling) {  // freed by the walk once the callback returns
    t.cancelled = true;
    return;
  }
  t.inUse = false;
  t.cancelled = false;
  t.once = nullptr;
  t.each = nullptr;
  if (++t.generation == 0) t.generation = 1;
  t.nextFree = gFree;
  gFree = i;
}

// Timers count from the frame after the one that created them.
bool countsThisFrame(const TimerRecord& t, uint64_t frame) { return t.createdFrame != frame; }

// The callback is moved out and the record freed before the call, so the timer is already inactive
// inside its own callback and the slot can be used again there. The entry is copied because the
// callback may grow the list.
void runOnce(uint64_t frame) {
  std::size_t count = gOnce.size();
  for (std::size_t k = 0; k < count; ++k) {
    Entry e = gOnce[k];
    TimerRecord* t = live(e.index, e.generation);
    if (!t || !countsThisFrame(*t, frame)) continue;
    if (t->bound && !t->owner) { release(e.index); continue; }
    t->remaining -= clock().delta(t->mode);
    if (t->remaining > kTimeEpsilon) continue;
    Function<void()> callback = std::move(t->once);
    release(e.index);
    if (callback) callback();
  }
  std::erase_if(gOnce, [](const Entry& e) { return !live(e.index, e.generation); });
}

void runEach(uint64_t frame) {
  std::size_t count = gEach.size();
  for (std::size_t k = 0; k < count; ++k) {
    Entry e = gEach[k];
    TimerRecord* t = live(e.index, e.generation);
    if (!t || !countsThisFrame(*t, frame)) continue;
    if (t->bound && !t->owner) { release(e.index); continue; }
    t->calling = true;
    t->each(clock().delta(t->mode));
    // Must be cleared before release(), which would otherwise only mark the record again and never
    // free it.
    t->calling = false;
    if (t->cancelled) release(e.index);
  }
  std::erase_if(gEach, [](const Entry& e) { return !live(e.index, e.generation); });
}

}  // namespace

void Subscription::cancel() {
  if (live(index_, generation_)) release(index_);
}

bool Subscription::active() const { return live(index_, generation_) != nullptr; }

// Zero or negative seconds fire on the next frame, never within the call.
Subscription after(float seconds, Function<void()> callback, Object* owner, TimeMode mode) {
  Entry e = allocate(owner, mode);
  gTimers[e.index].perFrame = false;
  gTimers[e.index].remaining = seconds;
  gTimers[e.index].once = std::move(callback);
  gOnce.push_back(e);
  return Subscription::fromParts(e.index, e.generation);
}

Subscription everyFrame(Function<void(float)> callback, Object* owner, TimeMode mode) {
  Entry e = allocate(owner, mode);
  gTimers[e.index].perFrame = true;
  gTimers[e.index].each = std::move(callback);
  gEach.push_back(e);
  return Subscription::fromParts(e.index, e.generation);
}

namespace detail {

void runTimers() {
  uint64_t frame = clock().frameCount();
  runOnce(frame);
  runEach(frame);
}

// Only frees records; a callback that is running is marked and freed when it returns. The next
// walk drops the entries.
void cancelTimers(Object* owner) {
  HandleId id = owner->handleId();
  for (std::vector<Entry>* list : {&gOnce, &gEach})
    for (std::size_t k = 0; k < list->size(); ++k) {
      Entry e = (*list)[k];
      if (TimerRecord* t = live(e.index, e.generation); t && t->bound && t->ownerId == id) release(e.index);
    }
}

void clearTimers() {
  for (std::vector<Entry>* list : {&gOnce, &gEach}) {
    for (const Entry& e : *list)
      if (live(e.index, e.generation)) release(e.index);
    list->clear();
  }
}

// Scaled time is converted to real time: 1 second left at time scale 0.5 is 2 real seconds. At
// scale 0 scaled timers are skipped, which also avoids dividing by zero.
float secondsUntilNextTimer(float none) {
  float soonest = none;
  const float scale = clock().timeScale();
  for (const Entry& e : gOnce) {
    const TimerRecord* t = live(e.index, e.generation);
    if (!t) continue;
    if (t->mode == TimeMode::Unscaled) soonest = std::min(soonest, t->remaining);
    else if (scale > 0) soonest = std::min(soonest, t->remaining / scale);
  }
  return std::max(soonest, 0.f);
}

std::size_t activeTimerCount() {
  std::size_t n = 0;
  for (std::vector<Entry>* list : {&gOnce, &gEach})
    for (const Entry& e : *list) n += live(e.index, e.generation) != nullptr;
  return n;
}

}  // namespace detail
}  // namespace eng
