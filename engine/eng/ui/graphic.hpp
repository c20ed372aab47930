// eng::Graphic: the base of everything drawn from a rectangle that pointer rays can hit
// (Image, Text). It holds the colour, the raycastTarget flag and a tint that Button and
// Toggle use for press feedback without touching the colour the game set or tweens.
//
// Hit test: a graphic is hit where a point lies inside its rectangle (localRect(), any
// rotation or scale) and hitFilter() accepts it; the ray-cast adds the rules of the
// hierarchy (activity, CanvasGroup, masks), see raycaster.hpp.
// Not supported: alpha-threshold hits, per-vertex colours, materials other than an
// Image's (material.hpp).
#pragma once
#include "eng/core/math.hpp"
#include "eng/core/object.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/ui_behaviour.hpp"

namespace eng {

class Graphic : public UiBehaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  // Multiplied into the colour when drawn; white = none. Set by Button/Toggle feedback.
  Color tint() const { return tint_; }
  void setTint(Color t) { tint_ = t; }
  // The colour this graphic is drawn with: colour x tint, alpha x the groups' alpha.
  Color drawColor(const DrawContext& ctx) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * ctx.alpha};
  }
  // `local` in this object's local space. Default: inside the rectangle.
  virtual bool hitTest(Vec2 local) const { return object()->localRect().contains(local) && hitFilter(local); }
  // Extra refusal inside the rectangle (the holes of a mask image); true = hit.
  virtual bool hitFilter(Vec2 local) const { return true; }

  static void describe(FieldList<Graphic>& f) { f.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget); }

 protected:
  Graphic() : UiBehaviour(kDraws | kGraphic) {}

 private:
  Color tint_ = Color::white();
};

}  // namespace eng
