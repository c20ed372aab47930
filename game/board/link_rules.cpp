/*
 * Pure geometry for drawing a path: a neighbour test, and the conversion of a pointer offset into
 * a one-cell step by way of its angle from up and a sector class.
 */
#include "game/board/link_rules.hpp"

#include <cmath>
#include <cstdlib>

bool IsNeighbour(CellPos a, CellPos b) {
  // Widened to 64 bits because subtracting a negative coordinate from kNoCell's 2147483647 would
  // overflow 32 bits.
  const int64_t dx = std::llabs(int64_t(a.x) - b.x), dy = std::llabs(int64_t(a.y) - b.y);
  return dx <= 1 && dy <= 1 && !(dx == 0 && dy == 0);
}

float AngleFromUp(eng::Vec2 v) {
  const float length = v.length();
  if (length < 1e-15f) return 0;
  // Rounding can push the ratio just past 1, where acos would give NaN.
  const float cosine = std::clamp(v.y / length, -1.f, 1.f);
  return std::acos(cosine) * (180.f / eng::kPi);
}

IncrementalDir DragStepClass(float angle) {
  float e = std::fmod(angle, 90.f);
  int i = 0;
  while (i < 3 && e > kDragSectorWidths[i]) e -= kDragSectorWidths[i++];
  // Past 90 degrees the outer sectors swap meaning: 100 leaves 10, sector 0, which is X; 170
  // leaves 80, then 57.5, then 12.5, sector 2, which is Y.
  if (angle <= 90.f || i == 1) return static_cast<IncrementalDir>(i);
  return i == 0 ? IncrementalDir::X : IncrementalDir::Y;
}

CellPos DragStep(eng::Vec2 toPointer) {
  const float length = toPointer.length();
  const eng::Vec2 v = length < 1e-15f ? eng::Vec2{} : toPointer / length;
  const float angle = AngleFromUp(v);
  const int g = v.x >= 0 ? 1 : -1;
  const int h = angle <= 90.f ? 1 : -1;
  switch (DragStepClass(angle)) {
    case IncrementalDir::X: return {g, 0};
    case IncrementalDir::Slant: return {g, h};
    case IncrementalDir::Y: return {0, h};
  }
  return {0, 0};
}
