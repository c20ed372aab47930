// Tweens of widget values, on the core's generic tweens (tween.hpp for timing, easing,
// sequences and kill rules). The owner is the widget's object, so killTweens(object) and
// destroying the object stop them; a widget destroyed on its own stops being written.
//
//   eng::fadeImage(icon, 0, 0.3f).ease(eng::Ease::InCubic).onComplete([=] { hide(); });
//   eng::fadeGroup(panel, 1, 0.2f);  eng::tweenFillAmount(bar, 0.75f, 0.5f);
// A null widget gives an empty (inactive) handle. Not supported: tweening sprites or text
// strings (set them at the end through onComplete).
#pragma once
#include "eng/core/tween.hpp"

namespace eng {

class Image;
class Text;
class CanvasGroup;
class Graphic;

TweenHandle tweenColor(Graphic* graphic, Color to, float duration);   // Image or Text colour
TweenHandle fadeGraphic(Graphic* graphic, float alpha, float duration);
TweenHandle tweenImageColor(Image* image, Color to, float duration);
TweenHandle fadeImage(Image* image, float alpha, float duration);      // alpha 0..1
TweenHandle tweenTextColor(Text* text, Color to, float duration);
TweenHandle fadeText(Text* text, float alpha, float duration);
TweenHandle fadeGroup(CanvasGroup* group, float alpha, float duration);
TweenHandle tweenFillAmount(Image* image, float amount, float duration);  // 0..1

}  // namespace eng
