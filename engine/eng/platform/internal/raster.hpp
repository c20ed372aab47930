// The software rasteriser under Renderer: draws into a premultiplied RGBA8 frame in
// memory (pixel.hpp) through the span kernels (span.hpp). Pixel coordinates, origin at
// the top-left, y down; a pixel is covered when its centre is.
//
//   Raster r;  r.setTarget(pixels, 540, 960);  r.setClip({0, 0, 540, 960});
//   r.fill({10, 10, 50, 50}, premultiplied(colour));
//   r.blit(tex, {0, 0, tex.w, tex.h}, 100, 200, tint);  // 1:1, the common case
//   r.blitScaled(tex, {0, 0, 96, 96}, {0, 0, 64, 64}, tint);
//   r.triangle(&tex, a, b, c);                   // any shape, per-vertex colour and uv
//
// Paths, fastest first: fills; 1:1 blits (transparent row ends skipped, opaque middles
// copied when untinted); axis-aligned scaled blits with bilinear filtering (per-column
// weights computed once a draw, rows filtered vertically then horizontally); triangles
// with exact integer edge functions on a 1/256 pixel grid and the top-left rule (two
// triangles sharing an edge draw each pixel on it once), colour and uv interpolated
// affinely, bilinear sampling. Texels are sampled at their centres and clamped at the
// texture's edges. Blend modes: premultiplied source-over and additive.
//
// Not supported: perspective-correct uv, mipmaps (downscaling past 2x aliases), wrapping
// texture coordinates, anti-aliased edges, textures over 16384 texels a side, geometry
// beyond a million pixels off the frame.
#pragma once
#include <cstdint>
#include <vector>

#include "eng/platform/internal/texture.hpp"
#include "eng/platform/renderer.hpp"

namespace eng::detail {

// Integer pixel rectangle, [x0, x1) x [y0, y1).
struct IRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  IRect intersect(IRect o) const;
  constexpr bool operator==(const IRect&) const = default;
};

// A triangle corner: position in pixels, premultiplied colour, uv 0..1 over the texture.
struct RasterVertex {
  float x = 0, y = 0;
  uint32_t color = 0xFFFFFFFFu;
  float u = 0, v = 0;
};

class Raster {
 public:
  // The frame to draw into (w * h pixels, rows packed); kept, not copied. Scratch rows
  // grow to the width here, so drawing never allocates.
  void setTarget(uint32_t* pixels, int w, int h);
  void setClip(IRect clip);  // met with the target; every draw is cut to it
  IRect clip() const { return clip_; }
  void setBlend(BlendMode mode) { blend_ = mode; }
  BlendMode blend() const { return blend_; }

  // Writes `color` without blending or clipping (clears).
  void clear(IRect r, uint32_t color);
  // A solid rectangle; an opaque colour under Alpha replaces what is below.
  void fill(IRect r, uint32_t color);
  // Texels `src` (inside the texture) 1:1 with their top-left at (x, y), times `tint`
  // (premultiplied).
  void blit(const Texture& tex, IRect src, int x, int y, uint32_t tint);
  // The part `src` of the texture (texel units, may be fractional) stretched over `dst`.
  void blitScaled(const Texture& tex, IRect dst, Rect src, uint32_t tint);
  // One triangle, either winding; `tex` null draws vertex colours alone.
  void triangle(const Texture* tex, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);

 private:
  void blendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) const;
  void fillRow(uint32_t* dst, int n, uint32_t color) const;
  uint32_t* rowAt(int y) const { return pixels_ + size_t(y) * size_t(w_); }

  uint32_t* pixels_ = nullptr;
  int w_ = 0, h_ = 0;
  IRect clip_;
  BlendMode blend_ = BlendMode::Alpha;
  // Scratch for one row: sampled source pixels, a vertically filtered texture row, and
  // the per-column texel index and weight of a scaled blit.
  std::vector<uint32_t> span_, filtered_;
  std::vector<int32_t> column_;
  std::vector<uint16_t> weight_;
};

}  // namespace eng::detail
