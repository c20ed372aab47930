// The routine scheduler: one record per routine tree (a started routine and the nested
// routines it awaits), pooled in a deque so records keep their address while routines
// start and end during a walk.
#include "eng/core/routine.hpp"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "eng/core/clock.hpp"
#include "eng/core/component.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"

namespace eng {
namespace {

// Float frame times do not add up exactly (50 * 0.02f != 1): a wait this close to its end counts as done.
constexpr float kTimeEpsilon = 1e-5f;

struct Record {
  uint32_t generation = 1;
  bool inUse = false;
  bool running = false;        // inside resume() now
  bool stopRequested = false;  // stop asked while running; ends at the next suspension
  bool parkedInEndPhase = false;
  detail::WaitKind wait = detail::WaitKind::None;
  Component* owner = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // the innermost routine of the tree: the one to resume
  float remaining = 0;           // time waits
  float carry = 0;               // surplus of the last time wait, owed to the next one
  bool (*until)(void*) = nullptr;
  void* untilData = nullptr;
  RoutineHandle other;
  uint64_t parkedFrame = 0;
  uint32_t nextFree = UINT32_MAX;
};

struct Entry {
  uint32_t index, generation;
};

// Never destroyed, like the scene: frames of routines alive at exit stay reachable.
std::deque<Record>& gRecords = *new std::deque<Record>();
std::vector<Entry>& gActive = *new std::vector<Entry>();  // start order
uint32_t gFree = UINT32_MAX;
bool gInEndPhase = false;

Record* live(uint32_t index, uint32_t generation) {
  if (index >= gRecords.size()) return nullptr;
  Record& r = gRecords[index];
  return r.inUse && r.generation == generation ? &r : nullptr;
}

uint32_t allocate() {
  uint32_t i = gFree;
  if (i != UINT32_MAX) {
    gFree = gRecords[i].nextFree;
  } else {
    i = static_cast<uint32_t>(gRecords.size());
    gRecords.emplace_back();
  }
  Record& r = gRecords[i];
  uint32_t gen = r.generation;
  r = Record();
  r.generation = gen;
  r.inUse = true;
  return i;
}

// Destroys the whole coroutine tree (nested frames go with the temporaries that own them).
void finish(uint32_t i) {
  Record& r = gRecords[i];
  Routine::Handle root = r.root;
  r.inUse = false;
  r.root = {};
  r.leaf = {};
  if (++r.generation == 0) r.generation = 1;
  r.nextFree = gFree;
  gFree = i;
  if (root) root.destroy();  // locals' destructors may start or stop routines: record is already free
}

void resume(uint32_t i) {
  Record& r = gRecords[i];
  r.wait = detail::WaitKind::None;
  r.running = true;
  r.leaf.resume();
  r.running = false;
  if (r.stopRequested || r.root.done()) finish(i);
}

void stopRecord(uint32_t i) {
  Record& r = gRecords[i];
  if (r.running) r.stopRequested = true;
  else finish(i);
}

bool ready(Record& r, uint64_t frame, bool endPhase) {
  using detail::WaitKind;
  if (r.wait == WaitKind::EndOfFrame) return endPhase && (frame > r.parkedFrame || !r.parkedInEndPhase);
  if (endPhase || frame <= r.parkedFrame) return false;
  switch (r.wait) {
    case WaitKind::Seconds:
    case WaitKind::SecondsRealtime: {
      float dt = clock().delta(r.wait == WaitKind::Seconds ? TimeMode::Scaled : TimeMode::Unscaled);
      r.remaining -= dt;
      if (r.remaining > kTimeEpsilon) return false;
      r.carry = std::min(-r.remaining, dt);
      return true;
    }
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return r.until(r.untilData);
    case WaitKind::OtherRoutine: return !r.other.running();
    default: return false;
  }
}

}  // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  uint32_t record = parent.promise().record;
  h_.promise().record = record;
  h_.promise().continuation = parent;
  if (record < gRecords.size()) gRecords[record].leaf = h_;
  return h_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (!p.continuation || p.record >= gRecords.size()) return std::noop_coroutine();
  Record& r = gRecords[p.record];
  if (r.stopRequested) return std::noop_coroutine();
  r.leaf = p.continuation;
  return p.continuation;
}

// ---- frame pool ----
// Size classes are powers of two from 64 bytes; a freed frame goes on its class's list
// (the list link lives in the frame's own bytes) and serves the next frame of that class.
// The pool only grows: its high-water mark is the most routines of a size alive at once.
namespace {
constexpr std::size_t kMinFrame = 64;
constexpr int kClasses = 8;  // 64 .. 8192 bytes
struct FreeFrame {
  FreeFrame* next;
};
FreeFrame* g_freeFrames[kClasses] = {};

int frameClass(std::size_t size) {
  std::size_t cap = kMinFrame;
  for (int c = 0; c < kClasses; ++c, cap <<= 1)
    if (size <= cap) return c;
  return -1;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const int c = frameClass(size);
  if (c < 0) return ::operator new(size);
  if (FreeFrame* f = g_freeFrames[c]) {
    g_freeFrames[c] = f->next;
    return f;
  }
  return ::operator new(kMinFrame << c);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const int c = frameClass(size);
  if (c < 0) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = g_freeFrames[c];
  g_freeFrames[c] = f;
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  log::error("Routine ended by an exception: " + what);
  if (record < gRecords.size()) gRecords[record].stopRequested = true;
}

// ---- RoutineHandle ----

bool RoutineHandle::running() const { return live(index_, generation_) != nullptr; }

void RoutineHandle::stop() {
  if (live(index_, generation_)) stopRecord(index_);
}

// ---- scheduler ----

namespace detail {

void parkRoutine(uint32_t record, WaitKind kind, float seconds, bool (*until)(void*), void* untilData,
                 RoutineHandle other) {
  Record& r = gRecords[record];
  r.wait = kind;
  r.parkedFrame = clock().frameCount();
  r.parkedInEndPhase = gInEndPhase;
  r.until = until;
  r.untilData = untilData;
  r.other = other;
  if (kind == WaitKind::Seconds || kind == WaitKind::SecondsRealtime) r.remaining = seconds - r.carry;
  r.carry = 0;
}

RoutineHandle startRoutine(Component* owner, Routine routine) {
  if (owner && (owner->isDestroyed() || !owner->object() || !owner->object()->activeInHierarchy())) {
    log::warning("Routine not started: its component's object \"" +
                 (owner->object() ? owner->object()->path() : std::string("?")) + "\" is inactive or destroyed");
    return {};
  }
  Routine::Handle h = routine.release();
  if (!h) return {};
  uint32_t i = allocate();
  Record& r = gRecords[i];
  r.owner = owner;
  r.root = h;
  r.leaf = h;
  h.promise().record = i;
  RoutineHandle handle = RoutineHandle::fromParts(i, r.generation);
  gActive.push_back({i, r.generation});
  resume(i);
  return handle;
}

void stopRoutines(Component* owner) {
  for (std::size_t k = 0; k < gActive.size(); ++k) {
    Entry e = gActive[k];
    if (Record* r = live(e.index, e.generation); r && r->owner == owner) stopRecord(e.index);
  }
}

void runRoutines(bool endOfFramePhase) {
  gInEndPhase = endOfFramePhase;
  uint64_t frame = clock().frameCount();
  std::size_t count = gActive.size();  // routines started during the walk wait for the next one
  for (std::size_t k = 0; k < count; ++k) {
    Entry e = gActive[k];
    Record* r = live(e.index, e.generation);
    if (!r || r->running || r->wait == WaitKind::None) continue;
    if (ready(*r, frame, endOfFramePhase)) resume(e.index);
  }
  gInEndPhase = false;
  std::erase_if(gActive, [](const Entry& e) { return !live(e.index, e.generation); });
}

void clearRoutines() {
  for (std::size_t k = 0; k < gActive.size(); ++k)
    if (live(gActive[k].index, gActive[k].generation)) stopRecord(gActive[k].index);
  gActive.clear();
}

float secondsUntilNextRoutine(float none) {
  float soonest = none;
  const float scale = clock().timeScale();
  for (const Entry& e : gActive) {
    const Record* r = live(e.index, e.generation);
    if (!r) continue;
    if (r->wait == WaitKind::SecondsRealtime) soonest = std::min(soonest, r->remaining);
    else if (r->wait == WaitKind::Seconds && scale > 0) soonest = std::min(soonest, r->remaining / scale);
  }
  return std::max(soonest, 0.f);
}

std::size_t runningRoutineCount() {
  std::size_t n = 0;
  for (const Entry& e : gActive) n += live(e.index, e.generation) != nullptr;
  return n;
}

}  // namespace detail
}  // namespace eng
