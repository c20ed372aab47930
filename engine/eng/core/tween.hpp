// Tweens: values animated over time, processed centrally in Scene::step's tween phase and
// bound to an owner object (killed when it is destroyed, or by killTweens(owner)).
//
//   eng::moveTo(tile, target, 0.3f).ease(eng::Ease::InBack).delay(0.6f).onComplete([=] { land(); });
//   eng::Sequence s = eng::sequence(node);
//   s.append(eng::localMoveY(node, y0 + 50, 0.3f)).join(eng::scaleTo(node, {1.2f, 1.2f}, 0.3f))
//    .appendInterval(0.1f).appendCallback([] { ... }).ease(eng::Ease::OutCubic);
//
// Timing: a tween created in frame N first advances in frame N+1 by that frame's dt. Its
// start value is read when it starts (after its delay). Elapsed time accumulates and the
// tween is evaluated at its position, so the surplus of a finished step carries into the
// next one (Godot's rule): a sequence takes the same total time at any frame rate. The
// final frame sets the exact end value, then onComplete runs.
//
// Default ease: OutQuad for tweens (the usual tweening-library default), Linear for
// sequences.
//
// Sequences (DOTween's model): append places a tween at the current end, join at the start
// of the previous item, insert at an absolute time; appendInterval/prependInterval add
// empty time; appendCallback/insertCallback call at a time. A tween's own delay, ease and
// loops apply inside its slot: set them before adding it (its slot length is fixed then).
// The sequence's ease remaps the sequence's time. A tween must be added before it starts
// playing (in the frame it was created); nothing can be added to a playing sequence;
// sequences nest. Items run in time order; a finished item is not touched again. An item
// whose owner is destroyed is skipped; the sequence goes on.
//
// Ownership: killTweens(owner) and destroying the owner kill the top-level tweens and
// sequences bound to it. Unbound tweens (owner null) live until they end or are killed.
//
// Time scale: tweens follow the scaled clock unless unscaled(). A steady frame with
// running tweens allocates nothing: tween records are pooled and callbacks live in
// eng::Function's inline buffer.
// Not supported: pausing, rewinding, playing backwards, speed-based durations, paths,
// relative (from-current) modes; pass the absolute target instead.
#pragma once
#include <cstdint>
#include <utility>

#include "eng/core/clock.hpp"
#include "eng/core/ease.hpp"
#include "eng/core/function.hpp"
#include "eng/core/math.hpp"

namespace eng {

class Object;

enum class LoopType { Restart, Yoyo };

class TweenHandle {
 public:
  TweenHandle() = default;
  // Builder settings; each is ignored on a stale handle.
  TweenHandle& ease(Ease ease);
  TweenHandle& ease(Ease ease, float overshootOrAmplitude, float period = 0);
  TweenHandle& delay(float seconds);
  TweenHandle& onComplete(Function<void()> callback);
  TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever (not inside a sequence)
  TweenHandle& unscaled(bool unscaled = true);

  // Stops it now. complete=true jumps to the end values (in time order for a sequence),
  // running the completion callbacks; false leaves values where they are, no callbacks.
  void kill(bool complete = false);
  bool active() const;       // created and neither finished nor killed
  float duration() const;    // one loop, without delay; 0 when stale
  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }
  static TweenHandle fromParts(uint32_t index, uint32_t generation) { TweenHandle h; h.index_ = index; h.generation_ = generation; return h; }

 private:
  uint32_t index_ = 0, generation_ = 0;
};

class Sequence {
 public:
  Sequence() = default;
  explicit Sequence(TweenHandle handle) : handle_(handle) {}
  Sequence& append(TweenHandle tween);
  Sequence& join(TweenHandle tween);
  Sequence& insert(float atSeconds, TweenHandle tween);
  Sequence& append(Sequence inner) { return append(inner.handle_); }
  Sequence& join(Sequence inner) { return join(inner.handle_); }
  Sequence& insert(float atSeconds, Sequence inner) { return insert(atSeconds, inner.handle_); }
  Sequence& appendInterval(float seconds);
  Sequence& prependInterval(float seconds);  // shifts everything already in it
  Sequence& appendCallback(Function<void()> callback);
  Sequence& insertCallback(float atSeconds, Function<void()> callback);

  Sequence& ease(Ease ease) { handle_.ease(ease); return *this; }
  Sequence& ease(Ease ease, float overshootOrAmplitude, float period = 0) { handle_.ease(ease, overshootOrAmplitude, period); return *this; }
  Sequence& delay(float seconds) { handle_.delay(seconds); return *this; }
  Sequence& onComplete(Function<void()> callback) { handle_.onComplete(std::move(callback)); return *this; }
  Sequence& setLoops(int loops, LoopType type = LoopType::Restart) { handle_.setLoops(loops, type); return *this; }
  Sequence& unscaled(bool unscaled = true) { handle_.unscaled(unscaled); return *this; }
  void kill(bool complete = false) { handle_.kill(complete); }
  bool active() const { return handle_.active(); }
  float duration() const { return handle_.duration(); }
  TweenHandle handle() const { return handle_; }

 private:
  TweenHandle handle_;
};

// ---- generic: getter read at start, setter called every frame; owner may be null ----
TweenHandle tweenFloat(Object* owner, Function<float()> getter, Function<void(float)> setter, float to, float duration);
TweenHandle tweenVec2(Object* owner, Function<Vec2()> getter, Function<void(Vec2)> setter, Vec2 to, float duration);
TweenHandle tweenColor(Object* owner, Function<Color()> getter, Function<void(Color)> setter, Color to, float duration);
// A counted value from `from` to `to`, reported through onUpdate every frame (DOTween's To).
TweenHandle tweenValue(float from, float to, float duration, Function<void(float)> onUpdate, Object* owner = nullptr);

// ---- object conveniences (owner = the object); durations in seconds ----
TweenHandle moveTo(Object* object, Vec2 world, float duration);
TweenHandle moveX(Object* object, float worldX, float duration);
TweenHandle moveY(Object* object, float worldY, float duration);
TweenHandle localMoveTo(Object* object, Vec2 local, float duration);
TweenHandle localMoveX(Object* object, float localX, float duration);
TweenHandle localMoveY(Object* object, float localY, float duration);
TweenHandle anchoredMoveTo(Object* object, Vec2 anchored, float duration);
TweenHandle scaleTo(Object* object, Vec2 scale, float duration);
TweenHandle scaleTo(Object* object, float uniformScale, float duration);
TweenHandle rotateTo(Object* object, float localDegrees, float duration);  // no wrap: 350 -> 10 turns back 340 degrees

Sequence sequence(Object* owner = nullptr);

// Kills every tween and sequence owned by `owner` (see TweenHandle::kill for `complete`).
// Returns how many were killed.
int killTweens(Object* owner, bool complete = false);

namespace detail {
void runTweens();
void clearTweens();
std::size_t activeTweenCount();  // top-level tweens and sequences alive (tests, bench)
}  // namespace detail

}  // namespace eng
