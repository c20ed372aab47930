// What a frame costs and what the window shows: a frame whose draws equal the last
// rasterised one is skipped (and its pixels are still those of a full redraw), and both
// ways a window shows frames put exactly the headless frame's colours on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "platform_fixture.hpp"

using namespace eng;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kGrey = Color::rgba8(40, 40, 40);

class PresentTest : public test::PlatformTest {
 protected:
  void SetUp() override {
    test::writeFile(tmp / "packs/art/sprites/red.svg", test::squareSvg(96, "#ff0000"));
    test::writePng(tmp / "packs/art/sprites/blue.png", 20, 10, 0, 0, 255);
    test::copyDejaVu(tmp / "packs/fonts");
    store.setRoot(tmp / "packs");
    ASSERT_TRUE(store.mount("art"));
    ASSERT_TRUE(store.mount("fonts"));
  }

  // Every kind of draw: fills, an upright and a scaled sprite, a rotated quad, triangles
  // with colour per vertex, a nine-slice, a clip, text, additive blending, translucency.
  static void drawRich(Renderer& r, float shift) {
    r.begin(kGrey);
    r.drawRect({-400 + shift, -700, 500, 300}, kRed);
    r.drawTexture(r.sprite("art", "red", 96, 96), {-300, 100, 96 / r.pixelsPerUnit(), 96 / r.pixelsPerUnit()},
                  Color::white());
    r.drawTexture(r.sprite("art", "blue", 20, 10), {100, 100, 333, 120}, {1, 1, 1, 0.6f});
    const Vec2 diamond[4] = {{0, -200}, {200, 0}, {0, 200}, {-200, 0}};
    r.drawQuad(kWhiteTexture, diamond, {0, 0, 1, 1}, {0.2f, 0.5f, 0.9f, 0.8f});
    const Vertex tri[3] = {{{-450, 400}, kRed, {0, 0}}, {{-150, 400}, kGreen, {1, 0}}, {{-300, 700}, {0, 0, 1, 1}, {0, 1}}};
    const int idx[3] = {0, 1, 2};
    r.drawTriangles(kWhiteTexture, tri, 3, idx, 3);
    r.drawNineSlice(r.sprite("art", "red", 48, 48), {150, 400, 300, 200}, {20, 20, 20, 20}, {0.25f, 0.25f, 0.25f, 0.25f},
                    {1, 1, 1, 0.9f});
    r.pushClip({-200, -450, 400, 100});
    r.drawRect({-500, -500, 1000, 200}, kGreen);
    r.popClip();
    const TextImage t = r.text(TextStyle{}, "Linkfall 123");
    r.drawTexture(t.fill, {-200, 800, t.size.x, t.size.y}, {1, 1, 0, 1});
    r.setBlendMode(BlendMode::Additive);
    r.drawRect({-100, -100, 200, 200}, {0.3f, 0.3f, 0.3f, 1});
    r.end();
  }

  static std::vector<uint32_t> framePixels(Renderer& r) {
    const Vec2 size = r.outputSize();
    return {r.pixels(), r.pixels() + size_t(size.x) * size_t(size.y)};
  }

  test::TempDir tmp;
  PackStore store;
};

// ---- Recorded frames ----

TEST_F(PresentTest, AnUnchangedFrameIsNotRasterisedAgain) {
  Display display{&store};
  ASSERT_TRUE(display.openHeadless(540, 960));
  Renderer& r = display.renderer();
  r.setSkipUnchanged(true);
  drawRich(r, 0);
  ASSERT_TRUE(r.frameChanged()) << "the first frame is always drawn";
  struct Case {
    const char* name;
    std::function<void()> between;  // done before the frame is drawn again
    float shift;                    // moves the first rectangle
    bool changed;
  } cases[] = {
      {"the same draws", [] {}, 0, false},
      {"the same draws again", [] {}, 0, false},
      {"one rectangle moved", [] {}, 1, true},
      {"and moved back", [] {}, 0, true},
      {"asked to redraw", [&] { r.invalidate(); }, 0, true},
      {"caches cleared", [&] { r.clearCaches(); }, 0, true},
      {"output resized", [&] { r.setOutputSize(600, 900); }, 0, true},
      {"unchanged after the resize", [] {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.between();
    const uint64_t before = r.stats().framesRasterised;
    drawRich(r, c.shift);
    EXPECT_EQ(r.frameChanged(), c.changed);
    EXPECT_EQ(r.stats().framesRasterised - before, c.changed ? 1u : 0u);
  }
}

// A skipped frame leaves exactly what a full redraw of it would draw.
TEST_F(PresentTest, ASkippedFrameHoldsTheFullRedrawsPixels) {
  Display skipping{&store}, full{&store};
  ASSERT_TRUE(skipping.openHeadless(540, 960));
  ASSERT_TRUE(full.openHeadless(540, 960));
  skipping.renderer().setSkipUnchanged(true);
  for (float shift : {0.f, 0.f, 7.f, 7.f, 7.f, 0.f}) {
    drawRich(skipping.renderer(), shift);
    drawRich(full.renderer(), shift);
    ASSERT_EQ(framePixels(skipping.renderer()), framePixels(full.renderer())) << "shift " << shift;
  }
}

TEST_F(PresentTest, SkippingIsOffUnlessAsked) {
  Display display{&store};
  ASSERT_TRUE(display.openHeadless(540, 960));
  Renderer& r = display.renderer();
  drawRich(r, 0);
  drawRich(r, 0);
  EXPECT_TRUE(r.frameChanged()) << "benches and hand-drawn frames pay for the whole frame";
  EXPECT_EQ(r.stats().framesRasterised, 2u);
}

// ---- What the window shows ----

// Both present paths, forced, show the headless frame's colour bytes exactly, and a frame
// that did not change is not shown again.
TEST_F(PresentTest, WindowSurfaceAndTextureShowTheHeadlessPixels) {
  ASSERT_TRUE(platform::init(false));
  Display headless{&store};
  ASSERT_TRUE(headless.openHeadless(300, 400));
  drawRich(headless.renderer(), 0);
  const std::vector<uint32_t> want = framePixels(headless.renderer());
  for (PresentMode mode : {PresentMode::Surface, PresentMode::Texture}) {
    SCOPED_TRACE(mode == PresentMode::Surface ? "window surface" : "streaming texture");
    Display window{&store};
    if (!window.openWindow(300, 400, "test", false, mode)) GTEST_SKIP() << "no video driver can open a window here";
    ASSERT_EQ(window.presentMode(), mode);
    ASSERT_EQ(window.outputSize(), Vec2(300, 400));
    Renderer& r = window.renderer();
    r.setSkipUnchanged(true);
    drawRich(r, 0);
    window.present();
    std::vector<uint32_t> shown;
    ASSERT_TRUE(window.readShown(shown));
    ASSERT_EQ(shown.size(), want.size());
    int differing = 0;
    for (size_t i = 0; i < want.size(); ++i) differing += (shown[i] & 0xFFFFFFu) != (want[i] & 0xFFFFFFu);
    EXPECT_EQ(differing, 0) << "pixels whose colour differs from the headless frame";
    EXPECT_EQ(window.framesShown(), 1u);
    drawRich(r, 0);
    window.present();
    EXPECT_EQ(window.framesShown(), 1u) << "an unchanged frame is not shown again";
    drawRich(r, 3);
    window.present();
    EXPECT_EQ(window.framesShown(), 2u);
  }
}

}  // namespace
