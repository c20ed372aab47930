/*
 * Animates widget colours, alpha and fill amounts by wrapping one field of a widget in a getter
 * and a setter and handing both to the core's generic tweens. The lambdas hold a weak handle
 * instead of the raw pointer and resolve it again on each call, since the widget can go away while
 * its object and the tween live on. The Image and Text variants forward to the two Graphic
 * functions.
 */
#include "eng/ui/ui_tweens.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"

namespace eng {

// Writes the whole colour, alpha included, so a fade running on the same graphic at the same time
// competes with it for the alpha.
TweenHandle tweenColor(Graphic* g, Color to, float duration) {
  if (!g) return {};
  Weak<Component> w = g->weak();
  auto get = [w]() { Component* c = w.get(); return c ? static_cast<Graphic*>(c)->color : Color{}; };
  auto set = [w](Color v) { if (Component* c = w.get()) static_cast<Graphic*>(c)->color = v; };
  // The five arguments select the core's generic tween; the three-argument overload above would
  // not match.
  return eng::tweenColor(g->object(), get, set, to, duration);
}

TweenHandle fadeGraphic(Graphic* g, float alpha, float duration) {
  if (!g) return {};
  Weak<Component> w = g->weak();
  auto get = [w]() { Component* c = w.get(); return c ? static_cast<Graphic*>(c)->color.a : 0.f; };
  // Only the alpha is written, so red, green and blue set by other code during the fade survive.
  auto set = [w](float v) { if (Component* c = w.get()) static_cast<Graphic*>(c)->color.a = v; };
  return tweenFloat(g->object(), get, set, alpha, duration);
}

// The cast keeps a null image null, so the check in tweenColor covers it.
TweenHandle tweenImageColor(Image* image, Color to, float duration) { return tweenColor(static_cast<Graphic*>(image), to, duration); }
TweenHandle fadeImage(Image* image, float alpha, float duration) { return fadeGraphic(image, alpha, duration); }
TweenHandle tweenTextColor(Text* text, Color to, float duration) { return tweenColor(static_cast<Graphic*>(text), to, duration); }
TweenHandle fadeText(Text* text, float alpha, float duration) { return fadeGraphic(text, alpha, duration); }

TweenHandle fadeGroup(CanvasGroup* group, float alpha, float duration) {
  if (!group) return {};
  Weak<Component> w = group->weak();
  // The value lives in the group itself; the colours of the graphics under it are not touched.
  auto get = [w]() { Component* c = w.get(); return c ? static_cast<CanvasGroup*>(c)->alpha : 0.f; };
  auto set = [w](float v) { if (Component* c = w.get()) static_cast<CanvasGroup*>(c)->alpha = v; };
  return tweenFloat(group->object(), get, set, alpha, duration);
}

TweenHandle tweenFillAmount(Image* image, float amount, float duration) {
  if (!image) return {};
  Weak<Component> w = image->weak();
  auto get = [w]() { Component* c = w.get(); return c ? static_cast<Image*>(c)->fillAmount : 0.f; };
  auto set = [w](float v) { if (Component* c = w.get()) static_cast<Image*>(c)->fillAmount = v; };
  return tweenFloat(image->object(), get, set, amount, duration);
}

}  // namespace eng
