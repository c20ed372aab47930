// Frame target, clip, solid fills and 1:1 blits of the rasteriser (raster.hpp); the
// scaled and triangle paths are in raster_scaled.cpp and raster_triangle.cpp.
#include "eng/platform/internal/raster.hpp"

#include <algorithm>
#include <cstring>

#include "eng/platform/internal/pixel.hpp"
#include "eng/platform/internal/span.hpp"

namespace eng::detail {

IRect IRect::intersect(IRect o) const {
  const IRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.empty() ? IRect{} : r;
}

void Raster::setTarget(uint32_t* pixels, int w, int h) {
  pixels_ = pixels;
  w_ = w;
  h_ = h;
  // One row of scratch, plus the texture row a bilinear blit may read past the frame.
  const size_t row = size_t(std::max(w, 1)) + 2;
  if (span_.size() < row) span_.resize(row);
  if (column_.size() < row * 2) column_.resize(row * 2);
  if (weight_.size() < row) weight_.resize(row);
  setClip({0, 0, w, h});
}

void Raster::setClip(IRect clip) { clip_ = clip.intersect({0, 0, w_, h_}); }

void Raster::fillRow(uint32_t* dst, int n, uint32_t color) const {
  if (blend_ == BlendMode::Additive) return fillAdd(dst, n, color);
  if (alphaOf(color) == 255) return fillCopy(dst, n, color);
  fillOver(dst, n, color);
}

void Raster::blendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) const {
  if (n <= 0) return;
  const bool plain = tint == kOpaqueWhite;
  if (blend_ == BlendMode::Additive) return plain ? blendAdd(dst, src, n) : blendAddTinted(dst, src, n, tint);
  plain ? blendOver(dst, src, n) : blendOverTinted(dst, src, n, tint);
}

void Raster::clear(IRect r, uint32_t color) {
  r = r.intersect({0, 0, w_, h_});
  for (int y = r.y0; y < r.y1; ++y) fillCopy(rowAt(y) + r.x0, r.width(), color);
}

void Raster::fill(IRect r, uint32_t color) {
  r = r.intersect(clip_);
  if (r.empty() || color == 0) return;  // a transparent colour changes nothing in either mode
  for (int y = r.y0; y < r.y1; ++y) fillRow(rowAt(y) + r.x0, r.width(), color);
}

void Raster::blit(const Texture& tex, IRect src, int x, int y, uint32_t tint) {
  src = src.intersect({0, 0, tex.w, tex.h});
  const IRect r = IRect{x, y, x + src.width(), y + src.height()}.intersect(clip_);
  if (r.empty() || tint == 0) return;
  // Texel (tx, ty) lands on pixel (tx + ox, ty + oy).
  const int ox = x - src.x0, oy = y - src.y0;
  // Only an untinted source-over copies its opaque texels; anything else blends them.
  const bool copyOpaque = tint == kOpaqueWhite && blend_ == BlendMode::Alpha;
  for (int py = r.y0; py < r.y1; ++py) {
    const RowRun& run = tex.rows[py - oy];
    const int b = std::max(run.begin, r.x0 - ox), e = std::min(run.end, r.x1 - ox);
    if (b >= e) continue;
    const uint32_t* s = tex.row(py - oy);
    uint32_t* d = rowAt(py) + ox;
    if (!copyOpaque) {
      blendRow(d + b, s + b, e - b, tint);
      continue;
    }
    const int ob = std::clamp(run.opaqueBegin, b, e), oe = std::clamp(run.opaqueEnd, ob, e);
    blendRow(d + b, s + b, ob - b, tint);
    std::memcpy(d + ob, s + ob, size_t(oe - ob) * 4);
    blendRow(d + oe, s + oe, e - oe, tint);
  }
}

}  // namespace eng::detail
