/*
 * Builds textures from premultiplied or straight-alpha pixels. Each path sizes the buffer, writes
 * all its pixels and only then scans the rows, since the runs are read from the final alpha
 * values. A decoder can write the pixels itself between unfinishedTexture and finishFromStraight.
 */
#include "eng/platform/internal/texture.hpp"

#include <cstring>

#include "eng/platform/internal/pixel.hpp"

namespace eng::detail {
namespace {

// Trims both transparent ends, then looks for the longest opaque stretch: alphas 0, 128, 255, 255,
// 0 give [1, 4) and opaque [2, 4).
RowRun runOf(const uint32_t* row, int w) {
  RowRun r;
  int b = 0, e = w;
  while (b < w && alphaOf(row[b]) == 0) ++b;
  while (e > b && alphaOf(row[e - 1]) == 0) --e;
  if (b == e) return r;  // fully transparent: {0, 0}
  r.begin = r.opaqueBegin = r.opaqueEnd = b;
  r.end = e;
  for (int x = b; x < e;) {
    if (alphaOf(row[x]) != 255) {
      ++x;
      continue;
    }
    int y = x;
    while (y < e && alphaOf(row[y]) == 255) ++y;
    // Strictly longer, so the first of equally long runs is kept.
    if (y - x > r.opaqueEnd - r.opaqueBegin) r.opaqueBegin = x, r.opaqueEnd = y;
    x = y;
  }
  return r;
}

void findRuns(Texture& t) {
  t.rows.resize(size_t(t.h));
  t.opaque = t.w > 0 && t.h > 0;
  for (int y = 0; y < t.h; ++y) {
    t.rows[y] = runOf(t.row(y), t.w);
    t.opaque = t.opaque && t.rows[y].opaqueBegin == 0 && t.rows[y].opaqueEnd == t.w;
  }
}

}  // namespace

Texture unfinishedTexture(int w, int h) {
  Texture t;
  t.w = w;
  t.h = h;
  t.pixels.resize(size_t(w) * size_t(h));
  return t;
}

void finishFromStraight(Texture& t) {
  // Bytes R, G, B, A read as one pixel (pixel.hpp). Most pixels of a sprite are opaque or
  // clear, which premultiplying leaves as they are or makes all zero.
  for (uint32_t& p : t.pixels) {
    const uint32_t a = alphaOf(p);
    if (a == 255) continue;
    p = a == 0 ? 0 : premultiply(channelOf(p, 0), channelOf(p, 1), channelOf(p, 2), a);
  }
  findRuns(t);
}

Texture makeTexture(const uint32_t* px, int w, int h, int pitch) {
  Texture t = unfinishedTexture(w, h);
  for (int y = 0; y < h; ++y) std::memcpy(t.pixels.data() + size_t(y) * w, px + size_t(y) * pitch, size_t(w) * 4);
  findRuns(t);
  return t;
}

Texture textureFromStraight(const uint8_t* rgba, int w, int h, int pitchBytes, ByteOrder order) {
  Texture t = unfinishedTexture(w, h);
  // Only red and blue trade places, at offsets 0 and 2 or 2 and 0; green and alpha sit at 1 and 3
  // in both orders.
  const int r = order == ByteOrder::Rgba ? 0 : 2, b = 2 - r;
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = rgba + size_t(y) * pitchBytes;
    uint32_t* dst = t.pixels.data() + size_t(y) * w;
    for (int x = 0; x < w; ++x, src += 4) dst[x] = premultiply(src[r], src[1], src[b], src[3]);
  }
  findRuns(t);
  return t;
}

}  // namespace eng::detail
