// Triangles: corners snapped to a 1/256 pixel grid, exact integer edge functions, and
// per row the span of pixel centres inside all three edges solved directly (no test per
// pixel). A centre exactly on an edge belongs to the triangle only when the edge is a
// top or a left one, so neighbours sharing an edge draw it once, with no gap.
// Colour and uv are planes over the triangle, evaluated at pixel centres.
#include <algorithm>
#include <cmath>

#include "eng/platform/internal/bilinear.hpp"
#include "eng/platform/internal/pixel.hpp"
#include "eng/platform/internal/raster.hpp"

namespace eng::detail {
namespace {

constexpr int kSubBits = 8;  // 1/256 pixel
constexpr int64_t kOne = int64_t(1) << kSubBits;
constexpr float kCoordLimit = float(1 << 20);  // pixels; keeps edge products inside int64

int64_t snap(float v) { return int64_t(std::lround(std::clamp(v, -kCoordLimit, kCoordLimit) * float(kOne))); }

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
  const int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// E(p) = (b - a) x (p - a) for one edge, with the least value a covered centre must
// reach: 0 on top and left edges, 1 on the others.
struct Edge {
  int64_t ax, ay, dx, dy, bias;
  int64_t at(int64_t px, int64_t py) const { return dx * (py - ay) - dy * (px - ax); }
};

Edge edgeOf(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  const int64_t dx = bx - ax, dy = by - ay;
  const int64_t a = -dy;  // dE/dpx
  const bool owned = a > 0 || (a == 0 && dx > 0);
  return {ax, ay, dx, dy, owned ? 0 : 1};
}

// Attribute planes: value at the first corner and gradients per pixel.
struct Plane {
  float v0, dx, dy;
  float at(float x, float y) const { return v0 + dx * x + dy * y; }
};

struct Setup {
  float x0, y0, inv;  // first corner (pixels) and 1 / twice the area
  float e1x, e1y, e2x, e2y;
  Plane plane(float f0, float f1, float f2) const {
    const float d1 = f1 - f0, d2 = f2 - f0;
    return {f0, (d1 * e2y - d2 * e1y) * inv, (d2 * e1x - d1 * e2x) * inv};
  }
};

uint32_t colorAt(const Plane c[4], float x, float y) {
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) out |= uint32_t(std::clamp(c[k].at(x, y), 0.f, 255.f) + 0.5f) << (8 * k);
  return out;
}

uint32_t sample(const Texture& t, int32_t u, int32_t v) {
  const Tap tx = tapOf(u, t.w), ty = tapOf(v, t.h);
  const uint32_t *r0 = t.row(ty.i0), *r1 = t.row(ty.i1);
  return lerpPixel(lerpPixel(r0[tx.i0], r0[tx.i1], tx.f), lerpPixel(r1[tx.i0], r1[tx.i1], tx.f), ty.f);
}

}  // namespace

void Raster::triangle(const Texture* tex, const RasterVertex& a, const RasterVertex& b0, const RasterVertex& c0) {
  if (clip_.empty() || (tex && (tex->w <= 0 || tex->h <= 0))) return;
  int64_t x[3] = {snap(a.x), snap(b0.x), snap(c0.x)}, y[3] = {snap(a.y), snap(b0.y), snap(c0.y)};
  const RasterVertex* v[3] = {&a, &b0, &c0};
  int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
  if (area == 0) return;
  if (area < 0) {  // make every edge function positive inside
    std::swap(x[1], x[2]), std::swap(y[1], y[2]), std::swap(v[1], v[2]);
    area = -area;
  }
  const Edge edges[3] = {edgeOf(x[0], y[0], x[1], y[1]), edgeOf(x[1], y[1], x[2], y[2]), edgeOf(x[2], y[2], x[0], y[0])};
  const int64_t minY = std::min({y[0], y[1], y[2]}), maxY = std::max({y[0], y[1], y[2]});
  const int64_t minX = std::min({x[0], x[1], x[2]}), maxX = std::max({x[0], x[1], x[2]});
  // Pixels whose centre (p + 1/2) can lie in the bounding box.
  const int y0 = int(std::max<int64_t>(clip_.y0, floorDiv(minY - kOne / 2, kOne)));
  const int y1 = int(std::min<int64_t>(clip_.y1 - 1, floorDiv(maxY - kOne / 2, kOne) + 1));
  const int xlo = int(std::max<int64_t>(clip_.x0, floorDiv(minX - kOne / 2, kOne)));
  const int xhi = int(std::min<int64_t>(clip_.x1 - 1, floorDiv(maxX - kOne / 2, kOne) + 1));
  if (y0 > y1 || xlo > xhi) return;

  const float fx0 = float(x[0]) / kOne, fy0 = float(y[0]) / kOne;
  const Setup s{fx0, fy0, float(kOne * kOne) / float(area), float(x[1] - x[0]) / kOne, float(y[1] - y[0]) / kOne,
                float(x[2] - x[0]) / kOne, float(y[2] - y[0]) / kOne};
  const bool flat = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
  Plane col[4], pu{}, pv{};
  for (int k = 0; k < 4 && !flat; ++k)
    col[k] = s.plane(float(channelOf(v[0]->color, k)), float(channelOf(v[1]->color, k)), float(channelOf(v[2]->color, k)));
  if (tex) {
    pu = s.plane(v[0]->u * tex->w - 0.5f, v[1]->u * tex->w - 0.5f, v[2]->u * tex->w - 0.5f);
    pv = s.plane(v[0]->v * tex->h - 0.5f, v[1]->v * tex->h - 0.5f, v[2]->v * tex->h - 0.5f);
  }
  const uint32_t tint = flat ? v[0]->color : kOpaqueWhite;
  if (flat && tint == 0) return;

  for (int py = y0; py <= y1; ++py) {
    const int64_t cy = int64_t(py) * kOne + kOne / 2;
    int64_t left = xlo, right = xhi;
    for (const Edge& e : edges) {
      const int64_t k = e.at(kOne / 2, cy);  // at the centre of column 0
      const int64_t step = -e.dy * kOne;     // per column
      if (step > 0) left = std::max(left, ceilDiv(e.bias - k, step));
      else if (step < 0) right = std::min(right, floorDiv(k - e.bias, -step));
      else if (k < e.bias) right = left - 1;
    }
    if (left > right) continue;
    const int n = int(right - left + 1);
    uint32_t* dst = rowAt(py) + left;
    const float sx = float(left) + 0.5f - s.x0, sy = float(py) + 0.5f - s.y0;
    if (!tex && flat) {
      fillRow(dst, n, tint);
      continue;
    }
    uint32_t* span = span_.data();
    if (tex) {
      const float u = pu.at(sx, sy), vv = pv.at(sx, sy);
      for (int i = 0; i < n; ++i) span[i] = sample(*tex, toFixed16(u + pu.dx * float(i)), toFixed16(vv + pv.dx * float(i)));
    }
    if (!flat) {
      for (int i = 0; i < n; ++i) {
        const uint32_t c = colorAt(col, sx + float(i), sy);
        span[i] = tex ? mulPixel(span[i], c) : c;
      }
    }
    blendRow(dst, span, n, tint);
  }
}

}  // namespace eng::detail
