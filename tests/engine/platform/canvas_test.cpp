/*
 * Checks how CanvasMapping fits a 1024 x 1820 canvas, origin at its centre and y up, into an
 * output of whatever size, whose pixels start at the top left with y down. Each test sets an
 * output size first, then compares mapped points or rectangles with values worked out by hand. One
 * table of output shapes serves both the forward and the round-trip tests.
 */
#include <gtest/gtest.h>

#include "eng/platform/canvas.hpp"

using eng::CanvasMapping;
using eng::Vec2;

namespace {

struct OutputCase {
  const char* name;
  int w, h;
  float ppu;             // expected pixels per unit
  float barX, barY;      // expected letterbox bar on each side, pixels
};

// The smaller of w / 1024 and h / 1820 sets the scale. For 1000x500 that is 500 / 1820 = 0.2747,
// so the canvas is 281.3 pixels wide and each side bar is 359.3.
const OutputCase kOutputs[] = {
    {"phone 540x960", 540, 960, 540 / 1024.f, 0.f, (960 - 1820 * (540 / 1024.f)) / 2},
    {"wide 1000x500", 1000, 500, 500 / 1820.f, (1000 - 1024 * (500 / 1820.f)) / 2, 0.f},
    {"tall 500x1500", 500, 1500, 500 / 1024.f, 0.f, (1500 - 1820 * (500 / 1024.f)) / 2},
    {"exact 1024x1820", 1024, 1820, 1.f, 0.f, 0.f},
};

TEST(CanvasMapping, ScalesUniformlyAndCentresWithBars) {
  for (const OutputCase& c : kOutputs) {
    SCOPED_TRACE(c.name);
    CanvasMapping m;
    m.setOutputSize(c.w, c.h);
    EXPECT_FLOAT_EQ(m.pixelsPerUnit(), c.ppu);
    // Top-left and bottom-right canvas corners land just inside the bars.
    const Vec2 tl = m.canvasToPixel({-512, 910});
    const Vec2 br = m.canvasToPixel({512, -910});
    EXPECT_NEAR(tl.x, c.barX, 1e-3);
    EXPECT_NEAR(tl.y, c.barY, 1e-3);
    EXPECT_NEAR(br.x, c.w - c.barX, 1e-3);
    EXPECT_NEAR(br.y, c.h - c.barY, 1e-3);
    const Vec2 centre = m.canvasToPixel({0, 0});
    EXPECT_NEAR(centre.x, c.w / 2.f, 1e-3);
    EXPECT_NEAR(centre.y, c.h / 2.f, 1e-3);
  }
}

TEST(CanvasMapping, YGrowsUpwardsOnTheCanvasAndDownOnPixels) {
  CanvasMapping m;
  m.setOutputSize(540, 960);
  EXPECT_LT(m.canvasToPixel({0, 100}).y, m.canvasToPixel({0, 0}).y);
  EXPECT_GT(m.canvasToPixel({100, 0}).x, m.canvasToPixel({0, 0}).x);
}

TEST(CanvasMapping, PixelAndCanvasRoundTrip) {
  // The last point lies far off the canvas, so clamping in either direction would break the round
  // trip.
  const Vec2 points[] = {{0, 0}, {-512, 910}, {512, -910}, {123.5f, -456.25f}, {-2000, 3000}};
  for (const OutputCase& c : kOutputs) {
    SCOPED_TRACE(c.name);
    CanvasMapping m;
    m.setOutputSize(c.w, c.h);
    for (Vec2 p : points) {
      const Vec2 back = m.pixelToCanvas(m.canvasToPixel(p));
      EXPECT_NEAR(back.x, p.x, 1e-2);
      EXPECT_NEAR(back.y, p.y, 1e-2);
    }
  }
}

TEST(CanvasMapping, PixelsInTheBarsMapOutsideTheCanvas) {
  CanvasMapping m;
  m.setOutputSize(1000, 500);
  // (5 - 500) / 0.2747 is about -1802, well left of the canvas edge at -512.
  EXPECT_LT(m.pixelToCanvas({5, 250}).x, -512);
  EXPECT_GT(m.pixelToCanvas({995, 250}).x, 512);
}

TEST(CanvasMapping, CanvasRectBecomesTopLeftPixelRect) {
  CanvasMapping m;
  m.setOutputSize(1024, 1820);  // one pixel per unit keeps the numbers readable
  // The pixel rectangle starts at the upper edge, y = 50: x = 512 - 100 = 412 and y = 910 - 50 =
  // 860.
  const eng::Rect px = m.canvasRectToPixels({-100, 0, 200, 50});  // from y=0 up to y=50
  EXPECT_FLOAT_EQ(px.x, 412);
  EXPECT_FLOAT_EQ(px.y, 910 - 50);
  EXPECT_FLOAT_EQ(px.w, 200);
  EXPECT_FLOAT_EQ(px.h, 50);
  EXPECT_EQ(m.canvasPixelRect(), (eng::Rect{0, 0, 1024, 1820}));
}

}  // namespace
