// Axis-aligned scaled blits with bilinear filtering. The weights of every column are
// worked out once per draw; each row then filters the two texture rows it falls between
// vertically over the columns it needs, and horizontally into the span that is blended.
#include <algorithm>
#include <cmath>

#include "eng/platform/internal/bilinear.hpp"
#include "eng/platform/internal/pixel.hpp"
#include "eng/platform/internal/raster.hpp"
#include "eng/platform/internal/span.hpp"

namespace eng::detail {
namespace {

// 16.16 texel coordinate of the centre of the first pixel, and the step per pixel, for a
// destination [d0, d0 + dn) showing texels [s0, s0 + sn); sn > 0, so columns read
// texels left to right.
struct Mapping {
  float start, step;
};

Mapping mappingOf(int first, int d0, int dn, float s0, float sn) {
  const float step = sn / float(dn);
  return {s0 + (float(first - d0) + 0.5f) * step - 0.5f, step};
}

// First column in [lo, hi) whose texel (0: left tap, 1: right tap) is at least `texel`;
// taps grow left to right, so a binary search.
int firstColumnFrom(const int32_t* taps, int lo, int hi, int side, int texel) {
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (taps[2 * mid + side] < texel) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

}  // namespace

void Raster::blitScaled(const Texture& tex, IRect dst, Rect src, uint32_t tint) {
  const IRect r = dst.intersect(clip_);
  if (r.empty() || tint == 0 || tex.w <= 0 || tex.h <= 0) return;
  const int n = r.width();
  const Mapping mx = mappingOf(r.x0, dst.x0, dst.width(), src.x, src.w);
  const Mapping my = mappingOf(r.y0, dst.y0, dst.height(), src.y, src.h);
  int32_t* taps = column_.data();
  for (int i = 0; i < n; ++i) {
    const Tap t = tapOf(toFixed16(mx.start + float(i) * mx.step), tex.w);
    taps[2 * i] = t.i0;
    taps[2 * i + 1] = t.i1;
    weight_[i] = uint16_t(t.f);
  }
  if (filtered_.size() < size_t(tex.w)) filtered_.resize(size_t(tex.w));  // grows once per larger texture
  for (int py = r.y0; py < r.y1; ++py) {
    const Tap ty = tapOf(toFixed16(my.start + float(py - r.y0) * my.step), tex.h);
    const RowRun &run0 = tex.rows[ty.i0], &run1 = tex.rows[ty.i1];
    const int b = std::min(run0.begin, run1.begin), e = std::max(run0.end, run1.end);
    if (b >= e) continue;
    // Columns whose two texels are both outside [b, e) are transparent: trim them.
    const int first = firstColumnFrom(taps, 0, n, 1, b), last = firstColumnFrom(taps, first, n, 0, e);
    if (first >= last) continue;
    const uint32_t* row = tex.row(ty.i0);
    if (ty.f != 0) {
      const uint32_t *r0 = tex.row(ty.i0), *r1 = tex.row(ty.i1);
      const int x0 = taps[2 * first], x1 = taps[2 * (last - 1) + 1] + 1;
      lerpRows(filtered_.data() + x0, r0 + x0, r1 + x0, x1 - x0, ty.f);
      row = filtered_.data();
    }
    uint32_t* s = span_.data();
    lerpColumns(s + first, row, taps + 2 * first, weight_.data() + first, last - first);
    uint32_t* d = rowAt(py) + r.x0;
    // Columns filtered from opaque texels only are opaque: an untinted source-over
    // copies them instead of blending.
    int ob = last, oe = last;
    if (tint == kOpaqueWhite && blend_ == BlendMode::Alpha) {
      const int o0 = std::max(run0.opaqueBegin, run1.opaqueBegin), o1 = std::min(run0.opaqueEnd, run1.opaqueEnd);
      ob = firstColumnFrom(taps, first, last, 0, o0);
      oe = o1 > o0 ? firstColumnFrom(taps, ob, last, 1, o1) : ob;
    }
    blendRow(d + first, s + first, ob - first, tint);
    std::copy(s + ob, s + oe, d + ob);
    blendRow(d + oe, s + oe, last - oe, tint);
  }
}

}  // namespace eng::detail
