// Span kernels: composite one row of n premultiplied pixels onto the frame. They are the
// whole per-pixel cost of the renderer, so they are straight loops with no per-pixel
// branch: SSE2, four pixels a step, on x86-64; the `portable` versions elsewhere (and as
// the reference the SSE2 ones are tested against: both give identical bytes).
//
//   over:  d = s + d * (255 - s.a) / 255     (premultiplied source-over, rounded)
//   add:   d = min(255, d + s)               (every channel, alpha too)
//   tint:  s = s * tint / 255 per channel before blending (tint premultiplied)
//   lerp:  (a * (256 - f) + b * f + 128) / 256, f in 0..255 (bilinear.hpp)
//
// Not supported: other blend equations, straight-alpha input, overlapping src and dst.
#pragma once
#include <cstdint>

namespace eng::detail {

void fillCopy(uint32_t* dst, int n, uint32_t c);
void fillOver(uint32_t* dst, int n, uint32_t c);
void fillAdd(uint32_t* dst, int n, uint32_t c);
void blendOver(uint32_t* dst, const uint32_t* src, int n);
void blendOverTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint);
void blendAdd(uint32_t* dst, const uint32_t* src, int n);
void blendAddTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint);

// dst[i] = lerp(a[i], b[i], f): one texture row filtered towards the next.
void lerpRows(uint32_t* dst, const uint32_t* a, const uint32_t* b, int n, uint32_t f);
// dst[i] = lerp(row[taps[2i]], row[taps[2i + 1]], weights[i]): a row resampled.
void lerpColumns(uint32_t* dst, const uint32_t* row, const int32_t* taps, const uint16_t* weights, int n);

namespace portable {
void lerpRows(uint32_t* dst, const uint32_t* a, const uint32_t* b, int n, uint32_t f);
void lerpColumns(uint32_t* dst, const uint32_t* row, const int32_t* taps, const uint16_t* weights, int n);
void fillOver(uint32_t* dst, int n, uint32_t c);
void fillAdd(uint32_t* dst, int n, uint32_t c);
void blendOver(uint32_t* dst, const uint32_t* src, int n);
void blendOverTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint);
void blendAdd(uint32_t* dst, const uint32_t* src, int n);
void blendAddTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint);
}  // namespace portable

}  // namespace eng::detail
