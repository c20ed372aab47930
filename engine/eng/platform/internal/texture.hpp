// A texture of the software renderer: premultiplied RGBA8 pixels (pixel.hpp), rows
// packed with no padding, and per row the columns worth drawing: [begin, end) holds every
// pixel of non-zero alpha, [opaqueBegin, opaqueEnd) the longest run of alpha 255 inside
// it. Blits skip the transparent ends of rows (most of an icon or a text) and copy the
// opaque middle of an untinted row instead of blending it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::detail {

struct RowRun {
  int begin = 0, end = 0;              // end == begin: the row is fully transparent
  int opaqueBegin = 0, opaqueEnd = 0;  // inside [begin, end); empty when no pixel is opaque
};

struct Texture {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;  // w * h
  std::vector<RowRun> rows;      // h
  bool opaque = false;           // every pixel has alpha 255

  const uint32_t* row(int y) const { return pixels.data() + size_t(y) * size_t(w); }
};

// Copies premultiplied pixels (`pitch` in pixels) and works out the row runs.
Texture makeTexture(const uint32_t* premultipliedPixels, int w, int h, int pitch);
// Straight-alpha RGBA32 bytes (R, G, B, A) to a premultiplied texture.
Texture textureFromStraight(const uint8_t* rgba, int w, int h, int pitchBytes);

}  // namespace eng::detail
