#include "eng/platform/canvas.hpp"

namespace eng {

void CanvasMapping::setOutputSize(int widthPx, int heightPx) {
  outW_ = std::max(widthPx, 1);
  outH_ = std::max(heightPx, 1);
  scale_ = std::min(outW_ / kCanvasWidth, outH_ / kCanvasHeight);
  offsetX_ = (outW_ - kCanvasWidth * scale_) * 0.5f;
  offsetY_ = (outH_ - kCanvasHeight * scale_) * 0.5f;
}

Rect CanvasMapping::canvasRectToPixels(Rect canvas) const {
  const Vec2 topLeft = canvasToPixel({canvas.x, canvas.y + canvas.h});
  return {topLeft.x, topLeft.y, canvas.w * scale_, canvas.h * scale_};
}

}  // namespace eng
