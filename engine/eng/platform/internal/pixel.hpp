// One pixel of the software renderer: 32-bit RGBA8 with premultiplied alpha, bytes R, G,
// B, A in memory (SDL_PIXELFORMAT_RGBA32), so on a little-endian machine red is the low
// byte of the uint32_t and alpha the high one. Every texture and the frame use it.
//
// 8-bit products round with mul255, exact at 0 and 255: a colour times 255 is itself,
// times 0 is 0, so opaque and transparent draws are bit-exact.
#pragma once
#include <algorithm>
#include <cstdint>

#include "eng/core/math.hpp"

namespace eng::detail {

// Rounded x * y / 255 for x, y in 0..255.
constexpr uint32_t mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

constexpr uint32_t packPixel(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }
constexpr uint32_t channelOf(uint32_t p, int c) { return (p >> (8 * c)) & 0xFF; }
constexpr uint32_t alphaOf(uint32_t p) { return p >> 24; }

inline constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Each channel of p times the same channel of `tint` (both premultiplied).
constexpr uint32_t mulPixel(uint32_t p, uint32_t tint) {
  return packPixel(mul255(channelOf(p, 0), channelOf(tint, 0)), mul255(channelOf(p, 1), channelOf(tint, 1)),
                   mul255(channelOf(p, 2), channelOf(tint, 2)), mul255(channelOf(p, 3), channelOf(tint, 3)));
}

// Straight 8-bit RGBA to premultiplied.
constexpr uint32_t premultiply(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return packPixel(mul255(r, a), mul255(g, a), mul255(b, a), a);
}

inline uint32_t channel8(float c) { return uint32_t(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f); }

inline uint32_t premultiplied(Color c) {
  return premultiply(channel8(c.r), channel8(c.g), channel8(c.b), channel8(c.a));
}

// Back to straight colour (for reading pixels out); transparent reads as {0,0,0,0}.
inline Color straightColor(uint32_t p) {
  const uint32_t a = alphaOf(p);
  if (a == 0) return Color::clear();
  auto un = [a](uint32_t c) { return float(std::min(255u, (c * 255 + a / 2) / a)) / 255.f; };
  return {un(channelOf(p, 0)), un(channelOf(p, 1)), un(channelOf(p, 2)), float(a) / 255.f};
}

}  // namespace eng::detail
