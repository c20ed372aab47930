#include "game/board/link_rules.hpp"

#include <cmath>
#include <cstdlib>

#include "game/config/constant.hpp"

std::optional<CellPos> CellUnderPress(eng::Vec2 gridPoint) {
  const float fx = std::floor(gridPoint.x), fy = std::floor(gridPoint.y);
  if (!(fx >= 0 && fx < Constant::MAX_COLUMN && fy >= 0 && fy < Constant::MAX_ROW)) return std::nullopt;
  return CellPos{static_cast<int>(fx), static_cast<int>(fy)};
}

std::optional<CellPos> CellUnderFinger(eng::Vec2 gridPoint) {
  const std::optional<CellPos> cell = CellUnderPress(gridPoint);
  if (!cell) return std::nullopt;
  const eng::Vec2 centre{static_cast<float>(cell->x) + 0.5f, static_cast<float>(cell->y) + 0.5f};
  if (eng::Vec2::distance(gridPoint, centre) > kFingerCellRadius) return std::nullopt;
  return cell;
}

bool IsNeighbour(CellPos a, CellPos b) {
  const int64_t dx = std::llabs(int64_t(a.x) - b.x), dy = std::llabs(int64_t(a.y) - b.y);
  return dx <= 1 && dy <= 1 && !(dx == 0 && dy == 0);
}

float AngleFromUp(eng::Vec2 v) {
  const float length = v.length();
  if (length < 1e-15f) return 0;
  const float cosine = std::clamp(v.y / length, -1.f, 1.f);
  return std::acos(cosine) * (180.f / eng::kPi);
}

IncrementalDir DragStepClass(float angle) {
  float e = std::fmod(angle, 90.f);
  int i = 0;
  while (i < 3 && e > kDragSectorWidths[i]) e -= kDragSectorWidths[i++];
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
