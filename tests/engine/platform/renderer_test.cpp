/*
 * Draws frames on a headless display and checks the result by reading pixels back, along with the
 * renderer's counters and texture sizes. The fixture writes sprites and fonts into temporary
 * packs, mounts them and opens a 540 x 960 output. A drawing test then runs begin, the draws and
 * end, and looks at pixels only after end. Draws use canvas coordinates, with the origin in the
 * centre and y pointing up, while pixels count from the top left. Sprite and text caches live on
 * between the frames of a test, so many checks compare a counter with its value before the step.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "support/allocation_counter.hpp"
#include "eng/core/log.hpp"
#include "eng/platform/internal/sprite_cache.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "platform_fixture.hpp"

namespace fs = std::filesystem;
using namespace eng;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kGrey = Color::rgba8(40, 40, 40);

::testing::AssertionResult sameColor(Color got, Color want) {
  // Two and a half steps of an 8-bit channel: a difference of 2 from rounding or blending passes,
  // 3 fails. Alpha is not compared.
  const float tol = 2.5f / 255;
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected: rgb(" << want.r * 255 << "," << want.g * 255 << "," << want.b * 255
                                       << "), got: rgb(" << got.r * 255 << "," << got.g * 255 << "," << got.b * 255 << ")";
}

class RendererTest : public test::PlatformTest {
 protected:
  void SetUp() override {
    // The sprites cover different sources: an SVG with a plain size, an SVG with only a viewBox,
    // and a PNG. The last two are not square, so a swapped width and height would show.
    test::writeFile(tmp / "packs/art/sprites/red.svg", test::squareSvg(96, "#ff0000"));
    test::writeFile(tmp / "packs/art/sprites/wide.svg",
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 100\"><rect width=\"200\" "
                    "height=\"100\" fill=\"#00ff00\"/></svg>");
    test::writePng(tmp / "packs/art/sprites/blue.png", 20, 10, 0, 0, 255);
    test::copyDejaVu(tmp / "packs/fonts");
    store.setRoot(tmp / "packs");
    ASSERT_TRUE(store.mount("art"));
    ASSERT_TRUE(store.mount("fonts"));
    open(540, 960);
  }
  // Tests that need another output shape call this again. It takes the renderer's address anew
  // each time, so r goes with the output just opened; anything set on the renderer belongs after
  // this call.
  void open(int w, int h) {
    ASSERT_TRUE(display.openHeadless(w, h));
    r = &display.renderer();
  }
  // Pixel under a canvas point.
  Color at(Vec2 canvas) {
    // The cast drops the fraction, which picks the pixel that contains the point. Probes therefore
    // keep some distance from shape edges, where one pixel either way would change the colour.
    const Vec2 p = r->canvasToPixel(canvas);
    return r->readPixel(int(p.x), int(p.y));
  }

  test::TempDir tmp;
  // Declared before the display, which holds a pointer to it. Members are destroyed in reverse
  // order, so the display goes first, then the store, then the directory with the files.
  PackStore store;
  Display display{&store};
  Renderer* r = nullptr;
};

// ---- Frame, letterbox, geometry ----

TEST_F(RendererTest, RedQuadInTheCentreAndLetterboxStaysBlack) {
  struct Case {
    const char* name;
    int w, h;
    Vec2 barPixel;  // inside a letterbox bar, or a canvas corner when there is none
    Color barColour;
  } cases[] = {
      {"phone", 540, 960, {1, 1}, kGrey},
      {"wide", 1000, 500, {10, 250}, Color::black()},
      {"tall", 500, 1500, {250, 10}, Color::black()},
  };
  // The canvas has about the 9:16 shape of the phone case. At 1000 x 500 it is about 281 pixels
  // wide, leaving bars of about 359 on either side, so x = 10 is well inside one. At 500 x 1500 it
  // is about 889 high and the bars are about 305.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.w, c.h);
    EXPECT_EQ(r->outputSize(), Vec2(float(c.w), float(c.h)));
    r->begin(kGrey);
    r->drawRect({-100, -100, 200, 200}, kRed);
    // Drawing over the whole output must not paint the bars.
    r->drawRect({-5000, -5000, 100, 10000}, kGreen);
    r->end();
    EXPECT_TRUE(sameColor(r->readPixel(c.w / 2, c.h / 2), kRed));
    EXPECT_TRUE(sameColor(at({300, 300}), kGrey));  // canvas, outside the quad
    EXPECT_TRUE(sameColor(r->readPixel(int(c.barPixel.x), int(c.barPixel.y)), c.barColour));
  }
}

// A screen of another shape than the canvas: with the bars continuing the canvas, every
// bar pixel takes the colour of the nearest canvas edge pixel (corners the corner's), and a
// change at the edge reaches the bar in the same frame.
TEST_F(RendererTest, BarsContinueTheCanvasEdges) {
  struct Case {
    const char* name;
    int w, h;
    Vec2 barPixel;   // inside a bar
    Vec2 edgeCanvas; // the canvas point whose edge it repeats
  } cases[] = {
      {"tall, top bar", 500, 1500, {250, 5}, {0, kCanvasHeight / 2 - 1}},
      {"tall, bottom bar", 500, 1500, {250, 1494}, {0, -kCanvasHeight / 2 + 1}},
      {"wide, left bar", 1000, 500, {3, 250}, {-kCanvasWidth / 2 + 1, 0}},
      {"wide, right bar", 1000, 500, {996, 250}, {kCanvasWidth / 2 - 1, 0}},
      {"tall, corner", 500, 1500, {1, 1}, {-kCanvasWidth / 2 + 1, kCanvasHeight / 2 - 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.w, c.h);
    r->setBarsContinueCanvas(true);
    r->begin(kGrey);
    // A red band across the canvas's middle and a green square on the corner the case names.
    r->drawRect({-kCanvasWidth / 2, -100, kCanvasWidth, 200}, kRed);
    // The edge point lies one unit inside the canvas, so the 8-unit square centred on it crosses
    // the edge and surely covers the edge pixel that the bar repeats. It is drawn after the red
    // band, so it wins where the two overlap.
    r->drawRect({c.edgeCanvas.x - 4, c.edgeCanvas.y - 4, 8, 8}, kGreen);
    r->end();
    const Color bar = r->readPixel(int(c.barPixel.x), int(c.barPixel.y));
    EXPECT_TRUE(sameColor(bar, at(c.edgeCanvas))) << "bar " << bar.r << "," << bar.g << "," << bar.b;
    // Matching the canvas alone would also hold if the square had never been drawn and both showed
    // the background, so the colour itself is checked too.
    EXPECT_TRUE(sameColor(bar, kGreen));
  }
  // Off again: black bars.
  r->setBarsContinueCanvas(false);
  // The output is still the 500 x 1500 one of the last case, which puts pixel (1, 1) in the top
  // bar.
  r->begin(kGrey);
  r->end();
  EXPECT_TRUE(sameColor(r->readPixel(1, 1), Color::black()));
}

TEST_F(RendererTest, QuadCornersCanBeRotated) {
  r->begin(Color::black());
  // The diamond holds the points with |x| + |y| up to 200. (0, 180) is inside with 180, while
  // (180, 180) has 360 and is outside, although an unrotated 400 x 400 box would cover it.
  const Vec2 diamond[4] = {{0, -200}, {200, 0}, {0, 200}, {-200, 0}};
  r->drawQuad(kWhiteTexture, diamond, {0, 0, 1, 1}, kRed);
  r->end();
  EXPECT_TRUE(sameColor(at({0, 0}), kRed));
  EXPECT_TRUE(sameColor(at({0, 180}), kRed));
  EXPECT_TRUE(sameColor(at({180, 180}), Color::black()));  // corner of the bounding box
}

TEST_F(RendererTest, TrianglesTakeVertexColours) {
  r->begin(Color::black());
  const Vertex v[3] = {{{-300, -300}, kRed, {}}, {{300, -300}, kRed, {}}, {{0, 300}, kGreen, {}}};
  const int idx[3] = {0, 1, 2};
  r->drawTriangles(kWhiteTexture, v, 3, idx, 3);
  r->end();
  // Colour runs linearly from red at y = -300 to green at y = 300. At -280 the mix is about 3%
  // green, at 250 about 92%, so comparing the two channels is enough and no exact shade is needed.
  const Color low = at({0, -280}), high = at({0, 250});
  EXPECT_GT(low.r, low.g);
  EXPECT_GT(high.g, high.r);
  EXPECT_EQ(r->stats().drawCalls, 1);
  EXPECT_EQ(r->stats().triangles, 1);
}

TEST_F(RendererTest, BlendModes) {
  r->begin(Color::black());
  r->drawRect({-400, 0, 300, 300}, kRed);
  r->setBlendMode(BlendMode::Additive);
  r->drawRect({-400, 0, 300, 300}, kGreen);  // red + green = yellow
  r->setBlendMode(BlendMode::Alpha);
  r->drawRect({100, 0, 300, 300}, kRed);
  // Alpha 0.5 keeps half of the red and adds half of the green, which gives (0.5, 0.5, 0). If the
  // additive mode were still on, red would stay at 1.
  r->drawRect({100, 0, 300, 300}, Color{0, 1, 0, 0.5f});  // half green over red
  r->drawRect({-400, -400, 300, 300}, kGreen);
  r->setBlendMode(BlendMode::Additive);  // a texture adds too
  r->drawTexture(r->sprite("art", "red", 160, 160), {-400, -400, 300, 300}, Color::white());
  // No side is parallel to an axis, so this cannot be drawn as an upright rectangle. The probe at
  // (250, -250) is inside both this quad and the green one; ordinary blending would leave it plain
  // red.
  const Vec2 tilted[4] = {{100, -400}, {400, -380}, {380, -100}, {80, -120}};
  r->drawRect({100, -400, 300, 300}, kGreen);
  r->drawQuad(kWhiteTexture, tilted, {0, 0, 1, 1}, kRed);  // the triangle path adds as well
  r->end();
  EXPECT_TRUE(sameColor(at({-250, 150}), Color{1, 1, 0, 1}));
  EXPECT_TRUE(sameColor(at({250, 150}), Color{0.5f, 0.5f, 0, 1}));
  EXPECT_TRUE(sameColor(at({-250, -250}), Color{1, 1, 0, 1}));
  EXPECT_TRUE(sameColor(at({250, -250}), Color{1, 1, 0, 1}));
}

TEST_F(RendererTest, NestedClipsIntersectAndPopRestores) {
  r->begin(Color::black());
  r->pushClip({-500, -910, 500, 1820});  // left half
  // The outer clip spans x -500 to 0 and this one x -250 to 750, y 0 to 500. What remains is x
  // -250 to 0, y 0 to 500, and each of the three probes at y = 100 tests a different side of that.
  r->pushClip({-250, 0, 1000, 500});     // upper right quarter of the canvas, met with the left half
  r->drawRect({-512, -910, 1024, 1820}, kRed);
  r->popClip();
  r->drawRect({-512, -910, 1024, 200}, kGreen);  // bottom strip, only its left half shows
  r->popClip();
  r->popClip();  // one too many: ignored
  r->end();
  EXPECT_TRUE(sameColor(at({-100, 100}), kRed));           // in both clips
  EXPECT_TRUE(sameColor(at({-400, 100}), Color::black()));  // outside the inner clip
  EXPECT_TRUE(sameColor(at({100, 100}), Color::black()));   // outside the outer clip
  EXPECT_TRUE(sameColor(at({-400, -850}), kGreen));
  EXPECT_TRUE(sameColor(at({400, -850}), Color::black()));
}

TEST_F(RendererTest, DisjointClipsDrawNothing) {
  r->begin(Color::black());
  r->pushClip({-500, 0, 100, 100});
  r->pushClip({300, 0, 100, 100});
  r->drawRect({-512, -910, 1024, 1820}, kRed);
  r->popClip();
  r->popClip();
  r->end();
  EXPECT_TRUE(sameColor(at({-450, 50}), Color::black()));
  EXPECT_TRUE(sameColor(at({350, 50}), Color::black()));
  // The clips span x -500 to -400 and 300 to 400, so their intersection is empty. A draw under it
  // must be dropped before it reaches the counter, not merely produce no pixels.
  EXPECT_EQ(r->stats().drawCalls, 0);
}

TEST_F(RendererTest, NineSliceKeepsCornersAndStretchesTheCentre) {
  r->begin(Color::black());
  const TextureId tex = r->sprite("art", "red", 32, 32);
  // The borders are 20 canvas units on screen but a quarter of the texture, 8 of its 32 pixels.
  // The probe at (-290, 90) falls in the top left corner piece, which covers x -300 to -280 and y
  // 80 to 100.
  r->drawNineSlice(tex, {-300, -100, 600, 200}, {20, 20, 20, 20}, {0.25f, 0.25f, 0.25f, 0.25f}, Color::white());
  r->end();
  EXPECT_TRUE(sameColor(at({0, 0}), kRed));
  EXPECT_TRUE(sameColor(at({-290, 90}), kRed));
  EXPECT_TRUE(sameColor(at({-310, 0}), Color::black()));
}

// ---- The clear and the first draw ----

// The first draw of a frame may stand in for the clear only when it hides all of it.
TEST_F(RendererTest, FirstDrawBlendsWithTheClearUnlessItHidesItAll) {
  const Rect all{-512, -910, 1024, 1820};
  const struct {
    const char* name;
    void (*draw)(Renderer&, Rect);
    Vec2 probe;
    Color want;
  } cases[] = {
      {"opaque background", [](Renderer& r, Rect a) { r.drawRect(a, kGreen); }, {0, 0}, kGreen},
      {"translucent background", [](Renderer& r, Rect a) { r.drawRect(a, Color{1, 0, 0, 0.5f}); }, {0, 0},
       Color::lerp(kGrey, kRed, 128 / 255.f)},
      {"additive background", [](Renderer& r, Rect a) {
         // Adding red to the grey clear saturates red at 255 and leaves green and blue at the
         // clear's 40. If the clear were skipped, those two channels would not be 40.
         r.setBlendMode(BlendMode::Additive);
         r.drawRect(a, kRed);
       }, {0, 0}, Color{1, 40 / 255.f, 40 / 255.f, 1}},
      {"opaque background in a clip", [](Renderer& r, Rect a) {
         // The rectangle covers the canvas but the clip lets only 100 x 100 units through. The
         // probe lies outside the clip and must still show the clear colour.
         r.pushClip({0, 0, 100, 100});
         r.drawRect(a, kGreen);
         r.popClip();
       }, {-300, -300}, kGrey},
      {"part of the canvas", [](Renderer& r, Rect) { r.drawRect({0, 0, 512, 910}, kGreen); }, {-300, -300}, kGrey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case clears to grey, so a clear that was wrongly left out shows up as a wrong colour
    // at the probe. The translucent case expects about (148, 20, 20): red 40 + 215 * 128 / 255,
    // the others 40 * 127 / 255.
    r->begin(kGrey);
    c.draw(*r, all);
    r->end();
    EXPECT_TRUE(sameColor(at(c.probe), c.want));
  }
}

// ---- Sprites ----

TEST_F(RendererTest, SvgIsRasterisedOncePerSizeBucket) {
  const SpriteId red = r->spriteId("art", "red");
  // Only the growth of this counter is compared, so rasterisations from before this point do not
  // matter.
  const int before = r->stats().spriteRasterisations;
  const TextureId small = r->sprite(red, 64, 64);
  const TextureId big = r->sprite(red, 128, 128);
  EXPECT_NE(small, big);
  EXPECT_EQ(r->stats().spriteRasterisations, before + 2);
  EXPECT_EQ(r->stats().spriteTextures, 2);
  EXPECT_EQ(r->textureSize(small), Vec2(64, 64));
  EXPECT_EQ(r->textureSize(big), Vec2(128, 128));
  EXPECT_EQ(r->sprite(red, 64, 64), small);  // same size
  EXPECT_EQ(r->sprite(red, 59, 61), small);  // rounds up into the same bucket
  EXPECT_EQ(r->sprite("art", "red", 64, 64), small);
  EXPECT_EQ(r->stats().spriteRasterisations, before + 2);
}

TEST_F(RendererTest, SpriteComingToRestIsRasterisedAtItsExactSize) {
  const SpriteId red = r->spriteId("art", "red");
  const TextureId first = r->sprite(red, 60, 60);  // the bucket of 64 holds 60 now
  const int before = r->stats().spriteRasterisations;
  TextureId t = first;
  // No frame is begun here: it is the repeated requests for one size that count. One fewer than
  // the limit must still return the shared texture, and the next request, just below, makes the
  // exact one.
  for (int i = 0; i < detail::kSpriteSettleRequests - 1; ++i) t = r->sprite(red, 62, 62);
  EXPECT_EQ(t, first);  // a size passing through shares the bucket's texture
  EXPECT_EQ(r->stats().spriteRasterisations, before);
  t = r->sprite(red, 62, 62);
  EXPECT_NE(t, first);
  EXPECT_EQ(r->textureSize(t), Vec2(62, 62));
  // The exact texture replaces the shared one instead of joining it. The old handle then reads as
  // size zero and the texture count stays at 1, so callers must ask for the sprite again rather
  // than keep a handle.
  EXPECT_EQ(r->textureSize(first), Vec2(0, 0));
  EXPECT_EQ(r->stats().spriteRasterisations, before + 1);
  EXPECT_EQ(r->stats().spriteTextures, 1);
}

TEST_F(RendererTest, UprightQuadsLandOnWholePixels) {
  r->begin(Color::black());
  const float ppu = r->pixelsPerUnit();
  // At this output a unit is about 0.527 pixels, so 96 units are about 50.6 pixels and round to
  // 51. Asking for the sprite at that size lets its pixels map one to one onto the screen.
  const int px = int(std::lround(96 * ppu));
  const TextureId tex = r->sprite("art", "red", px, px);
  EXPECT_EQ(r->textureSize(tex), Vec2(float(px), float(px)));
  const Vec2 origin = r->pixelToCanvas({100.4f, 200.6f});  // between pixels
  // A rectangle is given by its lower left corner and canvas y points up, so subtracting the
  // height puts the top left corner on the chosen point.
  r->drawTexture(tex, {origin.x, origin.y - 96, 96, 96}, Color::white());
  r->end();
  // The top-left corner (100.4, 200.6) rounds to pixel (100, 201); the size stays px.
  EXPECT_TRUE(sameColor(r->readPixel(100, 201), kRed));
  // The last covered pixel is start + px - 1. Rounding both edges on their own would lose a row
  // here: the bottom edge at about 251.2 rounds to 251, only 50 below the top at 201. Rounding the
  // corner and keeping the size gives the full 51.
  EXPECT_TRUE(sameColor(r->readPixel(100 + px - 1, 201 + px - 1), kRed));
  EXPECT_TRUE(sameColor(r->readPixel(99, 201), Color::black()));
  EXPECT_TRUE(sameColor(r->readPixel(100, 200), Color::black()));
  EXPECT_TRUE(sameColor(r->readPixel(100 + px, 201), Color::black()));
  EXPECT_TRUE(sameColor(r->readPixel(100, 201 + px), Color::black()));
}

TEST_F(RendererTest, SpriteBeingScaledKeepsABoundedNumberOfSizes) {
  const SpriteId red = r->spriteId("art", "red");
  TextureId first;
  // Four more sizes than the cache keeps for one sprite: 16, 24, 32 and so on. The smallest is the
  // oldest and must be among those dropped.
  for (int i = 0; i < Renderer::kSpriteSizesKept + 4; ++i) {
    r->begin(Color::black());  // one size per frame, as a tween would ask
    const TextureId t = r->sprite(red, 16 + 8 * i, 16 + 8 * i);
    if (i == 0) first = t;
    r->end();
  }
  EXPECT_EQ(r->stats().spriteTextures, Renderer::kSpriteSizesKept);
  EXPECT_EQ(r->textureSize(first), Vec2(0, 0));  // evicted: the old handle reads as missing
  r->begin(Color::black());
  // Drawing with a handle whose texture was evicted must paint nothing, rather than show whatever
  // texture came later.
  r->drawTexture(first, {-100, -100, 200, 200}, Color::white());
  r->end();
  EXPECT_TRUE(sameColor(at({0, 0}), Color::black()));
}

TEST_F(RendererTest, ARasterMadeAheadStandsInForTheSvgAtItsSizeOnly) {
  // The raster is blue so the test sees which of the two was drawn; a real one holds the
  // SVG's own pixels.
  test::writeFile(tmp / "packs/baked/sprites/red.svg", test::squareSvg(96, "#ff0000"));
  test::writePng(tmp / "packs/baked/raster/red@64x64.raster.png", 64, 64, 0, 0, 255);
  ASSERT_TRUE(store.mount("baked"));
  const SpriteId red = r->spriteId("baked", "red");
  // Draws the sprite at the given raster size in a frame of its own and returns the centre pixel.
  // The area on screen stays 96 units, so only the texture request changes between calls.
  auto drawn = [&](int px) {
    r->begin(Color::black());
    const TextureId tex = r->sprite(red, px, px);
    r->drawTexture(tex, {-48, -48, 96, 96}, Color::white());
    r->end();
    return at({0, 0});
  };
  const int svgBefore = r->stats().svgRasterisations;
  EXPECT_TRUE(sameColor(drawn(64), Color{0, 0, 1, 1}));
  // The raster served the request, so the SVG was not rasterised at all. The next request, for
  // 128, finds no raster and raises the counter by one.
  EXPECT_EQ(r->stats().svgRasterisations, svgBefore);
  EXPECT_TRUE(sameColor(drawn(128), kRed)) << "no raster of that size: the SVG";
  EXPECT_EQ(r->stats().svgRasterisations, svgBefore + 1);
  // The blue 64 x 64 texture is still cached from the first draw. Without emptying the cache, the
  // next request for that size could be answered from it, and the switch would seem to have no
  // effect. The sprite id stays usable afterwards.
  r->clearCaches();
  r->useBakedSprites(false);
  EXPECT_TRUE(sameColor(drawn(64), kRed));
  EXPECT_EQ(r->stats().svgRasterisations, svgBefore + 2);
  EXPECT_EQ(r->spriteSize(red), Vec2(96, 96)) << "the natural size is still the SVG's";
}

TEST_F(RendererTest, EveryRasterAFrameAsksForIsDrawnInThatFrame) {
  // Six sprites whose rasters differ in colour from their SVGs and from each other: all
  // of them decode (side by side where there are workers) before the frame is drawn.
  const Color colours[] = {{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}};
  std::vector<SpriteId> ids;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "s" + std::to_string(i);
    const Color c = colours[i];
    test::writeFile(tmp / ("packs/many/sprites/" + name + ".svg"), test::squareSvg(96, "#ff0000"));
    test::writePng(tmp / ("packs/many/raster/" + name + "@64x64.raster.png"), 64, 64, uint8_t(c.r * 255),
                   uint8_t(c.g * 255), uint8_t(c.b * 255));
  }
  ASSERT_TRUE(store.mount("many"));
  for (int i = 0; i < 6; ++i) ids.push_back(r->spriteId("many", "s" + std::to_string(i)));
  const int svgBefore = r->stats().svgRasterisations;
  r->begin(Color::black());
  for (int i = 0; i < 6; ++i) {
    const TextureId tex = r->sprite(ids[i], 64, 64);
    EXPECT_EQ(r->textureSize(tex), Vec2(64, 64)) << "a raster's size is known as soon as it is asked for";
    // Squares of 96 units stand 100 apart, so they never overlap. The centre of number i is at
    // -300 + 48 + 100 * i, the -252 + 100 * i read back below; for i = 2 that is -52.
    r->drawTexture(tex, {-300.f + 100.f * float(i), -48, 96, 96}, Color::white());
  }
  r->end();
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(sameColor(at({-252.f + 100.f * float(i), 0}), colours[i])) << "sprite " << i;
  // The SVGs are all red and none of the rasters is, so a fallback would show in the pixels as
  // well as in this counter.
  EXPECT_EQ(r->stats().svgRasterisations, svgBefore);
}

TEST_F(RendererTest, ARasterThatDoesNotDecodeGivesWayToItsSvgInTheSameFrame) {
  test::writeFile(tmp / "packs/broken/sprites/red.svg", test::squareSvg(96, "#ff0000"));
  const std::string path = tmp / "packs/broken/raster/red@64x64.raster.png";
  test::writePng(path, 64, 64, 0, 0, 255);
  // A PNG ends with a 12-byte closing chunk, so cutting 20 bytes also damages the image data
  // before it. The size can still be read from the header, which means the failure only appears
  // when the pixels are decoded, after the raster has been chosen.
  fs::resize_file(path, fs::file_size(path) - 20);  // the header reads, the pixels do not
  ASSERT_TRUE(store.mount("broken"));
  const SpriteId red = r->spriteId("broken", "red");
  r->begin(Color::black());
  r->drawTexture(r->sprite(red, 64, 64), {-48, -48, 96, 96}, Color::white());
  r->end();
  EXPECT_TRUE(sameColor(at({0, 0}), kRed));
}

TEST_F(RendererTest, PngIsDecodedOnceAtItsOwnSize) {
  const int before = r->stats().spriteRasterisations;
  // A PNG has one texture whatever size is asked for, and drawing scales it. Requests for 10 and
  // 300 pixels share the 20 x 10 texture and cost a single decode.
  const TextureId a = r->sprite("art", "blue", 10, 10);
  const TextureId b = r->sprite("art", "blue", 300, 300);
  EXPECT_EQ(a, b);
  EXPECT_EQ(r->textureSize(a), Vec2(20, 10));
  EXPECT_EQ(r->stats().spriteRasterisations, before + 1);
}

TEST_F(RendererTest, NaturalSizeComesFromTheFile) {
  EXPECT_EQ(r->spriteSize("art", "red"), Vec2(96, 96));
  EXPECT_EQ(r->spriteSize("art", "wide"), Vec2(200, 100));  // viewBox only
  EXPECT_EQ(r->spriteSize("art", "blue"), Vec2(20, 10));
  EXPECT_EQ(r->spriteSize("art", "nope"), Vec2(0, 0));
}

TEST_F(RendererTest, DrawnSpriteShowsItsPixels) {
  r->begin(Color::black());
  const float ppu = r->pixelsPerUnit();
  r->drawTexture(r->sprite("art", "red", int(200 * ppu), int(200 * ppu)), {-100, -100, 200, 200}, Color::white());
  // The requested size of 0 x 0 does no harm because a PNG is loaded at its own size.
  r->drawTexture(r->sprite("art", "blue", 0, 0), {200, 200, 100, 50}, Color::white());
  r->end();
  EXPECT_TRUE(sameColor(at({0, 0}), kRed));
  EXPECT_TRUE(sameColor(at({250, 225}), Color{0, 0, 1, 1}));
}

TEST_F(RendererTest, MissingSpriteLogsOnceAndDrawsNothing) {
  log::LogCapture log;
  const SpriteId id = r->spriteId("art", "ghost");
  // A missing sprite still gets a valid id, so an id alone does not prove that the file is there;
  // spriteExists answers that.
  EXPECT_TRUE(bool(id));
  EXPECT_FALSE(r->spriteExists(id));
  EXPECT_EQ(r->sprite(id, 64, 64), kNoTexture);
  EXPECT_EQ(r->sprite("art", "ghost", 32, 32), kNoTexture);
  EXPECT_EQ(r->sprite("nopack", "ghost", 32, 32), kNoTexture);
  int messages = 0;
  // Each matching entry adds one. The sprite was asked for both by id and by name, yet the message
  // may appear once only; the request to the unknown pack does not match this text.
  for (const auto& e : log.entries()) messages += e.text == "sprite ghost not found in pack art";
  EXPECT_EQ(messages, 1);
  r->begin(Color::black());
  r->drawTexture(kNoTexture, {-100, -100, 200, 200}, kRed);
  r->end();
  EXPECT_TRUE(sameColor(at({0, 0}), Color::black()));
}

// ---- Text ----

TEST_F(RendererTest, MeasureGrowsWithTheText) {
  const TextStyle style;
  const Vec2 one = r->measure(style, "8");
  const Vec2 three = r->measure(style, "888");
  // Digits of one font size should add up evenly, so twice the text is twice the width within 2
  // units. The height depends on the style, not on the length.
  const Vec2 six = r->measure(style, "888888");
  EXPECT_GT(one.x, 0);
  EXPECT_GT(three.x, one.x * 2);
  EXPECT_NEAR(six.x, three.x * 2, 2);
  EXPECT_EQ(one.y, six.y);
  TextStyle big = style;
  big.size = style.size * 2;
  EXPECT_NEAR(r->measure(big, "888").x, three.x * 2, three.x * 0.1f);  // hinting is not linear
  EXPECT_EQ(r->measure(style, ""), Vec2(0, 0));
}

// The bound worked out without laying text out holds every measurement (one line, lines,
// wrapped, synthetic bold, any size), and stays close enough to cull by.
TEST_F(RendererTest, MeasureBoundHoldsTheMeasuredSize) {
  const char* texts[] = {"W", "f", "j", "fj", "WAVE", "iiiii", "Einstellungen \u00fcbernehmen", "  spaces around  ",
                         "Two\nlines\nhere", "\u00c0\u00c9\u00ce\u00d5\u00dc \u00e7\u00f1 \u00df",
                         "\u2192 \u2605 \u2714 \u00a9 \u2026", "+50 x2 3/5 $0.99",
                         "Drag through three or more tiles of one colour"};
  const float sizes[] = {8, 13, 20, 31, 44, 60, 96, 150};
  // Every text is tried at every size, plain and bold, wrapped and not: 13 * 8 * 2 * 2 = 416
  // combinations. A bound that is too small in any of them could cull text that is still visible.
  for (const char* text : texts)
    for (float size : sizes)
      for (bool bold : {false, true})
        for (float wrap : {0.f, 300.f}) {
          TextStyle style;
          style.size = size;
          style.bold = bold;
          style.wrapWidth = wrap;
          const Vec2 m = r->measure(style, text), b = r->measureBound(style, text);
          EXPECT_GE(b.x, m.x) << "\"" << text << "\" at " << size << (bold ? " bold" : "") << " wrap " << wrap;
          EXPECT_GE(b.y, m.y) << "\"" << text << "\" at " << size << (bold ? " bold" : "") << " wrap " << wrap;
          // Tightness is checked only for single lines of reasonable size and length, where a
          // fixed excess per glyph or rounding matters little. size() counts bytes, and just the
          // two longest texts exceed 20.
          if (wrap == 0 && size >= 20 && std::string_view(text).size() > 20) {
            // A text measured at 200 units may have a bound of up to 350.
            EXPECT_LT(b.x, 1.7f * m.x + 10) << "\"" << text << "\" at " << size << ": too loose to cull by";
          }
        }
  TextStyle wrapped;
  wrapped.wrapWidth = 300;
  // Wrapping makes the height depend on where lines break, which the bound does not work out.
  // Infinity is still a true upper bound, so such text is never culled by its height.
  EXPECT_EQ(r->measureBound(wrapped, "any").y, std::numeric_limits<float>::infinity()) << "lines are not counted";
  EXPECT_EQ(r->measureBound(TextStyle{}, ""), Vec2(0, 0));
  TextStyle missing;
  missing.fontName = "NoSuchFont";
  // Negative values set an unknown font apart from empty text, which gives zero. measure itself
  // returns zero for a missing font.
  EXPECT_EQ(r->measureBound(missing, "x"), Vec2(-1, -1));
}

TEST_F(RendererTest, TextTextureMatchesItsMeasureAndIsCached) {
  const TextStyle style;
  const int renders = r->stats().textRenders;
  const TextImage a = r->text(style, "Level 12");
  const Vec2 m = r->measure(style, "Level 12");
  EXPECT_NEAR(a.size.x, m.x, 1);
  EXPECT_NEAR(a.size.y, m.y, 1);
  EXPECT_EQ(a.outline, kNoTexture);
  const TextImage b = r->text(style, "Level 12");
  EXPECT_EQ(a.fill, b.fill);
  // One render for the two text calls and the measure between them: measuring draws no texture and
  // the second call is served from the cache.
  EXPECT_EQ(r->stats().textRenders, renders + 1);
  TextStyle bold = style;
  bold.bold = true;
  EXPECT_NE(r->text(bold, "Level 12").fill, a.fill);  // another style, another entry
}

TEST_F(RendererTest, OutlineIsASecondLargerTexture) {
  TextStyle style;
  style.outline = 4;
  const TextImage t = r->text(style, "Score");
  ASSERT_NE(t.outline, kNoTexture);
  // The outline is rounded to whole pixels before it is converted back to units. Here 4 units are
  // about 2.1 pixels and become 2, or about 3.8 units, and both sides together add about 7.6.
  const float grow = 2 * std::round(4 * r->pixelsPerUnit()) / r->pixelsPerUnit();
  EXPECT_NEAR(t.outlineSize.x, t.size.x + grow, 0.01);
  EXPECT_NEAR(t.outlineSize.y, t.size.y + grow, 0.01);
}

TEST_F(RendererTest, WrappedTextIsTallerAndNoWiderThanTheWidth) {
  TextStyle style;
  const char* sentence = "Drag through three or more tiles of one colour";
  const Vec2 line = r->measure(style, sentence);
  style.wrapWidth = 300;
  const TextImage wrapped = r->text(style, sentence);
  EXPECT_GT(wrapped.size.y, line.y * 2);
  EXPECT_LE(wrapped.size.x, 300 + 1);
  // Layout that relies on measure must match what is drawn, so the sizes have to be exactly equal,
  // not just close.
  EXPECT_EQ(r->measure(style, sentence), wrapped.size);
}

TEST_F(RendererTest, TextCacheEvictsTheLeastRecentlyUsed) {
  // Three entries at most, with a byte limit of 64 MiB that is far too high to matter, so only the
  // count can cause an eviction.
  r->setTextCacheLimits(3, size_t(64) << 20);
  const TextStyle style;
  const TextImage t1 = r->text(style, "1");
  const TextImage t2 = r->text(style, "2");
  r->text(style, "3");
  r->text(style, "1");  // touch: "2" is now the oldest
  const TextImage t4 = r->text(style, "4");
  EXPECT_EQ(r->stats().textEntries, 3);
  EXPECT_EQ(r->textureSize(t2.fill), Vec2(0, 0));
  EXPECT_NE(r->textureSize(t1.fill), Vec2(0, 0));
  EXPECT_NE(r->textureSize(t4.fill), Vec2(0, 0));
  // A byte budget too small for two texts keeps one.
  r->setTextCacheLimits(100, size_t(r->textureSize(t4.fill).x * r->textureSize(t4.fill).y * 4));
  // The budget is the size of the newest text at 4 bytes per pixel. Entries are dropped from the
  // oldest on until the total fits, which leaves the fourth text alone. Lowering the limits takes
  // effect at once, without waiting for another text.
  EXPECT_EQ(r->stats().textEntries, 1);
  EXPECT_LE(r->stats().textBytes, size_t(r->textureSize(t4.fill).x * r->textureSize(t4.fill).y * 4));
}

TEST_F(RendererTest, CountingLabelStaysWithinTheCache) {
  r->setTextCacheLimits(16, size_t(64) << 20);
  const TextStyle style;
  // The scores give 200 different strings, so no call hits the cache and each one past the
  // sixteenth has to push out an older entry.
  for (int score = 0; score < 200; ++score) r->text(style, std::to_string(score * 10));
  EXPECT_EQ(r->stats().textEntries, 16);
}

TEST_F(RendererTest, MissingFontLogsAndGivesNoTexture) {
  log::LogCapture log;
  TextStyle style;
  style.fontName = "NoSuchFont";
  EXPECT_EQ(r->text(style, "x").fill, kNoTexture);
  EXPECT_EQ(r->measure(style, "x"), Vec2(0, 0));
  EXPECT_TRUE(log.contains(log::Level::Warning, "font NoSuchFont not found in pack fonts"));
}

TEST_F(RendererTest, TextIsWhiteAndTintedByColour) {
  TextStyle style;
  // Large enough for the solid square glyph to cover the centre of its texture, so the probe does
  // not land on a smoothed edge. White multiplied by the green tint gives pure green.
  style.size = 200;
  const TextImage t = r->text(style, "■");
  r->begin(Color::black());
  r->drawTexture(t.fill, {-t.size.x / 2, -t.size.y / 2, t.size.x, t.size.y}, kGreen);
  r->end();
  EXPECT_TRUE(sameColor(at({0, 0}), kGreen));
}

// ---- Output ----

TEST_F(RendererTest, SavePngWritesTheOutput) {
  open(1000, 500);
  r->begin(kGrey);
  r->drawRect({-100, -100, 200, 200}, kRed);
  r->end();
  const std::string path = tmp / "shot.png";
  ASSERT_TRUE(r->savePNG(path));
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1000);
  EXPECT_EQ(png->h, 500);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  // Pitch is in bytes and may include padding, so it is divided by 4 to step over rows of 32-bit
  // pixels. The mask drops alpha, and the conversion above makes the rest read as 0xRRGGBB
  // whatever format the file was loaded in.
  const auto pixel = [&](int x, int y) { return static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFF; };
  EXPECT_EQ(pixel(500, 250), 0xFF0000u);
  EXPECT_EQ(pixel(10, 250), 0x000000u);  // letterbox
  SDL_FreeSurface(argb);
  SDL_FreeSurface(png);
  // The directory does not exist, so saving must report failure through its result.
  EXPECT_FALSE(r->savePNG(tmp / "no/such/dir/shot.png"));
}

TEST_F(RendererTest, SteadyFrameDoesNotAllocate) {
  const SpriteId tile = r->spriteId("art", "red");
  const TextStyle style;
  std::string labels[20];
  // Built before the frames, because joining strings inside them could allocate and be counted
  // against the renderer.
  for (int i = 0; i < 20; ++i) labels[i] = "Label " + std::to_string(i);
  auto frame = [&] {
    r->begin(kGrey);
    for (int i = 0; i < 63; ++i) {
      // Seven columns by nine rows. Tile 10 is in column 3 of row 1, at x = -400 + 330 = -70 and y
      // = -400 + 100 = -300.
      const float x = -400 + (i % 7) * 110.f, y = -400 + (i / 7) * 100.f;
      r->drawTexture(r->sprite(tile, 50, 50), {x, y, 96, 96}, Color::white());
    }
    r->pushClip({-300, -300, 600, 600});
    for (int i = 0; i < 20; ++i) {
      const TextImage t = r->text(style, labels[i]);
      r->drawTexture(t.fill, {-200, -300 + i * 30.f, t.size.x, t.size.y}, Color::white());
    }
    r->popClip();
    r->end();
  };
  frame();  // warms the caches
  frame();
  // Counting starts here, after two identical frames have filled the sprite and text caches.
  // Created any earlier, it would include the allocations of that first work.
  test::AllocationCounter allocations;
  frame();
  EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
