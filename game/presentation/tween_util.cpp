/*
 * Each animation call scales its time, creates an engine tween on the node and hands it to Add,
 * which appends it to the open sequence or keeps it as the last tween. Settings reach that tween
 * or sequence through Target, so they must follow the animation they shape. The time scale is one
 * value shared by all builders and read at the moment of each call, so changing it leaves tweens
 * already created as they are.
 */
#include "game/presentation/tween_util.hpp"

#include <cmath>

#include "eng/core/object.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "eng/ui/ui_tweens.hpp"

namespace {

eng::Vec2 Rounded(eng::Vec2 v) { return {std::round(v.x), std::round(v.y)}; }

float gTimeScale = 1.f;

}  // namespace

void TweenUtil::SetTimeScale(float scale) { gTimeScale = scale; }
float TweenUtil::TimeScale() { return gTimeScale; }
// With a scale of 0.5, 0.3 s becomes 0.15 s. The scale is not clamped.
float TweenUtil::Shortened(float seconds) { return seconds * gTimeScale; }

// Overwriting tempTweener_ only forgets the earlier tween; it does not stop it.
TweenUtil& TweenUtil::Add(eng::TweenHandle tween) {
  if (seqOpen_) tempSeq_.append(tween);
  else tempTweener_ = tween;
  return *this;
}

TweenUtil& TweenUtil::DOSequence() {
  tempSeq_ = eng::sequence(object());
  seqOpen_ = true;
  return *this;
}

TweenUtil& TweenUtil::DOMove(float x, float y, float, float time, bool snap) {
  time = Shortened(time);
  eng::Object* o = object();
  if (!snap) return Add(eng::moveTo(o, {x, y}, time));
  return Add(eng::tweenVec2(o, [o] { return o->position(); }, [o](eng::Vec2 p) { o->setPosition(Rounded(p)); },
                            {x, y}, time));
}

TweenUtil& TweenUtil::DOLocalMove(float x, float y, float, float time, bool snap) {
  time = Shortened(time);
  eng::Object* o = object();
  if (!snap) return Add(eng::localMoveTo(o, {x, y}, time));
  return Add(eng::tweenVec2(o, [o] { return o->localPosition(); },
                            [o](eng::Vec2 p) { o->setLocalPosition(Rounded(p)); }, {x, y}, time));
}

TweenUtil& TweenUtil::DOLocalMoveY(float y, float time, bool snap) {
  time = Shortened(time);
  eng::Object* o = object();
  if (!snap) return Add(eng::localMoveY(o, y, time));
  // x is read again at each step, so another tween moving the node sideways at the same time is
  // not undone.
  return Add(eng::tweenFloat(o, [o] { return o->localPosition().y; },
                             [o](float v) { o->setLocalPosition({o->localPosition().x, std::round(v)}); }, y, time));
}

TweenUtil& TweenUtil::DoScale(float x, float y, float, float time) {
  time = Shortened(time);
  return Add(eng::scaleTo(object(), {x, y}, time));
}

// A node without the widget still gets a tween of the same length, so the chain's
// delays and completion callbacks keep their timing.
static eng::TweenHandle OrPause(eng::TweenHandle widgetTween, eng::Object* o, float time) {
  // An inactive handle means the widget tween could not be made; an empty tween from 0 to 0 takes
  // its place.
  if (widgetTween.active()) return widgetTween;
  return eng::tweenValue(0, 0, time, [](float) {}, o);
}

TweenUtil& TweenUtil::DoColor(eng::Color color, float time) {
  time = Shortened(time);
  return Add(OrPause(eng::tweenImageColor(object()->getComponent<eng::Image>(), color, time), object(), time));
}

TweenUtil& TweenUtil::DoFadeText(float alpha, float time) {
  time = Shortened(time);
  return Add(OrPause(eng::fadeText(object()->getComponent<eng::Text>(), alpha, time), object(), time));
}

TweenUtil& TweenUtil::DoCanvasFade(float alpha, float time) {
  time = Shortened(time);
  return Add(OrPause(eng::fadeGroup(object()->getComponent<eng::CanvasGroup>(), alpha, time), object(), time));
}

TweenUtil& TweenUtil::DOToRiseNum(int initnum, int endnum, float time, eng::Function<void(int)> cb) {
  time = Shortened(time);
  // lround sends halves away from zero: counting from 0 to 3, the value 1.5 is reported as 2.
  auto report = [cb = std::move(cb)](float v) {
    if (cb) cb(static_cast<int>(std::lround(v)));
  };
  return Add(eng::tweenValue(float(initnum), float(endnum), time, std::move(report), object()));
}

TweenUtil& TweenUtil::SetEase(eng::Ease ease) {
  Target().ease(ease);
  return *this;
}

TweenUtil& TweenUtil::SetDelay(float time) {
  time = Shortened(time);
  Target().delay(time);
  return *this;
}

void TweenUtil::OnComplete(eng::Function<void()> cb) {
  Target().onComplete(std::move(cb));
  // The tween keeps running. Without the reset, the next chain on this node would still append to
  // the old sequence if one was open.
  Reset();
}

void TweenUtil::Kill() {
  tempTweener_.kill();
  tempSeq_.kill();
  // Needed besides the two handles, because tweens replaced as the last tween are no longer
  // referenced here but may still run.
  eng::killTweens(object());
  Reset();
}

void TweenUtil::Clear() { Reset(); }

void TweenUtil::Reset() {
  tempSeq_ = eng::Sequence();
  tempTweener_ = eng::TweenHandle();
  seqOpen_ = false;
}
