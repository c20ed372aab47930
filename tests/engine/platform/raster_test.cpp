// The software rasteriser's own rules, on small frames in memory: blend arithmetic, the
// SSE2 kernels against the portable ones, edge ownership of triangles, clipping, exact
// 1:1 copies and bilinear sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "eng/platform/internal/bilinear.hpp"
#include "eng/platform/internal/pixel.hpp"
#include "eng/platform/internal/raster.hpp"
#include "eng/platform/internal/span.hpp"
#include "eng/platform/internal/texture.hpp"

using namespace eng;
using namespace eng::detail;

namespace {

// A pixel buffer and a Raster that draws into it, which every test here uses as its screen. The
// raster is handed px.data(), so a copy of a Frame would have its raster aimed at the first one's
// pixels, and a test that assigns to px must call setTarget again.
struct Frame {
  int w, h;
  std::vector<uint32_t> px;
  Raster r;
  // The members are built in the order they are declared, so px has its final size before its
  // address goes to the raster. The default fill of 0 is a fully transparent frame.
  Frame(int w_, int h_, uint32_t fill = 0) : w(w_), h(h_), px(size_t(w_) * h_, fill) { r.setTarget(px.data(), w, h); }
  // Rows are packed with w pixels each and nothing checks the range: in a 20 wide frame, (3, 2) is
  // px[43].
  uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

// Random premultiplied pixels (every channel at most alpha), with some fully opaque and
// fully transparent ones so the exact ends of the arithmetic are met.
std::vector<uint32_t> randomPixels(size_t n, uint32_t seed) {
  // The engine's output is fixed by the standard, so a seed repeats its pixels from run to run.
  // The order in which the packPixel arguments below are evaluated is not fixed, so tests compare
  // results with each other and do not write these pixels out as constants.
  std::mt19937 rng(seed);
  std::vector<uint32_t> out(n);
  for (uint32_t& p : out) {
    const uint32_t kind = rng() % 4;
    // One quarter of the pixels get alpha 0, one quarter 255, and the rest any value from 0 to
    // 255.
    const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
    // The remainder by a + 1 lies in 0..a, which keeps the pixel premultiplied and avoids a
    // division by zero when a is 0.
    p = packPixel(rng() % (a + 1), rng() % (a + 1), rng() % (a + 1), a);
  }
  return out;
}

// Rows are packed, so the width is passed again as the stride; px must hold at least w * h pixels.
Texture textureOf(const std::vector<uint32_t>& px, int w, int h) { return makeTexture(px.data(), w, h, w); }

// ---- Arithmetic ----

TEST(RasterMaths, Mul255RoundsEveryProductToNearest) {
  // All 65536 pairs are tried. 255 is odd, so a product divided by it never ends in exactly one
  // half and the tie rule of lround plays no part: 128 * 127 / 255 is 63.75, which gives 64.
  for (uint32_t x = 0; x < 256; ++x)
    for (uint32_t y = 0; y < 256; ++y)
      ASSERT_EQ(mul255(x, y), uint32_t(std::lround(x * y / 255.0))) << x << " * " << y;
}

// Checks that blending one colour onto an opaque row gives the same bytes from blendOver with a
// row of that colour and from fillOver with the colour itself.
TEST(RasterMaths, SourceOverIsExactAtAlphaZeroAndFull) {
  const uint32_t below = packPixel(12, 200, 99, 255);
  struct Case {
    const char* name;
    // Premultiplied source-over adds the source to the frame times (255 - alpha). For the half red
    // case that factor is 127, so (12, 200, 99) leaves (6, 100, 49) and the result is (134, 100,
    // 49) with alpha 128 + 127 = 255.
    uint32_t src, want;
  } cases[] = {
      {"transparent keeps the frame", 0, below},
      {"opaque replaces it", packPixel(1, 2, 3, 255), packPixel(1, 2, 3, 255)},
      {"half red over it", packPixel(128, 0, 0, 128),
       packPixel(128 + mul255(12, 127), mul255(200, 127), mul255(99, 127), 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An SSE2 register holds four pixels, so 1 is a tail alone, 4 a body alone and 7 a body with a
    // tail of three.
    for (int n : {1, 4, 7}) {  // the SSE2 body and its tail
      std::vector<uint32_t> dst(n, below), src(n, c.src);
      blendOver(dst.data(), src.data(), n);
      for (uint32_t p : dst) EXPECT_EQ(p, c.want);
      // A fresh row is needed, since dst already holds the first blend and a second one on top
      // would give another colour.
      std::vector<uint32_t> filled(n, below);
      fillOver(filled.data(), n, c.src);
      for (uint32_t p : filled) EXPECT_EQ(p, c.want);
    }
  }
}

// Red is 200 + 100 = 300 and stops at 255 instead of wrapping to 44 or carrying into the next
// channel. Green is a plain 10 + 20 = 30, and alpha 255 + 128 is held at 255 as well. Five pixels
// make one full register and a tail of one.
TEST(RasterMaths, AdditiveSaturatesEachChannel) {
  std::vector<uint32_t> dst(5, packPixel(200, 10, 0, 255));
  fillAdd(dst.data(), 5, packPixel(100, 20, 255, 128));
  for (uint32_t p : dst) EXPECT_EQ(p, packPixel(255, 30, 255, 255));
}

// A tint multiplies the source before it is blended. 255 in each channel leaves the source as it
// is, so the result must equal the untinted blend; a tint of 0 makes the source transparent, so
// the frame must stay as it was.
TEST(RasterMaths, TintOfOpaqueWhiteAndOfNothing) {
  const std::vector<uint32_t> src = randomPixels(9, 7);
  // All three rows start from the same background, copied before the first blend changes one of
  // them.
  std::vector<uint32_t> plain(9, packPixel(5, 6, 7, 255)), tinted = plain, none = plain;
  blendOver(plain.data(), src.data(), 9);
  blendOverTinted(tinted.data(), src.data(), 9, kOpaqueWhite);
  blendOverTinted(none.data(), src.data(), 9, 0);
  EXPECT_EQ(tinted, plain);
  EXPECT_EQ(none, std::vector<uint32_t>(9, packPixel(5, 6, 7, 255)));
}

// The vector kernels must give the portable kernels' bytes for every length (body and
// tail) and input.
TEST(RasterMaths, VectorKernelsMatchThePortableOnes) {
  using Blend = void (*)(uint32_t*, const uint32_t*, int);
  using Tinted = void (*)(uint32_t*, const uint32_t*, int, uint32_t);
  using Fill = void (*)(uint32_t*, int, uint32_t);
  // Each kernel is paired with its portable namesake, so a new one is covered by adding a row to
  // the table for its signature.
  const struct {
    const char* name;
    Blend fast, ref;
  } blends[] = {{"over", blendOver, portable::blendOver}, {"add", blendAdd, portable::blendAdd}};
  const struct {
    const char* name;
    Tinted fast, ref;
  } tinted[] = {{"over tinted", blendOverTinted, portable::blendOverTinted},
                {"add tinted", blendAddTinted, portable::blendAddTinted}};
  const struct {
    const char* name;
    Fill fast, ref;
  } fills[] = {{"fill over", fillOver, portable::fillOver}, {"fill add", fillAdd, portable::fillAdd}};
  // Source and background use different seeds so that a kernel mixing up its two inputs would give
  // other bytes. The backgrounds are not all opaque, and tints serves as the fill colours too.
  const std::vector<uint32_t> src = randomPixels(40, 1), below = randomPixels(40, 2), tints = randomPixels(8, 3);
  // The lengths are 0 to 11, then 12, 19, 26, 33 and 40. Divided by four, the longer ones leave 0,
  // 3, 2, 1 and 0, so each tail length also follows a long body.
  for (int n = 0; n <= 40; n += (n < 12 ? 1 : 7)) {
    SCOPED_TRACE(n);
    // Both kernels start from the same 40 pixels and all 40 are compared, so a write past the
    // first n shows up as a difference too.
    auto check = [&](const char* name, auto&& fast, auto&& ref) {
      std::vector<uint32_t> a = below, b = below;
      fast(a.data());
      ref(b.data());
      EXPECT_EQ(a, b) << name;
    };
    for (const auto& k : blends)
      check(k.name, [&](uint32_t* d) { k.fast(d, src.data(), n); }, [&](uint32_t* d) { k.ref(d, src.data(), n); });
    for (const auto& k : tinted)
      for (uint32_t t : tints)
        check(k.name, [&](uint32_t* d) { k.fast(d, src.data(), n, t); }, [&](uint32_t* d) { k.ref(d, src.data(), n, t); });
    for (const auto& k : fills)
      for (uint32_t c : tints)
        check(k.name, [&](uint32_t* d) { k.fast(d, n, c); }, [&](uint32_t* d) { k.ref(d, n, c); });
    check("lerp rows", [&](uint32_t* d) { lerpRows(d, src.data(), below.data(), n, 77); },
          [&](uint32_t* d) { portable::lerpRows(d, src.data(), below.data(), n, 77); });
    // There are two texel indices per output pixel, its left and right neighbour, and one weight
    // between them.
    std::vector<int32_t> taps(2 * size_t(n));
    std::vector<uint16_t> weights(static_cast<size_t>(n));
    // The left index is at most 38, so its right neighbour stays within the 40 source pixels.
    // Indices jump back (i = 6 gives 42 % 39 = 3), and the weights spread over 0..255: 0, 37, 74
    // and so on, with i = 7 wrapping to 3.
    for (int i = 0; i < n; ++i) taps[2 * i] = (i * 7) % 39, taps[2 * i + 1] = taps[2 * i] + 1, weights[i] = uint16_t(i * 37 % 256);
    check("lerp columns", [&](uint32_t* d) { lerpColumns(d, src.data(), taps.data(), weights.data(), n); },
          [&](uint32_t* d) { portable::lerpColumns(d, src.data(), taps.data(), weights.data(), n); });
  }
}

// ---- Textures ----

TEST(RasterTexture, RowRunsBoundTheVisibleAndTheOpaquePixels) {
  // Three kinds of texel: opaque, visible with alpha 100, and transparent.
  const uint32_t o = packPixel(9, 9, 9, 255), h = packPixel(4, 4, 4, 100), _ = 0;
  const std::vector<uint32_t> px = {
      _, _, h, o, o, o, h, _,  // opaque middle
      _, _, _, _, _, _, _, _,  // empty
      o, o, h, o, o, o, o, o,  // the longer opaque run wins
      h, _, _, _, _, _, _, h,  // no opaque pixel, a gap inside
  };
  const Texture t = textureOf(px, 8, 4);
  // Runs are half open: in row 0 the visible texels 2 to 6 give [2, 7) and the opaque ones [3, 6).
  // Row 2 has opaque runs [0, 2) and [3, 8), of which the second is longer. In row 3 the visible
  // run spans the gap between its two ends.
  const RowRun want[] = {{2, 7, 3, 6}, {0, 0, 0, 0}, {0, 8, 3, 8}, {0, 8, 0, 0}};
  for (int y = 0; y < 4; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(t.rows[y].begin, want[y].begin);
    EXPECT_EQ(t.rows[y].end, want[y].end);
    // An empty opaque run has no meaningful position, so the lengths are compared first and the
    // start is checked just for runs that hold something.
    EXPECT_EQ(t.rows[y].opaqueEnd - t.rows[y].opaqueBegin, want[y].opaqueEnd - want[y].opaqueBegin);
    if (want[y].opaqueEnd > want[y].opaqueBegin) {
      EXPECT_EQ(t.rows[y].opaqueBegin, want[y].opaqueBegin);
    }
  }
  // One texel below full alpha is enough to clear the flag; the second texture has six opaque ones
  // and sets it.
  EXPECT_FALSE(t.opaque);
  EXPECT_TRUE(textureOf(std::vector<uint32_t>(6, o), 3, 2).opaque);
}

// The first pixel's green is 128 * 128 / 255 = 64.25, so 64; multiplying twice would give 32. The
// opaque pixel keeps its bytes, and the last one loses its colour because its alpha is 0. The 12
// is the row length in bytes, three pixels of four.
TEST(RasterTexture, StraightAlphaIsPremultipliedOnce) {
  const uint8_t rgba[] = {255, 128, 0, 128, 10, 20, 30, 255, 200, 200, 200, 0};
  const Texture t = textureFromStraight(rgba, 3, 1, 12);
  EXPECT_EQ(t.pixels[0], packPixel(128, 64, 0, 128));
  EXPECT_EQ(t.pixels[1], packPixel(10, 20, 30, 255));
  EXPECT_EQ(t.pixels[2], 0u);
}

// ---- Copies and sampling ----

// What each path gives for a texture drawn at its own size onto a transparent frame: its
// texels, byte for byte.
TEST(RasterSampling, TextureAtItsOwnSizeReproducesItsPixelsOnEveryPath) {
  // A width of 13 leaves a tail after the four-pixel steps, and the random texels include
  // translucent ones, which would come out wrong if a pixel were blended twice.
  const int w = 13, h = 7;
  const std::vector<uint32_t> px = randomPixels(size_t(w) * h, 11);
  const Texture tex = textureOf(px, w, h);
  const struct {
    const char* name;
    void (*draw)(Raster&, const Texture&);
  } paths[] = {
      {"blit", [](Raster& r, const Texture& t) { r.blit(t, {0, 0, t.w, t.h}, 3, 2, kOpaqueWhite); }},
      {"scaled at scale 1", [](Raster& r, const Texture& t) {
         // The destination is given by its two corners in pixels, the source by position and size
         // in texels.
         r.blitScaled(t, {3, 2, 3 + t.w, 2 + t.h}, {0, 0, float(t.w), float(t.h)}, kOpaqueWhite);
       }},
      {"triangles", [](Raster& r, const Texture& t) {
         // Texture coordinates of the vertices run from 0 to 1 over the whole texture, not in
         // texels. The two triangles share the diagonal from a to c, and each pixel along it must
         // belong to one of them.
         const RasterVertex a{3, 2, kOpaqueWhite, 0, 0}, b{3.f + t.w, 2, kOpaqueWhite, 1, 0},
             c{3.f + t.w, 2.f + t.h, kOpaqueWhite, 1, 1}, d{3, 2.f + t.h, kOpaqueWhite, 0, 1};
         r.triangle(&t, a, b, c);
         r.triangle(&t, a, c, d);
       }},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.name);
    Frame f(20, 12);
    p.draw(f.r, tex);
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        // The texture lands on columns 3 to 15 and rows 2 to 8; pixels around it must still be 0.
        const bool inside = x >= 3 && x < 3 + w && y >= 2 && y < 2 + h;
        ASSERT_EQ(f.at(x, y), inside ? px[size_t(y - 2) * w + (x - 3)] : 0u) << x << "," << y;
      }
  }
}

// Texels between a row's transparent ends, its opaque middle and a tint must all blend
// like the reference kernel applied to the whole row.
TEST(RasterSampling, BlitSkippingAndCopyingGivesTheBlendedResult) {
  // The first row has one opaque run with soft ends. The second has two opaque runs split by a
  // translucent texel, so one of them lies outside the row's recorded opaque run and must still be
  // drawn right.
  const uint32_t o = packPixel(250, 10, 40, 255), hf = packPixel(60, 60, 0, 90), _ = 0;
  const std::vector<uint32_t> px = {_, hf, o, o, o, o, hf, _, _, _, o, hf, o, o, _, _};
  const Texture tex = textureOf(px, 8, 2);
  // The second tint has alpha 128, which makes opaque texels translucent: copying them is then
  // wrong, as it is for additive drawing with either tint.
  for (uint32_t tint : {kOpaqueWhite, packPixel(128, 0, 128, 128)}) {
    for (BlendMode mode : {BlendMode::Alpha, BlendMode::Additive}) {
      SCOPED_TRACE(tint);
      const std::vector<uint32_t> below = randomPixels(16, 5);
      Frame f(8, 2);
      f.px = below;
      // Assigning to px may replace its storage, so the raster is given the address again before
      // it draws.
      f.r.setTarget(f.px.data(), 8, 2);
      f.r.setBlend(mode);
      f.r.blit(tex, {0, 0, 8, 2}, 0, 0, tint);
      std::vector<uint32_t> want = below;
      // The rows are packed, so one call of the reference kernel covers both of them as 16 pixels.
      if (mode == BlendMode::Alpha) portable::blendOverTinted(want.data(), px.data(), 16, tint);
      else portable::blendAddTinted(want.data(), px.data(), 16, tint);
      EXPECT_EQ(f.px, want);
    }
  }
}

// A scaled draw over a background must equal the same draw on a transparent frame (the
// filtered source alone) composited over that background: copying its opaque middle
// instead of blending may not change a pixel.
TEST(RasterSampling, ScaledDrawOverABackgroundIsItsSourceCompositedOverIt) {
  const uint32_t o = packPixel(250, 10, 40, 255), hf = packPixel(60, 60, 0, 90), _ = 0;
  const std::vector<uint32_t> px = {_, hf, o, o, o, o, hf, _,  //
                                    _, o, o, o, o, o, o, _,    //
                                    _, _, o, hf, o, o, _, _};
  const Texture tex = textureOf(px, 8, 3);
  const struct {
    const char* name;
    // The first case is 24 by 9 pixels from 8 by 3 texels, with its last column cut off by the
    // frame. The third starts four columns left of the frame, so the first visible column must
    // sample from inside the source, at 1.5 + 4.5 * 5 / 24 = 2.4375, and not from its left end.
    IRect dst;
    Rect src;
  } cases[] = {{"up 3x", {1, 1, 25, 10}, {0, 0, 8, 3}},
               {"down", {0, 0, 5, 2}, {0, 0, 8, 3}},
               {"part of it, off the frame edge", {-4, 2, 20, 9}, {1.5f, 0.5f, 5, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Frame alone(24, 10);
    // On a transparent frame source-over leaves the source itself, so this frame records the
    // filtered texels with their alpha.
    alone.r.blitScaled(tex, c.dst, c.src, kOpaqueWhite);
    const std::vector<uint32_t> below = randomPixels(240, 21);
    Frame f(24, 10);
    f.px = below;
    f.r.setTarget(f.px.data(), 24, 10);
    f.r.blitScaled(tex, c.dst, c.src, kOpaqueWhite);
    std::vector<uint32_t> want = below;
    portable::blendOver(want.data(), alone.px.data(), 240);
    EXPECT_EQ(f.px, want);
  }
}

// Three pixels across two texels put the middle one halfway between black and white: 127.5,
// rounded to 128. The outer centres fall outside the texel centres and must take the end texel,
// not extrapolate or read past the row.
TEST(RasterSampling, BilinearGivesTexelsAtCentresAndClampsAtTheEdges) {
  const std::vector<uint32_t> px = {packPixel(0, 0, 0, 255), kOpaqueWhite};
  const Texture tex = textureOf(px, 2, 1);
  Frame f(3, 1);
  f.r.blitScaled(tex, {0, 0, 3, 1}, {0, 0, 2, 1}, kOpaqueWhite);  // centres at texels -1/6, 1/2, 7/6
  EXPECT_EQ(f.at(0, 0), px[0]);
  EXPECT_EQ(f.at(1, 0), packPixel(128, 128, 128, 255));
  EXPECT_EQ(f.at(2, 0), px[1]);
  // A sample at a texel centre is that texel, whatever its neighbours.
  const std::vector<uint32_t> noise = randomPixels(16, 9);
  const Texture t4 = textureOf(noise, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Positions are 16.16 fixed point, so x << 16 is exactly texel x and the weight of its
      // neighbour must be 0.
      const Tap tx = tapOf(x << 16, 4), ty = tapOf(y << 16, 4);
      EXPECT_EQ(tx.f, 0u);
      EXPECT_EQ(ty.f, 0u);
      // The second neighbour is read even though its weight is 0, so i1 must be a valid index at
      // the last texel as well.
      EXPECT_EQ(lerpPixel(lerpPixel(t4.row(ty.i0)[tx.i0], t4.row(ty.i0)[tx.i1], tx.f),
                          lerpPixel(t4.row(ty.i1)[tx.i0], t4.row(ty.i1)[tx.i1], tx.f), ty.f),
                noise[size_t(y) * 4 + x]);
    }
}

// ---- Coverage ----

// Draws each triangle additively with a count of 1 per pixel: the frame then holds how
// many triangles covered each pixel.
void countCoverage(Frame& f, const std::vector<RasterVertex>& v, const std::vector<int>& idx) {
  // Additive blending is what turns the frame into a counter. Indices are taken in threes, and an
  // incomplete group at the end is ignored.
  f.r.setBlend(BlendMode::Additive);
  for (size_t i = 0; i + 2 < idx.size(); i += 3) f.r.triangle(nullptr, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
}

// A vertex whose colour is 1 in every channel, still valid as premultiplied, so each covering
// triangle adds one to a pixel.
RasterVertex at(float x, float y) { return {x, y, packPixel(1, 1, 1, 1), 0, 0}; }

// Whether a point is inside a convex outline by more than a hair (points on its boundary
// may go either way).
bool clearlyInside(const std::vector<RasterVertex>& v, const std::vector<int>& outline, float x, float y) {
  // The sign of the cross product tells on which side of an edge the point lies. Inside means the
  // same side of each edge, whichever way the outline winds; 0 stands for no edge seen yet.
  int sign = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const RasterVertex &p = v[outline[i]], &q = v[outline[(i + 1) % outline.size()]];
    const float ex = q.x - p.x, ey = q.y - p.y;
    const float cross = ex * (y - p.y) - ey * (x - p.x);
    // The cross product is the distance to the edge's line times the edge's length, so this
    // rejects points within 0.01 pixel of it. For the edge (2, 2) to (30, 2) and the point (10.5,
    // 2.5) it is 14 against a limit of 0.28.
    if (std::abs(cross) < 0.01f * std::hypot(ex, ey)) return false;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

TEST(RasterCoverage, TrianglesSharingEdgesDrawEachPixelOnceAndLeaveNoGap) {
  struct Case {
    const char* name;
    std::vector<RasterVertex> v;
    std::vector<int> idx, outline;  // outline: the union's convex boundary, in order
  };
  // The edge at x = 10.5 runs through the centres of column 10 and the one at y = 5.5 through
  // those of row 5, so rounding cannot settle the owner: the fill rule has to give each such pixel
  // to exactly one triangle.
  std::vector<Case> cases = {
      {"quad split on its diagonal", {at(2, 2), at(30, 2), at(30, 20), at(2, 20)}, {0, 1, 2, 0, 2, 3}, {0, 1, 2, 3}},
      {"shared vertical edge through pixel centres",
       {at(1.5f, 1), at(10.5f, 1), at(10.5f, 20), at(25.25f, 10)},
       {0, 1, 2, 1, 3, 2},
       {0, 1, 3, 2}},
      {"shared horizontal edge through pixel centres",
       {at(1, 5.5f), at(30, 5.5f), at(15, 0.2f), at(15, 21)},
       {0, 1, 2, 1, 0, 3},
       {0, 2, 1, 3}},
      {"windings mixed",
       {at(3.3f, 2.7f), at(28.1f, 4.9f), at(20.6f, 21.2f), at(4.4f, 17.7f)},
       {0, 1, 2, 2, 3, 0},
       {0, 1, 2, 3}},
  };
  // A fan around an off-grid centre: many edges meet in one point.
  Case fan{"fan of 9", {at(16.37f, 11.61f)}, {}, {}};
  // Vertex 0 is the centre and 1 to 9 are the rim; the last triangle wraps around to {0, 9, 1}.
  // Radii of 13 and 10 keep the fan inside the 32 by 24 frame.
  for (int i = 0; i < 9; ++i) {
    const float a = 2 * kPi * float(i) / 9;
    fan.v.push_back(at(16.37f + 13 * std::cos(a), 11.61f + 10 * std::sin(a)));
    fan.idx.insert(fan.idx.end(), {0, 1 + i, 1 + (i + 1) % 9});
    fan.outline.push_back(1 + i);
  }
  cases.push_back(fan);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame f(32, 24);
    countCoverage(f, c.v, c.idx);
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        const uint32_t n = channelOf(f.at(x, y), 0);
        // No pixel may be counted twice, boundary pixels included; that each is covered is asked
        // just of those clearly inside the outline.
        ASSERT_LE(n, 1u) << "drawn twice at " << x << "," << y;
        if (clearlyInside(c.v, c.outline, x + 0.5f, y + 0.5f)) {
          ASSERT_EQ(n, 1u) << "gap at " << x << "," << y;
        }
      }
  }
}

TEST(RasterCoverage, SplitQuadCoversWhatTheRectangleFillCovers) {
  // Upright quads go through fill() and triangles through edge functions: the same
  // rectangle must cover the same pixels either way, whole or half pixels.
  const struct {
    // With 2.5 and 17.5 the centres of columns 2 and 17 lie exactly on the sides: the left one is
    // drawn and the right one is not, giving columns 2 to 16. In the third case y runs from
    // ceil(3.1) = 4 up to ceil(11.4) = 12, exclusive.
    float x0, y0, x1, y1;
  } rects[] = {{2, 3, 17, 11}, {2.5f, 3.5f, 17.5f, 11.5f}, {2.4f, 3.6f, 17.2f, 11.9f}};
  for (const auto& q : rects) {
    SCOPED_TRACE(q.x0);
    Frame tri(24, 16), fill(24, 16);
    countCoverage(tri, {at(q.x0, q.y0), at(q.x1, q.y0), at(q.x1, q.y1), at(q.x0, q.y1)}, {0, 1, 2, 0, 2, 3});
    // Pixel centres inside [x0, x1) x [y0, y1): columns from ceil(x0 - 0.5).
    const IRect r{int(std::ceil(q.x0 - 0.5f)), int(std::ceil(q.y0 - 0.5f)), int(std::ceil(q.x1 - 0.5f)),
                  int(std::ceil(q.y1 - 0.5f))};
    // The fill adds ones like the triangles do, so a pixel covered twice would read 2 against 1
    // and fail the comparison.
    fill.r.setBlend(BlendMode::Additive);
    fill.r.fill(r, packPixel(1, 1, 1, 1));
    EXPECT_EQ(tri.px, fill.px);
  }
}

// ---- Clipping ----

TEST(RasterClip, EveryPathStaysInsideTheClip) {
  // An opaque white texture gives white wherever it is sampled, so one expected value serves all
  // four paths.
  const Texture tex = textureOf(std::vector<uint32_t>(64, kOpaqueWhite), 8, 8);
  const struct {
    const char* name;
    void (*draw)(Raster&, const Texture&);
  } paths[] = {
      {"fill", [](Raster& r, const Texture&) { r.fill({0, 0, 40, 30}, kOpaqueWhite); }},
      {"blit", [](Raster& r, const Texture& t) { r.blit(t, {0, 0, 8, 8}, 4, 6, kOpaqueWhite); }},
      {"scaled", [](Raster& r, const Texture& t) { r.blitScaled(t, {-5, -5, 45, 35}, {0, 0, 8, 8}, kOpaqueWhite); }},
      {"triangle", [](Raster& r, const Texture& t) {
         r.triangle(&t, {-10, -10, kOpaqueWhite, 0, 0}, {90, -10, kOpaqueWhite, 1, 0}, {-10, 90, kOpaqueWhite, 0, 1});
       }},
  };
  // The clip is half open and lies strictly inside what each path draws. The tightest is the blit,
  // on columns 4 to 11 and rows 6 to 13; the triangle's long side is x + y = 80, beyond the
  // frame's far corner at 70.
  const IRect clip{5, 7, 11, 12};
  for (const auto& p : paths) {
    SCOPED_TRACE(p.name);
    Frame f(40, 30);
    f.r.setClip(clip);
    p.draw(f.r, tex);
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
        ASSERT_EQ(f.at(x, y), inside ? kOpaqueWhite : 0u) << x << "," << y;
      }
  }
  Frame f(10, 10);
  f.r.setClip({20, 20, 30, 30});  // outside the frame: nothing at all
  // The clip is cut to the frame when it is set, so one that misses the frame becomes empty.
  EXPECT_TRUE(f.r.clip().empty());
  f.r.fill({0, 0, 10, 10}, kOpaqueWhite);
  EXPECT_EQ(f.px, std::vector<uint32_t>(100, 0));
}

TEST(RasterTriangle, VertexColoursAreInterpolatedAtPixelCentres) {
  // Row 1 has its centres at y = 1.5, where the shared diagonal passes through x = 5.5, the centre
  // of column 5. The row therefore takes pixels from both triangles, and the ramp must run on
  // without a step: about 11.6 at column 0 and 243.4 at column 10.
  Frame f(11, 3);
  const uint32_t black = packPixel(0, 0, 0, 255), white = kOpaqueWhite;
  // A horizontal ramp over 0..11: the centre x + 0.5 has 255 * (x + 0.5) / 11.
  const RasterVertex a{0, 0, black, 0, 0}, b{11, 0, white, 0, 0}, c{11, 3, white, 0, 0}, d{0, 3, black, 0, 0};
  f.r.triangle(nullptr, a, b, c);
  f.r.triangle(nullptr, a, c, d);
  for (int x = 0; x < 11; ++x) EXPECT_NEAR(int(channelOf(f.at(x, 1), 0)), 255.0 * (x + 0.5) / 11, 1.0) << x;
}

}  // namespace
