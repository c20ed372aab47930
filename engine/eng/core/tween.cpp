// Tween records, pooled in a deque (stable addresses while callbacks create tweens).
// A record is a single value tween or a sequence of items. Every record is evaluated at a
// time position (seek), so surplus time of a finished item flows into the next one.
//
// Index: records and pool · start values and applying · seeking tweens and sequences ·
//        the frame walk · handles · sequences · constructors · kill
#include "eng/core/tween.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"

namespace eng {
namespace {

constexpr double kTimeEpsilon = 1e-5;  // float frame times do not add up exactly

// The order matters: isObjectKind() treats Move and everything after it as acting on the owner
// object. A new kind that uses a getter or setter must go before Move.
enum class Kind : uint8_t {
  Sequence, Float, Vec2, Color, Value, Move, MoveX, MoveY, LocalMove, LocalMoveX, LocalMoveY, Anchored, Scale, Rotate
};

// One entry on a sequence's timeline. The start is measured from the beginning of one loop, after
// the sequence's own delay, and done is cleared again for every new loop.
struct Item {
  double start = 0;
  uint32_t index = 0, generation = 0;  // the tween; unused for a callback
  bool isCallback = false;
  bool done = false;
  Function<void()> callback;
};

// One record serves both single tweens and sequences. A negative loops value means endless. For a
// sequence, length is where the next append goes and lastStart is where the next join goes;
// loopIndex counts the loops it has completed.
struct Tween {
  uint32_t generation = 1;
  bool inUse = false;
  Kind kind = Kind::Float;
  bool bound = false;
  HandleId ownerId;
  Weak<Object> owner;
  uint64_t createdFrame = 0;
  bool inSequence = false;
  bool started = false;   // start value read
  bool playing = false;   // has advanced at least once
  bool finished = false;  // a sequence item that reached its end (freed with the sequence)
  bool busy = false;      // being advanced: a kill now is carried out when it returns
  bool killed = false, killComplete = false;
  double elapsed = 0;
  float duration = 0, delay = 0;
  Ease ease = Ease::OutQuad;  // the usual tweening default; sequences use Linear
  float overshoot = kDefaultOvershoot, period = 0;
  int loops = 1, loopIndex = 0;
  LoopType loopType = LoopType::Restart;
  TimeMode mode = TimeMode::Scaled;
  float from[4]{}, to[4]{};
  Function<float()> getFloat;
  Function<void(float)> setFloat;
  Function<Vec2()> getVec2;
  Function<void(Vec2)> setVec2;
  Function<Color()> getColor;
  Function<void(Color)> setColor;
  Function<void()> onComplete;
  std::vector<Item> items;  // sequences: sorted by start, insertion order among equals
  double length = 0, lastStart = 0;
  uint32_t nextFree = UINT32_MAX;
};

struct Entry {
  uint32_t index, generation;
};

std::deque<Tween> gTweens;
std::vector<Entry> gActive;  // every record created as a top-level tween, in creation order
uint32_t gFree = UINT32_MAX;

// ---- records and pool ----

Tween* live(uint32_t index, uint32_t generation) {
  // Records that are killed or finished count as gone although they are still in use, so handles
  // go inactive before the memory is reclaimed.
  if (index >= gTweens.size()) return nullptr;
  Tween& t = gTweens[index];
  return t.inUse && !t.killed && !t.finished && t.generation == generation ? &t : nullptr;
}

// Every record enters gActive, even one meant for a sequence, because addTween() only claims it
// later. Other fields need no setting, since release() leaves a record in its default state.
Entry allocate(Kind kind, Object* owner) {
  uint32_t i = gFree;
  if (i != UINT32_MAX) {
    gFree = gTweens[i].nextFree;
  } else {
    i = static_cast<uint32_t>(gTweens.size());
    gTweens.emplace_back();
  }
  Tween& t = gTweens[i];
  t.inUse = true;
  t.kind = kind;
  t.bound = owner != nullptr;
  t.owner = Weak<Object>(owner);
  t.ownerId = owner ? owner->handleId() : HandleId{};
  t.createdFrame = clock().frameCount();
  t.ease = kind == Kind::Sequence ? Ease::Linear : Ease::OutQuad;
  gActive.push_back({i, t.generation});
  return {i, t.generation};
}

// Freeing a sequence frees its items too, nested sequences included. The generation check passes
// over an item whose record has since been freed and reused.
void release(uint32_t i) {
  Tween& t = gTweens[i];
  if (!t.inUse) return;
  for (Item& item : t.items)
    if (!item.isCallback && item.index < gTweens.size() && gTweens[item.index].generation == item.generation)
      release(item.index);
  // Worked out first because the reset below puts the generation back to 1, which could make an
  // old handle match again.
  uint32_t gen = t.generation + 1;
  if (gen == 0) gen = 1;
  std::vector<Item> items = std::move(t.items);  // keeps its capacity for the next sequence
  items.clear();
  t = Tween();
  t.items = std::move(items);
  t.generation = gen;
  t.nextFree = gFree;
  gFree = i;
}

// Full time the record takes on a timeline: a delay of 0.5 and 3 loops of 1 second give 3.5.
// Endless loops count as one.
double span(const Tween& t) {
  double one = t.kind == Kind::Sequence ? t.length : t.duration;
  return t.delay + one * std::max(t.loops, 1);
}

bool isObjectKind(Kind k) { return k >= Kind::Move; }

// ---- start values and applying ----

void capture(Tween& t) {
  // Called when the tween first gets past its delay, so it starts from the value at that moment
  // and not from the one at creation. Without a getter or a living owner the start values stay as
  // they are.
  Object* o = t.owner.get();
  auto put2 = [&](Vec2 v) { t.from[0] = v.x; t.from[1] = v.y; };
  switch (t.kind) {
    case Kind::Float: t.from[0] = t.getFloat ? t.getFloat() : 0; break;
    case Kind::Vec2: if (t.getVec2) put2(t.getVec2()); break;
    case Kind::Color:
      if (t.getColor) { Color c = t.getColor(); t.from[0] = c.r; t.from[1] = c.g; t.from[2] = c.b; t.from[3] = c.a; }
      break;
    case Kind::Move: if (o) put2(o->position()); break;
    case Kind::MoveX: if (o) t.from[0] = o->position().x; break;
    case Kind::MoveY: if (o) t.from[0] = o->position().y; break;
    case Kind::LocalMove: if (o) put2(o->localPosition()); break;
    case Kind::LocalMoveX: if (o) t.from[0] = o->localPosition().x; break;
    case Kind::LocalMoveY: if (o) t.from[0] = o->localPosition().y; break;
    case Kind::Anchored: if (o) put2(o->anchoredPosition()); break;
    case Kind::Scale: if (o) put2(o->localScale()); break;
    case Kind::Rotate: if (o) t.from[0] = o->localRotation(); break;
    default: break;  // Value starts from its given value; sequences have none
  }
}

// f = 0 and f = 1 give the start and end values exactly.
float mix(const Tween& t, int i, float f) {
  // The formula below can miss the end through rounding: going from 100000000 to 1 in floats, the
  // difference rounds to -100000000 and the sum gives 0. A fraction outside 0 to 1, as an
  // overshooting ease produces, extrapolates past the ends.
  if (f == 1.0f) return t.to[i];
  if (f == 0.0f) return t.from[i];
  return t.from[i] + (t.to[i] - t.from[i]) * f;
}

void apply(Tween& t, float f) {
  Vec2 v2{mix(t, 0, f), mix(t, 1, f)};
  float v = v2.x;
  if (!isObjectKind(t.kind)) {
    switch (t.kind) {
      case Kind::Float: case Kind::Value: if (t.setFloat) t.setFloat(v); break;
      case Kind::Vec2: if (t.setVec2) t.setVec2(v2); break;
      case Kind::Color: if (t.setColor) t.setColor({v2.x, v2.y, mix(t, 2, f), mix(t, 3, f)}); break;
      default: break;
    }
    return;
  }
  Object* o = t.owner.get();
  if (!o) return;
  switch (t.kind) {
    case Kind::Move: o->setPosition(v2); break;
    // Reads the other axis afresh on every step, so a moveX and a moveY can run on one object
    // together without undoing each other.
    case Kind::MoveX: o->setPosition({v, o->position().y}); break;
    case Kind::MoveY: o->setPosition({o->position().x, v}); break;
    case Kind::LocalMove: o->setLocalPosition(v2); break;
    case Kind::LocalMoveX: o->setLocalPosition({v, o->localPosition().y}); break;
    case Kind::LocalMoveY: o->setLocalPosition({o->localPosition().x, v}); break;
    case Kind::Anchored: o->setAnchoredPosition(v2); break;
    case Kind::Scale: o->setLocalScale(v2); break;
    case Kind::Rotate: o->setLocalRotation(v); break;
    default: break;
  }
}

// ---- seeking: evaluate a record at time t of its own timeline; true once at its end ----

bool seek(uint32_t i, double t, bool toEnd);

// A yoyo with an even number of loops finishes back at its start: 2 loops end at 0, 3 loops end at
// 1.
float endFraction(const Tween& w) {
  return w.loopType == LoopType::Yoyo && std::max(w.loops, 1) % 2 == 0 ? 0.0f : 1.0f;
}

// Works from an absolute time and not from a step, so a long frame needs no special handling.
// During the delay nothing is read or written, unless toEnd skips it.
bool seekTweener(Tween& w, double t, bool toEnd) {
  double tt = t - w.delay;
  if (tt < 0 && !toEnd) return false;
  if (!w.started) { capture(w); w.started = true; }
  double total = w.duration * std::max(w.loops, 1);
  // A zero duration ends here at once, which also protects the divisions below. Endless tweens
  // with a real duration only get here through toEnd. The epsilon lets 30 frames of 1/60 second
  // finish a 0.5 second tween even if their sum falls slightly short.
  if (toEnd || w.duration <= 0 || (w.loops >= 0 && tt >= total - kTimeEpsilon)) {
    apply(w, endFraction(w));
    return true;
  }
  // k is the loop number. With a duration of 0.5 and tt of 0.8, k is 1 and the fraction is 0.6; a
  // yoyo turns that into 0.4 on odd loops. Mirroring before easing makes the way back retrace the
  // same curve.
  double k = std::floor(tt / w.duration);
  float frac = static_cast<float>((tt - k * w.duration) / w.duration);
  if (w.loopType == LoopType::Yoyo && static_cast<int64_t>(k) % 2 == 1) frac = 1 - frac;
  apply(w, evaluate(w.ease, frac, w.overshoot, w.period));
  return false;
}

// Makes the items playable again for the next loop. finished must be cleared, or live() would
// return null and runItems() would skip the tween. started stays set, so each loop begins from the
// start values captured the first time.
void resetItems(Tween& s) {
  for (Item& item : s.items) {
    item.done = false;
    if (item.isCallback || item.index >= gTweens.size()) continue;
    Tween& c = gTweens[item.index];
    if (c.generation != item.generation) continue;
    c.finished = false;
    c.loopIndex = 0;
    if (c.kind == Kind::Sequence) resetItems(c);
  }
}

// Runs the items that start at or before `pos` (all of them, to their ends, when toEnd).
// Returns false when the sequence was killed by one of the callbacks.
bool runItems(uint32_t si, double pos, bool toEnd) {
  // Items are sorted by start, so the walk can stop at the first one that lies ahead of pos.
  // Finished items are not sought again, so an ease that runs backwards does not undo them.
  for (std::size_t k = 0; k < gTweens[si].items.size(); ++k) {
    Tween& s = gTweens[si];
    Item& item = s.items[k];
    if (item.done) continue;
    if (!toEnd && pos < item.start) break;
    if (item.isCallback) {
      // Set before the call: if the callback kills the sequence with completion, the later run to
      // the end must not call it a second time.
      item.done = true;
      if (item.callback) item.callback();
      if (gTweens[si].killed) return false;
      continue;
    }
    Tween* c = live(item.index, item.generation);
    // A killed tween, or one whose owner was destroyed, is passed over. The times of the other
    // items do not move up.
    if (!c || (c->bound && !c->owner)) { item.done = true; continue; }
    // Converts to the item's own time: at pos 1.25 an item that starts at 1 is evaluated at 0.25,
    // its own delay included.
    if (!seek(item.index, pos - item.start, toEnd)) continue;
    item.done = true;
    // The record stays allocated until the sequence is freed, because another loop may need it.
    c->finished = true;
    Function<void()> done = std::move(c->onComplete);
    if (done) done();
    if (gTweens[si].killed) return false;
  }
  return true;
}

// With a length of 2, 3 loops and tt of 4.5, k is 2: any of the first two loops not yet done are
// run to their ends, then the third is evaluated at 0.5 under a linear ease. Callbacks in loops
// that one long frame skips over therefore still run.
bool seekSequence(uint32_t si, double t, bool toEnd) {
  Tween& s = gTweens[si];
  double tt = t - s.delay;
  if (tt < 0 && !toEnd) return false;
  s.started = true;
  double d = s.length;
  int loops = std::max(s.loops, 1);
  // An empty sequence ends at once, even an endless one, which avoids dividing by its zero length.
  bool atEnd = toEnd || d <= 0 || (s.loops >= 0 && tt >= d * loops - kTimeEpsilon);
  int64_t k = atEnd ? loops - 1 : static_cast<int64_t>(std::floor(tt / d));
  while (gTweens[si].loopIndex < k) {  // finish every loop passed over, then rewind
    if (!runItems(si, d, true)) return false;
    resetItems(gTweens[si]);
    ++gTweens[si].loopIndex;
  }
  if (atEnd) return runItems(si, d, true);
  Tween& q = gTweens[si];
  // The sequence's ease bends the position within the loop, so it changes when the items play and
  // not only how fast the whole moves.
  double pos = d * evaluate(q.ease, static_cast<float>((tt - k * d) / d), q.overshoot, q.period);
  runItems(si, pos, false);
  return false;
}

// A setter or callback called from here may kill this very record. While busy is set, killRecord()
// only marks a top-level record, so its memory is not reset under the running code.
bool seek(uint32_t i, double t, bool toEnd) {
  gTweens[i].busy = true;
  bool end = gTweens[i].kind == Kind::Sequence ? seekSequence(i, t, toEnd) : seekTweener(gTweens[i], t, toEnd);
  gTweens[i].busy = false;
  return end;
}

// Jumps a top-level record to its end, runs its completion, frees it.
void completeNow(uint32_t i) {
  // Cleared because runItems() stops after a callback when it sees this flag, which would leave
  // the remaining items unplayed.
  gTweens[i].killed = false;
  seek(i, 0, true);
  Function<void()> done = std::move(gTweens[i].onComplete);
  release(i);
  if (done) done();
}

// There are three cases. An item in a sequence is marked finished and stays allocated. A record
// that is being advanced is only marked, and advance() carries out the kill afterwards. Anything
// else is completed or freed right away.
void killRecord(uint32_t i, bool complete) {
  Tween& t = gTweens[i];
  if (t.inSequence) {  // the sequence drops it; the record goes with the sequence
    if (complete) seek(i, 0, true);
    // Set before the completion callback runs, so another kill from inside it finds the tween
    // inactive and does nothing.
    t.finished = true;
    Function<void()> done = complete ? std::move(t.onComplete) : Function<void()>();
    if (done) done();
    return;
  }
  if (t.busy) {
    t.killed = true;
    t.killComplete = complete;
    return;
  }
  if (complete) completeNow(i);
  else release(i);
}

// ---- the frame walk ----

void advance(Entry e, uint64_t frame) {
  Tween* t = live(e.index, e.generation);
  if (!t || t->inSequence || t->createdFrame == frame) return;
  // A tween whose owner was destroyed is dropped without its completion callback.
  if (t->bound && !t->owner) { release(e.index); return; }
  // Counts from the first frame and so includes the delay, which the seek functions subtract
  // again.
  t->elapsed += clock().delta(t->mode);
  t->playing = true;
  bool end = seek(e.index, t->elapsed, false);
  Tween& w = gTweens[e.index];
  if (w.killed) {
    if (w.killComplete) completeNow(e.index);
    else release(e.index);
    return;
  }
  if (!end) return;
  // Moved out first because release() resets the record. The callback then runs with the tween
  // already inactive and may start new ones, which can reuse the slot.
  Function<void()> done = std::move(w.onComplete);
  release(e.index);
  if (done) done();
}

Tween* editable(uint32_t index, uint32_t generation) { return live(index, generation); }

// A negative duration becomes 0, so the tween jumps to its end value the first time it runs past
// its delay. The list may hold at most the 4 values that fit in to.
Entry make(Kind kind, Object* owner, float duration, std::initializer_list<float> to) {
  Entry e = allocate(kind, owner);
  Tween& t = gTweens[e.index];
  t.duration = std::max(duration, 0.0f);
  int n = 0;
  for (float v : to) t.to[n++] = v;
  return e;
}

TweenHandle handleOf(Entry e) { return TweenHandle::fromParts(e.index, e.generation); }

TweenHandle objectTween(const char* what, Kind kind, Object* o, float duration, std::initializer_list<float> to) {
  if (!o) {
    log::warning(std::string(what) + ": no object to tween");
    return {};
  }
  return handleOf(make(kind, o, duration, to));
}

}  // namespace

// ---- handles ----

TweenHandle& TweenHandle::ease(Ease e) { return ease(e, kDefaultOvershoot, 0); }

TweenHandle& TweenHandle::ease(Ease e, float overshootOrAmplitude, float period) {
  if (Tween* t = editable(index_, generation_)) {
    t->ease = e;
    t->overshoot = overshootOrAmplitude;
    t->period = period;
  }
  return *this;
}

// Set this, and the loop count, before adding the tween to a sequence: addTween() measures the
// span once, and later changes do not move the sequence's length.
TweenHandle& TweenHandle::delay(float seconds) {
  if (Tween* t = editable(index_, generation_)) t->delay = std::max(seconds, 0.0f);
  return *this;
}

// Replaces an earlier callback; they do not add up.
TweenHandle& TweenHandle::onComplete(Function<void()> callback) {
  if (Tween* t = editable(index_, generation_)) t->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
  if (Tween* t = editable(index_, generation_)) {
    t->loops = loops == 0 ? 1 : loops;
    t->loopType = type;
  }
  return *this;
}

// Only the mode of a top-level record is read. Tweens inside a sequence follow the clock of the
// outermost sequence.
TweenHandle& TweenHandle::unscaled(bool unscaled) {
  if (Tween* t = editable(index_, generation_)) t->mode = unscaled ? TimeMode::Unscaled : TimeMode::Scaled;
  return *this;
}

// With complete set, the tween jumps to its end values and its completion callback runs. Otherwise
// the value stays where it is and no callback runs.
void TweenHandle::kill(bool complete) {
  if (live(index_, generation_)) killRecord(index_, complete);
}

bool TweenHandle::active() const { return live(index_, generation_) != nullptr; }

// The time of a single loop, without delay or repeats; 0 once the tween is gone.
float TweenHandle::duration() const {
  Tween* t = live(index_, generation_);
  if (!t) return 0;
  return t->kind == Kind::Sequence ? static_cast<float>(t->length) : t->duration;
}

// ---- sequences ----

namespace {

enum class Place { End, WithPrevious, At };

void addItem(TweenHandle seq, Item item) {
  Tween& s = gTweens[seq.index()];
  // Finds the place after any items with an equal start, so those run in the order they were
  // added.
  auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                             [](double start, const Item& i) { return start < i.start; });
  // Callbacks set this too, so a join right after appendCallback starts at the callback's time.
  s.lastStart = item.start;
  s.items.insert(at, std::move(item));
}

// advance() sets playing on a sequence's first counted frame, so items can be added until then.
// This keeps the item list from changing while runItems() walks it.
Tween* openSequence(TweenHandle seq) {
  Tween* s = live(seq.index(), seq.generation());
  if (!s || s->kind != Kind::Sequence) return nullptr;
  if (s->playing) {
    log::warning("Sequence already playing: nothing more can be added to it");
    return nullptr;
  }
  return s;
}

void addTween(TweenHandle seq, TweenHandle tween, Place place, double at) {
  Tween* s = openSequence(seq);
  if (!s) return;
  Tween* c = live(tween.index(), tween.generation());
  if (!c || c == s || c->inSequence || c->playing) {
    log::warning("Tween not added to the sequence: it is gone, playing, or in a sequence already");
    return;
  }
  if (c->loops < 0) {
    log::warning("Endless loops are not supported inside a sequence: the tween plays once");
    c->loops = 1;
  }
  // From here on the sequence owns the record: the frame walk ignores it and it is freed together
  // with the sequence.
  c->inSequence = true;
  double start = place == Place::End ? s->length : place == Place::WithPrevious ? s->lastStart : at;
  // Only ever grows. With a length of 2 and the last item at 1, joining a tween of 0.5 ends at 1.5
  // and leaves the length at 2, where the next append will start.
  s->length = std::max(s->length, start + span(*c));
  Item item;
  item.start = start;
  item.index = tween.index();
  item.generation = tween.generation();
  addItem(seq, std::move(item));
}

void addCallback(TweenHandle seq, double at, Function<void()> callback) {
  Tween* s = openSequence(seq);
  if (!s) return;
  s->length = std::max(s->length, at);
  Item item;
  item.start = at;
  item.isCallback = true;
  item.callback = std::move(callback);
  addItem(seq, std::move(item));
}

}  // namespace

Sequence& Sequence::append(TweenHandle tween) { addTween(handle_, tween, Place::End, 0); return *this; }
Sequence& Sequence::join(TweenHandle tween) { addTween(handle_, tween, Place::WithPrevious, 0); return *this; }
Sequence& Sequence::insert(float atSeconds, TweenHandle tween) {
  addTween(handle_, tween, Place::At, std::max(atSeconds, 0.0f));
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  // Needs no item: a greater length moves the next append back, or delays the end if nothing
  // follows.
  if (Tween* s = openSequence(handle_)) s->length += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  if (Tween* s = openSequence(handle_)) {
    double d = std::max(seconds, 0.0f);
    // Shifting every start by the same amount keeps the list sorted. With 0.5 added, items at 0
    // and 1 move to 0.5 and 1.5. lastStart moves along so that a later join still lines up with
    // its partner.
    for (Item& i : s->items) i.start += d;
    s->length += d;
    s->lastStart += d;
  }
  return *this;
}

Sequence& Sequence::appendCallback(Function<void()> callback) {
  Tween* s = openSequence(handle_);
  // Checked here as well because the length is read before addCallback() is entered.
  if (s) addCallback(handle_, s->length, std::move(callback));
  return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, Function<void()> callback) {
  addCallback(handle_, std::max(atSeconds, 0.0f), std::move(callback));
  return *this;
}

// With an owner, the sequence is dropped on the next walk after that object is destroyed, and
// killTweens() can find it.
Sequence sequence(Object* owner) { return Sequence(handleOf(allocate(Kind::Sequence, owner))); }

// ---- constructors ----

TweenHandle tweenFloat(Object* owner, Function<float()> getter, Function<void(float)> setter, float to, float duration) {
  // The getter is only stored here; it is first called when the tween gets past its delay.
  Entry e = make(Kind::Float, owner, duration, {to});
  gTweens[e.index].getFloat = std::move(getter);
  gTweens[e.index].setFloat = std::move(setter);
  return handleOf(e);
}

TweenHandle tweenVec2(Object* owner, Function<Vec2()> getter, Function<void(Vec2)> setter, Vec2 to, float duration) {
  Entry e = make(Kind::Vec2, owner, duration, {to.x, to.y});
  gTweens[e.index].getVec2 = std::move(getter);
  gTweens[e.index].setVec2 = std::move(setter);
  return handleOf(e);
}

TweenHandle tweenColor(Object* owner, Function<Color()> getter, Function<void(Color)> setter, Color to, float duration) {
  Entry e = make(Kind::Color, owner, duration, {to.r, to.g, to.b, to.a});
  gTweens[e.index].getColor = std::move(getter);
  gTweens[e.index].setColor = std::move(setter);
  return handleOf(e);
}

TweenHandle tweenValue(float from, float to, float duration, Function<void(float)> onUpdate, Object* owner) {
  Entry e = make(Kind::Value, owner, duration, {to});
  // Given up front, since capture() reads nothing for this kind.
  gTweens[e.index].from[0] = from;
  gTweens[e.index].setFloat = std::move(onUpdate);
  return handleOf(e);
}

TweenHandle moveTo(Object* o, Vec2 world, float d) { return objectTween("moveTo", Kind::Move, o, d, {world.x, world.y}); }
TweenHandle moveX(Object* o, float x, float d) { return objectTween("moveX", Kind::MoveX, o, d, {x}); }
TweenHandle moveY(Object* o, float y, float d) { return objectTween("moveY", Kind::MoveY, o, d, {y}); }
TweenHandle localMoveTo(Object* o, Vec2 p, float d) { return objectTween("localMoveTo", Kind::LocalMove, o, d, {p.x, p.y}); }
TweenHandle localMoveX(Object* o, float x, float d) { return objectTween("localMoveX", Kind::LocalMoveX, o, d, {x}); }
TweenHandle localMoveY(Object* o, float y, float d) { return objectTween("localMoveY", Kind::LocalMoveY, o, d, {y}); }
TweenHandle anchoredMoveTo(Object* o, Vec2 p, float d) { return objectTween("anchoredMoveTo", Kind::Anchored, o, d, {p.x, p.y}); }
TweenHandle scaleTo(Object* o, Vec2 s, float d) { return objectTween("scaleTo", Kind::Scale, o, d, {s.x, s.y}); }
TweenHandle scaleTo(Object* o, float s, float d) { return objectTween("scaleTo", Kind::Scale, o, d, {s, s}); }
TweenHandle rotateTo(Object* o, float deg, float d) { return objectTween("rotateTo", Kind::Rotate, o, d, {deg}); }

// ---- kill ----

int killTweens(Object* owner, bool complete) {
  if (!owner) return 0;
  HandleId id = owner->handleId();
  int killed = 0;
  // The size is read again on each pass because completion callbacks may add tweens. New ones
  // bound to the same owner are killed in this walk too.
  for (std::size_t k = 0; k < gActive.size(); ++k) {
    Entry e = gActive[k];
    Tween* t = live(e.index, e.generation);
    // A tween inside a sequence is left to that sequence, even if it acts on this owner.
    if (!t || t->inSequence || !t->bound || !(t->ownerId == id)) continue;
    killRecord(e.index, complete);
    ++killed;
  }
  return killed;
}

namespace detail {

void runTweens() {
  uint64_t frame = clock().frameCount();
  std::size_t count = gActive.size();  // tweens made during the walk start next frame
  for (std::size_t k = 0; k < count; ++k) advance(gActive[k], frame);
  // Entries that joined a sequence are dropped as well; from then on the sequence's item list is
  // what leads to the record.
  std::erase_if(gActive, [](const Entry& e) {
    Tween* t = live(e.index, e.generation);
    return !t || t->inSequence;
  });
}

void clearTweens() {
  // Top-level records go first, and each sequence takes its items with it. No completion callbacks
  // run.
  for (const Entry& e : gActive)
    if (Tween* t = live(e.index, e.generation); t && !t->inSequence) release(e.index);
  for (const Entry& e : gActive)
    if (live(e.index, e.generation)) release(e.index);  // orphaned sequence items
  gActive.clear();
}

// Counts a sequence as one, whatever it holds. Scene::secondsUntilDue() returns 0 while this is
// above zero, and tweens still in their delay count too.
std::size_t activeTweenCount() {
  std::size_t n = 0;
  for (const Entry& e : gActive)
    if (Tween* t = live(e.index, e.generation); t && !t->inSequence) ++n;
  return n;
}

}  // namespace detail
}  // namespace eng
