/*
 * Fits the canvas to an output size and tests whether a transformed rectangle can be skipped.
 */
#include "eng/platform/canvas.hpp"

namespace eng {

void CanvasMapping::setOutputSize(int widthPx, int heightPx) {
  // At least one pixel keeps scale_ above zero, as pixelToCanvas divides by it. A 1024 x 2020
  // output gives scale 1 and offsetY_ 100.
  outW_ = std::max(widthPx, 1);
  outH_ = std::max(heightPx, 1);
  scale_ = std::min(outW_ / kCanvasWidth, outH_ / kCanvasHeight);
  offsetX_ = (outW_ - kCanvasWidth * scale_) * 0.5f;
  offsetY_ = (outH_ - kCanvasHeight * scale_) * 0.5f;
}

Rect CanvasMapping::canvasRectToPixels(Rect canvas) const {
  // With y up, the top edge is y + h.
  const Vec2 topLeft = canvasToPixel({canvas.x, canvas.y + canvas.h});
  return {topLeft.x, topLeft.y, canvas.w * scale_, canvas.h * scale_};
}

bool whollyOffCanvas(const Affine& world, Rect r, float margin) {
  const Vec2 c[4] = {world.apply({r.x - margin, r.y - margin}), world.apply({r.x + r.w + margin, r.y - margin}),
                     world.apply({r.x + r.w + margin, r.y + r.h + margin}), world.apply({r.x - margin, r.y + r.h + margin})};
  // All four corners must pass the same edge; corners beyond different edges may still span the
  // canvas.
  const auto all = [&c](auto beyond) { return beyond(c[0]) && beyond(c[1]) && beyond(c[2]) && beyond(c[3]); };
  return all([](Vec2 p) { return p.x < -kCanvasWidth / 2; }) || all([](Vec2 p) { return p.x > kCanvasWidth / 2; }) ||
         all([](Vec2 p) { return p.y < -kCanvasHeight / 2; }) || all([](Vec2 p) { return p.y > kCanvasHeight / 2; });
}

}  // namespace eng
