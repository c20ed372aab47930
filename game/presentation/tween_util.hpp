// TweenUtil: the game's tween builder, one per scene node (added by TweenManager::SetTween).
// A caller chains animations and settings and ends with OnComplete, Kill or Clear:
//
//   TweenManager::instance().SetTween(tile).DOLocalMoveY(y0 + 50, 0.3f, false)
//       .DoFadeText(0, 0.35f).SetDelay(0.3f).OnComplete([=] { park(tile); });
//
// The builder rule: every animation call creates one tween of the node. With a sequence
// open (DOSequence) it is appended to the sequence, one after another; otherwise it
// becomes the "last tween", replacing the previous reference while the previous tween
// keeps running on its own. SetEase, SetDelay and OnComplete apply to the open sequence
// when there is one, else to the last tween only. So the easing of a sequence shapes the
// whole sequence, and without one only the last tween created.
//
// Durations in seconds; positions in canvas units; z arguments are accepted and ignored
// (the engine is 2D). snap rounds the animated position to whole units each frame.
// DoColor, DoFadeText and DoCanvasFade act on the node's own Image, Text or CanvasGroup;
// a node without one waits out the time instead, so the chain keeps its timing.
// The tweens are owned by the node: destroying it kills them without callbacks.
// Every duration and delay is multiplied by the shared time scale (1; less with the
// reduced-motion setting). Only interface animations use this builder, never the board's
// own timing, so a shorter scale changes no game outcome.
// Not supported: more than one open sequence per builder, settings before the first
// animation (they are ignored), relative moves.
#pragma once
#include "eng/core/component.hpp"
#include "eng/core/ease.hpp"
#include "eng/core/function.hpp"
#include "eng/core/math.hpp"
#include "eng/core/tween.hpp"

class TweenUtil : public eng::Component {
 public:
  TweenUtil& DOSequence();  // opens a sequence; later animations are appended to it
  TweenUtil& DOMove(float x, float y, float z, float time, bool snap = false);       // world position
  TweenUtil& DOLocalMove(float x, float y, float z, float time, bool snap = false);  // local position
  TweenUtil& DOLocalMoveY(float y, float time, bool snap = false);                   // local y only
  TweenUtil& DoScale(float x, float y, float z, float time);
  TweenUtil& DoColor(eng::Color color, float time);   // the node's Image colour
  TweenUtil& DoFadeText(float alpha, float time);     // the node's Text alpha, 0..1
  TweenUtil& DoCanvasFade(float alpha, float time);   // the node's CanvasGroup alpha, 0..1
  // Counts an integer from initnum to endnum, calling cb with the value rounded to the nearest integer every frame.
  TweenUtil& DOToRiseNum(int initnum, int endnum, float time, eng::Function<void(int)> cb);

  TweenUtil& SetEase(eng::Ease ease);
  TweenUtil& SetDelay(float time);
  void OnComplete(eng::Function<void()> cb);  // then resets the builder
  void Kill();   // stops the last tween, the open sequence and every tween of the node; resets
  void Clear();  // resets without stopping anything

  static void SetTimeScale(float scale);
  static float TimeScale();
  static float Shortened(float seconds);  // seconds x the time scale

  // Builder state, read by tests and by TweenUI.
  eng::Object* tempTrans() const { return object(); }
  bool HasSequence() const { return seqOpen_; }
  eng::Sequence tempSeq() const { return tempSeq_; }
  eng::TweenHandle tempTweener() const { return tempTweener_; }
  void Reset();  // no sequence, no last tween

 private:
  TweenUtil& Add(eng::TweenHandle tween);  // the builder rule
  eng::TweenHandle Target() const { return seqOpen_ ? tempSeq_.handle() : tempTweener_; }

  eng::Sequence tempSeq_;
  eng::TweenHandle tempTweener_;
  bool seqOpen_ = false;
};
