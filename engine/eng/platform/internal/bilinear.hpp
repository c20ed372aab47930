// Bilinear filtering pieces shared by the scaled-blit and triangle paths. Texel
// coordinates are 16.16 fixed point with texel centres on whole numbers; weights are the
// top 8 bits of the fraction, so a sample at a texel centre returns that texel exactly.
#pragma once
#include <cstdint>

namespace eng::detail {

// a * (256 - f) + b * f, rounded, f in 0..256; two channels per 32-bit lane pair.
inline uint32_t lerpPixel(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f + 0x00800080u) & 0xFF00FF00u;
  return rb | ag;
}

// The two texels either side of a 16.16 coordinate and the weight of the second,
// clamped to [0, size - 1].
struct Tap {
  int i0, i1;
  uint32_t f;
};

inline Tap tapOf(int32_t t, int size) {
  const int i = t >> 16;
  if (i < 0) return {0, 0, 0};
  if (i >= size - 1) return {size - 1, size - 1, 0};
  return {i, i + 1, (uint32_t(t) >> 8) & 0xFFu};
}

// Float texel coordinate to 16.16, kept far enough inside int32 (clamping does the rest).
inline int32_t toFixed16(float t) {
  constexpr float kLimit = 16384.f;
  return int32_t((t < -kLimit ? -kLimit : t > kLimit ? kLimit : t) * 65536.f);
}

}  // namespace eng::detail
