#include "game/presentation/tween_util.hpp"

#include <cmath>
#include <type_traits>

#include "eng/core/object.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"

namespace {

eng::Vec2 Rounded(eng::Vec2 v) { return {std::round(v.x), std::round(v.y)}; }

}  // namespace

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
  eng::Object* o = object();
  if (!snap) return Add(eng::moveTo(o, {x, y}, time));
  return Add(eng::tweenVec2(o, [o] { return o->position(); }, [o](eng::Vec2 p) { o->setPosition(Rounded(p)); },
                            {x, y}, time));
}

TweenUtil& TweenUtil::DOLocalMove(float x, float y, float, float time, bool snap) {
  eng::Object* o = object();
  if (!snap) return Add(eng::localMoveTo(o, {x, y}, time));
  return Add(eng::tweenVec2(o, [o] { return o->localPosition(); },
                            [o](eng::Vec2 p) { o->setLocalPosition(Rounded(p)); }, {x, y}, time));
}

TweenUtil& TweenUtil::DOLocalMoveY(float y, float time, bool snap) {
  eng::Object* o = object();
  if (!snap) return Add(eng::localMoveY(o, y, time));
  return Add(eng::tweenFloat(o, [o] { return o->localPosition().y; },
                             [o](float v) { o->setLocalPosition({o->localPosition().x, std::round(v)}); }, y, time));
}

TweenUtil& TweenUtil::DoScale(float x, float y, float, float time) { return Add(eng::scaleTo(object(), {x, y}, time)); }

// Widget tweens read and write through a handle, so a widget removed mid-tween is skipped.
template <class W, class V, class Get, class Set>
eng::TweenHandle WidgetTween(eng::Object* o, V to, float time, Get get, Set set) {
  eng::Weak<W> w(o->getComponent<W>());
  if constexpr (std::is_same_v<V, eng::Color>)
    return eng::tweenColor(o, [w, get] { return w ? get(*w.get()) : V{}; },
                           [w, set](V v) { if (W* p = w.get()) set(*p, v); }, to, time);
  else
    return eng::tweenFloat(o, [w, get] { return w ? get(*w.get()) : V{}; },
                           [w, set](V v) { if (W* p = w.get()) set(*p, v); }, to, time);
}

TweenUtil& TweenUtil::DoColor(eng::Color color, float time) {
  return Add(WidgetTween<eng::Image>(object(), color, time, [](eng::Image& i) { return i.color; },
                                     [](eng::Image& i, eng::Color c) { i.color = c; }));
}

TweenUtil& TweenUtil::DoFadeText(float alpha, float time) {
  return Add(WidgetTween<eng::Text>(object(), alpha, time, [](eng::Text& t) { return t.alpha(); },
                                    [](eng::Text& t, float a) { t.setAlpha(a); }));
}

TweenUtil& TweenUtil::DoCanvasFade(float alpha, float time) {
  return Add(WidgetTween<eng::CanvasGroup>(object(), alpha, time, [](eng::CanvasGroup& g) { return g.alpha; },
                                           [](eng::CanvasGroup& g, float a) { g.alpha = a; }));
}

TweenUtil& TweenUtil::DOToRiseNum(int initnum, int endnum, float time, eng::Function<void(int)> cb) {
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
  Target().delay(time);
  return *this;
}

void TweenUtil::OnComplete(eng::Function<void()> cb) {
  Target().onComplete(std::move(cb));
  Reset();
}

void TweenUtil::Kill() {
  tempTweener_.kill();
  tempSeq_.kill();
  eng::killTweens(object());
  Reset();
}

void TweenUtil::Clear() { Reset(); }

void TweenUtil::Reset() {
  tempSeq_ = eng::Sequence();
  tempTweener_ = eng::TweenHandle();
  seqOpen_ = false;
}
