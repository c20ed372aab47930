// The design canvas and how it lands on the output: 1024 x 1820 units, origin at the
// centre, x right, y up, scaled uniformly to fit the output and centred, with black bars
// on the two sides that do not fit. Pure arithmetic, no SDL: the renderer, the event
// pump and tests share it.
#pragma once
#include "eng/core/affine.hpp"
#include "eng/core/math.hpp"

namespace eng {

inline constexpr float kCanvasWidth = 1024.f;
inline constexpr float kCanvasHeight = 1820.f;

// Whether `local` (a rectangle in an object's own units, grown by `margin` units on every
// side), placed on the canvas by `world`, lies wholly beyond one edge of the canvas, so
// nothing of it can show. Conservative: a rectangle across a corner counts as on it.
bool whollyOffCanvas(const Affine& world, Rect local, float margin = 0);

class CanvasMapping {
 public:
  CanvasMapping() { setOutputSize(540, 960); }
  // Output size in pixels (the render target, not the window in screen points).
  void setOutputSize(int widthPx, int heightPx);
  Vec2 outputSize() const { return {float(outW_), float(outH_)}; }
  // Pixels per canvas unit; 0.527 for the default 540 x 960 output.
  float pixelsPerUnit() const { return scale_; }
  // Pixel coordinates have their origin at the top-left of the output, y down.
  Vec2 canvasToPixel(Vec2 canvas) const {
    return {offsetX_ + (canvas.x + kCanvasWidth * 0.5f) * scale_,
            offsetY_ + (kCanvasHeight * 0.5f - canvas.y) * scale_};
  }
  Vec2 pixelToCanvas(Vec2 px) const {
    return {(px.x - offsetX_) / scale_ - kCanvasWidth * 0.5f,
            kCanvasHeight * 0.5f - (px.y - offsetY_) / scale_};
  }
  // A canvas rectangle (min corner = bottom-left) as a pixel rectangle (min = top-left).
  Rect canvasRectToPixels(Rect canvas) const;
  // Where the whole canvas lands on the output, in pixels; the rest is letterbox.
  Rect canvasPixelRect() const { return {offsetX_, offsetY_, kCanvasWidth * scale_, kCanvasHeight * scale_}; }

 private:
  int outW_ = 0, outH_ = 0;
  float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace eng
