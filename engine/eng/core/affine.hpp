// 2x3 affine matrix for 2D transforms: p' = (a*x + c*y + tx, b*x + d*y + ty).
// Columns (a,b) and (c,d) are the images of the x and y axes. Rotation is in degrees,
// counter-clockwise (y up).
#pragma once
#include <cmath>

#include "eng/core/math.hpp"

namespace eng {

struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Translate * rotate * scale: the local matrix of a scene object.
  static Affine trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * (kPi / 180.0f);
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }  // no translation
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  // Inverse; a degenerate matrix (zero scale) gives the identity.
  Affine inverse() const {
    float det = determinant();
    if (det == 0.0f) return {};
    float id = 1.0f / det;
    float ia = d * id, ib = -b * id, ic = -c * id, idd = a * id;
    return {ia, ib, ic, idd, -(ia * tx + ic * ty), -(ib * tx + idd * ty)};
  }
};

}  // namespace eng
