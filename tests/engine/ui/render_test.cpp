// Headless drawing of small scenes, checked by pixel probes, and steady-frame costs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/allocation_counter.hpp"
#include "support/best_fit_reference.hpp"
#include "eng/platform/packs.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/line_renderer.hpp"
#include "eng/ui/scene_renderer.hpp"
#include "eng/ui/text.hpp"
#include "ui_fixture.hpp"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Draws small scenes into a headless 540 x 960 display and checks them by reading back single
// pixels. The suite prepares a temporary pack folder once, and each test then opens its own
// display and SceneRenderer. Scenes are laid out in canvas units, about 1024 x 1820 centred on
// zero, and at() maps such a point to its pixel. Probes read the last frame drawn, so a change to
// the scene needs another frame() before it can be seen. Further tests watch counters for text
// rendering, sprite decoding and memory allocation, to show that unchanged or unseen content costs
// no repeated work.
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

::testing::AssertionResult near(Color got, Color want) {
  // Allows three 8-bit steps per channel for rounding: a quarter of white is 63.75 and has to land
  // on a whole value. Alpha is not compared.
  const float tol = 3.f / 255;
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected: rgb(" << want.r * 255 << "," << want.g * 255 << "," << want.b * 255
                                       << "), got: rgb(" << got.r * 255 << "," << got.g * 255 << "," << got.b * 255 << ")";
}

class RenderTest : public UiTest {
 protected:
  // Runs once for the suite, so the packs are shared by its tests. The process id in the folder
  // name keeps runs at the same time out of each other's files.
  static void SetUpTestSuite() {
    ASSERT_TRUE(platform::init(true));
    // A fonts pack with the system's DejaVu, for the text cases.
    root = fs::temp_directory_path() / ("eng_ui_render_" + std::to_string(::getpid()));
    fs::create_directories(root / "fonts");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root / "fonts/DejaVuSans.ttf",
                  fs::copy_options::overwrite_existing);
    // A texture red on its left half, green on its right half, for tiling.
    fs::create_directories(root / "fx");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the pack is mounted.
    std::ofstream(root / "fx/halves.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"16\"><rect width=\"32\" height=\"16\" "
           "fill=\"#ff0000\"/><rect x=\"32\" width=\"32\" height=\"16\" fill=\"#00ff00\"/></svg>";
    packs().setRoot(root.string());
    packs().mount("fonts");
    packs().mount("fx");
  }
  static void TearDownTestSuite() {
    // The packs are unmounted before their files are removed from under them.
    packs().unmount("fonts");
    packs().unmount("fx");
    fs::remove_all(root);
  }
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(display.openHeadless(540, 960));
    view = std::make_unique<SceneRenderer>(display.renderer());
  }
  void TearDown() override {
    UiTest::TearDown();
    // Undoes SetUp in reverse: the scene renderer was built on the display's renderer, so it goes
    // before the display is closed.
    view.reset();
    display.close();
  }
  void frame() { view->renderFrame(kBlack); }
  // One canvas unit is about half a pixel (540 / 1024) and the fraction is dropped, so probes
  // within a unit or two of an edge may read the neighbouring colour.
  Color at(Vec2 canvasPos) {
    const Vec2 px = display.renderer().canvasToPixel(canvasPos);
    return display.renderer().readPixel(int(px.x), int(px.y));
  }

  static fs::path root;
  Display display;
  std::unique_ptr<SceneRenderer> view;
};
// A static member that is not inline needs this single definition outside the class.
fs::path RenderTest::root;

TEST_F(RenderTest, ImagesDrawInHierarchyOrderWithTheirTransforms) {
  box("Red", {0, 0}, {300, 300}, nullptr, kRed);
  Object* green = box("Green", {100, 0}, {100, 100}, nullptr, kGreen);
  green->setLocalScale({2, 2});  // covers x 0..200
  frame();
  EXPECT_TRUE(near(at({-100, 0}), kRed));
  // Red spans -150 to 150 and also covers this point, so green shows here because it is the later
  // sibling. The probe at {180, 80} is reached only thanks to the scale of 2.
  EXPECT_TRUE(near(at({20, 0}), kGreen));
  EXPECT_TRUE(near(at({180, 80}), kGreen));
  EXPECT_TRUE(near(at({0, 200}), kBlack));
  green->setActive(false);
  frame();
  EXPECT_TRUE(near(at({20, 0}), kRed));
}

TEST_F(RenderTest, MaskClipsChildrenToItsRectangle) {
  Object* viewport = box("View", {0, 0}, {200, 200}, nullptr, kBlue);
  // Hides the blue graphic but keeps the clipping.
  viewport->addComponent<Mask>()->showMaskGraphic = false;
  // Row spans y -50 to 350 and x -200 to 200, the view -100 to 100. Probes at {0, 150} and {150,
  // 0} are inside Row but clipped, and {0, -90} is inside the view alone, where blue would show if
  // it were drawn.
  box("Row", {0, 150}, {400, 400}, viewport, kGreen);  // far bigger than the view
  frame();
  EXPECT_TRUE(near(at({0, 50}), kGreen));
  EXPECT_TRUE(near(at({0, 150}), kBlack)) << "outside the mask above";
  EXPECT_TRUE(near(at({150, 0}), kBlack)) << "outside the mask to the right";
  EXPECT_TRUE(near(at({0, -90}), kBlack)) << "the mask's own graphic is hidden and the row does not reach here";
}

TEST_F(RenderTest, CanvasGroupAlphaMultipliesIntoChildren) {
  Object* panel = Object::create("Panel", canvasObj);
  panel->setRectSize({400, 400});
  CanvasGroup* g = panel->addComponent<CanvasGroup>();
  g->alpha = 0.5f;
  Object* inner = box("Inner", {0, 0}, {200, 200}, panel, Color::white());
  inner->addComponent<CanvasGroup>()->alpha = 0.5f;
  box("Outer", {150, 0}, {50, 50}, panel, Color::white());
  frame();
  // Outer lies under the panel's group only, giving 0.5 over black. Inner has a group of its own,
  // so 0.5 x 0.5 leaves 0.25.
  EXPECT_TRUE(near(at({170, 0}), {0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(near(at({0, 0}), {0.25f, 0.25f, 0.25f, 1}));
  g->alpha = 0;
  frame();
  EXPECT_TRUE(near(at({170, 0}), kBlack));
}

TEST_F(RenderTest, CanvasesDrawInSortingOrder) {
  canvas->sortingOrder = 2;
  Object* top = Object::create("Tips", nullptr);
  top->setRectSize({1024, 1820});
  Canvas* tips = top->addComponent<Canvas>();
  tips->sortingOrder = 1;
  box("Window", {0, 0}, {200, 200}, nullptr, kRed);
  box("Tip", {0, 0}, {200, 200}, top, kGreen);
  frame();
  EXPECT_TRUE(near(at({0, 0}), kRed));
  // The order is taken from the canvases as each frame is drawn, so changing the number is enough
  // to bring Tips to the front.
  tips->sortingOrder = 3;
  frame();
  EXPECT_TRUE(near(at({0, 0}), kGreen));
}

TEST_F(RenderTest, FilledImagesShowTheirPart) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    // One point inside the part that is shown and one inside the image but outside that part.
    Vec2 filled, empty;
  };
  // Worked examples: horizontal from origin 1 with 0.25 shows x 50 to 100, so 80 is filled and 20
  // is not. Radial from the bottom with 0.6 covers 216 degrees clockwise; {-60, 40} lies at about
  // 124 degrees and is filled, {60, 40} at about 236 and is empty.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.5f, {-50, 0}, {50, 0}},
      {FillMethod::Horizontal, 1, 0.25f, {80, 0}, {20, 0}},
      {FillMethod::Vertical, 0, 0.5f, {0, -50}, {0, 50}},
      {FillMethod::Vertical, 1, 0.3f, {0, 80}, {0, 0}},
      {FillMethod::Radial360, 2, 0.25f, {40, 60}, {-40, 60}},   // from the top, clockwise: the upper right quarter
      {FillMethod::Radial360, 0, 0.6f, {-60, 40}, {60, 40}},    // from the bottom, clockwise past the left side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.method) * 10 + c.origin);
    scene().clear();
    // Calls the base SetUp on purpose: the scene is rebuilt, while the display and its renderer
    // stay open. The override would open them again.
    UiTest::SetUp();
    Image* img = box("Bar", {0, 0}, {200, 200}, nullptr, kRed)->getComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    frame();
    EXPECT_TRUE(near(at(c.filled), kRed));
    EXPECT_TRUE(near(at(c.empty), kBlack));
  }
}

TEST_F(RenderTest, MaskImageDimsEverythingButItsHoles) {
  box("Board", {0, 0}, {1024, 1820}, nullptr, kRed);
  Image* mask = box("Mask", {0, 0}, {1024, 1820}, nullptr, {0, 0, 0, 1})->getComponent<Image>();
  mask->material().kind = ImageMaterial::Holes;
  mask->material().setVector("_center0", {200, 300, 60, 40});
  // Holes 1 and 2 are left unset, so this also shows that a gap in the numbering does not stop a
  // later hole from working.
  mask->material().setVector("_center3", {-200, -300, 30, 30});
  frame();
  EXPECT_TRUE(near(at({200, 300}), kRed));
  // Offsets of 50 and 30 are within the half sizes 60 and 40. The next probe is 50 above the
  // centre, beyond the half height.
  EXPECT_TRUE(near(at({250, 330}), kRed));
  EXPECT_TRUE(near(at({200, 350}), kBlack));
  EXPECT_TRUE(near(at({-200, -300}), kRed));
  EXPECT_TRUE(near(at({0, 0}), kBlack));
}

// A feathered hole is clear inside, fades over the feather outside its edge (overlapping
// holes stay clear where they overlap) and is fully dark a feather away.
TEST_F(RenderTest, FeatheredHolesFadeOutsideTheirEdges) {
  box("Board", {0, 0}, {1024, 1820}, nullptr, kRed);
  Image* mask = box("Mask", {0, 0}, {1024, 1820}, nullptr, {0, 0, 0, 1})->getComponent<Image>();
  mask->material().kind = ImageMaterial::Holes;
  mask->material().feather = 40;
  mask->material().setVector("_center0", {0, 0, 100, 50});
  // This hole spans x 90 to 290 and the first one -100 to 100. The probe at x 95 is 5 inside the
  // edge of each, where neither may darken the other.
  mask->material().setVector("_center1", {190, 0, 100, 50});  // overlaps the first by 10
  frame();
  EXPECT_TRUE(near(at({0, 0}), kRed));
  EXPECT_TRUE(near(at({95, 45}), kRed)) << "inside, near the corner";
  EXPECT_TRUE(near(at({95, 0}), kRed)) << "where the holes overlap";
  // y 70 is 20 past the edge at 50, half of the 40 feather. The bounds are wide, so the test asks
  // for a partial fade and not for an exact curve.
  const Color half = at({0, 70});  // half the feather above the edge
  EXPECT_GT(half.r, 0.2f);
  EXPECT_LT(half.r, 0.8f);
  // 45 past the edge at 50, just beyond the feather. The next probe is likewise 45 past the left
  // edge at -100.
  EXPECT_TRUE(near(at({0, 95}), kBlack));
  EXPECT_TRUE(near(at({-145, 0}), kBlack));
  EXPECT_TRUE(near(at({-500, 800}), kBlack));
}

TEST_F(RenderTest, LinesDrawStripsThroughTheirPoints) {
  Object* o = Object::create("Line", canvasObj);
  LineRenderer* line = o->addComponent<LineRenderer>();
  line->setPoints({{-300, 0}, {0, 0}, {0, 300}});
  // A width of 40 reaches 20 to each side of the path, so the probe 30 above it must stay black.
  line->startWidth = line->endWidth = 40;
  line->startColor = line->endColor = kGreen;
  frame();
  EXPECT_TRUE(near(at({-150, 0}), kGreen));
  EXPECT_TRUE(near(at({-150, 30}), kBlack));
  EXPECT_TRUE(near(at({0, 150}), kGreen));
  EXPECT_TRUE(near(at({10, 10}), kGreen)) << "the mitred corner is filled";
  EXPECT_TRUE(near(at({150, 150}), kBlack));
}

TEST_F(RenderTest, TiledLinesRepeatTheirTextureEveryTileLength) {
  Object* o = Object::create("Line", canvasObj);
  LineRenderer* line = o->addComponent<LineRenderer>();
  line->setPoints({{-200, 0}, {0, 0}, {200, 0}});
  line->startWidth = line->endWidth = 40;
  line->setSprite("fx/halves");
  line->textureMode = LineTextureMode::Tile;
  // Tiles are counted from the start of the line at -200: the first is red from -200 to -150 and
  // green from -150 to -100. The probes sit in the middle of each half, on both sides of the joint
  // at 0.
  line->tileLength = 100;
  frame();
  for (float x : {-175.f, -75.f, 25.f, 125.f}) EXPECT_TRUE(near(at({x, 0}), kRed)) << x;
  for (float x : {-125.f, -25.f, 75.f, 175.f}) EXPECT_TRUE(near(at({x, 0}), kGreen)) << x;
  // The line is 400 long, so one stretched copy is red up to x 0 and green after it.
  line->textureMode = LineTextureMode::Stretch;  // once over the whole length
  frame();
  EXPECT_TRUE(near(at({-100, 0}), kRed));
  EXPECT_TRUE(near(at({100, 0}), kGreen));
}

TEST_F(RenderTest, TextSitsAtItsAlignmentInsideTheRectangle) {
  struct Case {
    TextAnchor align;
    int quadrant;  // where all the glyphs are: 0 upper left, 1 upper right, 2 lower left, 3 lower right
  };
  for (const Case& c : {Case{TextAnchor::UpperLeft, 0}, Case{TextAnchor::UpperRight, 1}, Case{TextAnchor::LowerLeft, 2},
                        Case{TextAnchor::LowerRight, 3}}) {
    SCOPED_TRACE(int(c.align));
    scene().clear();
    // Only the scene is rebuilt for each alignment; the open display is kept.
    UiTest::SetUp();
    Object* o = Object::create("Label", canvasObj);
    o->setRectSize({800, 400});
    Text* t = o->addComponent<Text>();
    t->setText("ab");
    t->setFontSize(60);
    t->setAlignment(c.align);
    t->color = kGreen;
    frame();
    // Samples the whole rectangle every 5 units and counts green hits per quadrant. A hit at {100,
    // -50} adds 2 for the lower half and 1 for the right, so it counts in quadrant 3.
    int counts[4] = {0, 0, 0, 0};
    for (int y = -195; y <= 195; y += 5)
      for (int x = -395; x <= 395; x += 5)
        if (near(at({float(x), float(y)}), kGreen)) ++counts[(y > 0 ? 0 : 2) + (x > 0 ? 1 : 0)];
    for (int q = 0; q < 4; ++q) {
      // Blended glyph edges do not pass as green, so a handful of solid hits is enough for the
      // right quadrant, while the others must have none at all.
      if (q == c.quadrant) EXPECT_GT(counts[q], 3);
      else EXPECT_EQ(counts[q], 0) << "quadrant " << q;
    }
  }
}

TEST_F(RenderTest, PreserveAspectFitsTheSpriteAroundThePivot) {
  Image* img = box("Wide", {0, 0}, {200, 200}, nullptr, Color::white())->getComponent<Image>();
  img->setSprite("fx/halves");  // 64 x 16: drawn 200 x 50
  img->preserveAspect = true;
  frame();
  EXPECT_TRUE(near(at({-50, 0}), kRed));
  EXPECT_TRUE(near(at({50, 0}), kGreen));
  // At 50 high the sprite ends at y 25, so 40 is empty. Without preserveAspect it fills the
  // rectangle, and even y 90 is red.
  EXPECT_TRUE(near(at({-50, 40}), kBlack));
  img->preserveAspect = false;
  frame();
  EXPECT_TRUE(near(at({-50, 90}), kRed));
  // Resizes the object's rectangle to the sprite's own size, replacing the 200 x 200 set above.
  img->setNativeSize();
  EXPECT_EQ(img->object()->rectSize(), (Vec2{64, 16}));
}

TEST_F(RenderTest, TextIsRasterisedOnlyWhenItChanges) {
  Object* o = Object::create("Label", canvasObj);
  o->setRectSize({600, 200});
  Text* t = o->addComponent<Text>();
  t->setText("HELLO");
  t->setFontSize(80);
  t->setAlignment(TextAnchor::MiddleCenter);
  t->color = kGreen;
  frame();
  frame();
  frame();
  // Three frames with nothing changed in between share one raster.
  EXPECT_EQ(t->rasterisations(), 1);
  // Some glyph pixel lies on the middle row of the label; nothing is drawn far from it.
  int green = 0;
  // A step of 2 units is about one pixel, so this walks the row nearly pixel by pixel.
  for (int x = -300; x <= 300; x += 2) green += near(at({float(x), 0}), kGreen) ? 1 : 0;
  EXPECT_GT(green, 5);
  EXPECT_TRUE(near(at({0, 300}), kBlack));
  t->setText("HELLO");
  frame();
  EXPECT_EQ(t->rasterisations(), 1) << "the same string again is no change";
  t->setText("BYE");
  frame();
  EXPECT_EQ(t->rasterisations(), 2);
  EXPECT_GT(t->preferredSize().x, 0);
}

// Best fit shrinks a text to its rectangle (one line, or wrapped lines), keeps a text
// that fits at its own size, follows a rectangle that grows, and stops at the minimum.
TEST_F(RenderTest, BestFitShrinksTextToItsRectangle) {
  struct Case {
    const char* text;
    bool wrap;
    Vec2 box;
    float minSize;
    // Whether the text must come out below its own size of 60. Where it is false the size has to
    // stay exactly 60.
    bool shrinks;
  };
  const Case cases[] = {
      {"A label far too long for its box", false, {300, 80}, 10, true},
      {"Lines that wrap and still need a smaller font to fit in", true, {300, 120}, 10, true},
      {"Short", false, {400, 100}, 10, false},
      {"Wraps on one line", true, {900, 100}, 10, false},
      {"Two lines at full size", true, {500, 200}, 10, false},
  };
  for (const Case& c : cases) {
    Object* o = Object::create("Fit", canvasObj);
    o->setRectSize(c.box);
    Text* t = o->addComponent<Text>();
    t->setText(c.text);
    t->setFontSize(60);
    t->setWrap(c.wrap);
    t->setBestFit(true, c.minSize);
    frame();
    const Vec2 fitted = t->preferredSize();
    // The fitted text may exceed its box slightly, by 2 units in width and half a unit in height.
    EXPECT_LE(fitted.x, c.box.x + 2) << c.text;
    EXPECT_LE(fitted.y, c.box.y + 0.5f) << c.text;
    if (c.shrinks) EXPECT_LT(t->fittedFontSize(), 60) << c.text;
    else EXPECT_EQ(t->fittedFontSize(), 60) << c.text;
    EXPECT_GE(t->fittedFontSize(), c.minSize) << c.text;
    // Removes the label so that it is not drawn again with the next case.
    Object::destroy(o);
  }
  Object* o = Object::create("Grows", canvasObj);
  o->setRectSize({200, 80});
  Text* t = o->addComponent<Text>();
  t->setText("Growing box text");
  t->setFontSize(60);
  t->setBestFit(true, 30);
  frame();
  const float small = t->fittedFontSize();
  EXPECT_EQ(small, 30) << "nothing fits: the minimum";
  // Only the rectangle changes here and no setter of the text is called, so the fit has to notice
  // the new size by itself.
  o->setRectSize({1000, 100});
  frame();
  EXPECT_EQ(t->fittedFontSize(), 60) << "the wider box takes the full size again";
}

// Best fit takes the largest whole size that fits, whatever the text, the box, wrapping,
// the outline and the sizes allowed (the search guesses from one measurement and walks).
TEST_F(RenderTest, BestFitTakesTheLargestSizeThatFits) {
  const char* texts[] = {"OK", "Settings", "A label far too long for its box", "Einstellungen \u00fcbernehmen",
                         "Lines that wrap and still need a smaller font to fit in the box",
                         "Two\nlines", "WWWWWWWWWWWWWWWWWW iiiiiiiiiiiiiiii"};
  const Vec2 boxes[] = {{80, 40}, {300, 80}, {300, 200}, {700, 60}, {900, 400}};
  struct Sizes {
    float size, min;
  };
  // 47.5 covers a starting size that is not a whole number, which a text that fits must keep.
  const Sizes sizes[] = {{60, 10}, {47.5f, 30}, {90, 24}};
  // The loops make 7 x 5 x 2 x 2 x 3 = 420 cases, so more than 140 must shrink for the comparison
  // to mean much.
  int shrunk = 0, cases = 0;
  for (const char* text : texts)
    for (Vec2 box : boxes)
      for (bool wrap : {false, true})
        for (float outline : {0.f, 4.f})
          for (Sizes sz : sizes) {
            Object* o = Object::create("Fit", canvasObj);
            o->setRectSize(box);
            Text* t = o->addComponent<Text>();
            t->setText(text);
            t->setFontSize(sz.size);
            t->setWrap(wrap);
            t->setOutline(kBlue, outline);
            t->setBestFit(true, sz.min);
            frame();
            ++cases;
            shrunk += t->fittedFontSize() < sz.size;
            // Compared exactly with a reference worked out for the same renderer and text, so a
            // search that stops one size early or late fails.
            EXPECT_EQ(t->fittedFontSize(), ::test::ExhaustiveFitSize(display.renderer(), *t))
                << "\"" << text << "\" in " << box.x << " x " << box.y << (wrap ? " wrapped" : "") << ", outline "
                << outline << ", sizes " << sz.size << " to " << sz.min;
            Object::destroy(o);
          }
  EXPECT_GT(shrunk, cases / 3) << "the table must make most texts shrink";
  EXPECT_LT(shrunk, cases) << "and leave some at their size";
}

// A label wholly off the canvas (a page out of view) is not rasterised until it comes into
// view; one whose box is off the canvas but whose text spills onto it is drawn.
// A picture wholly off the canvas (a page of a pager out of view) is not drawn, so its
// sprite is not decoded until some of it, or of its outline, comes into view.
TEST_F(RenderTest, ImageOffTheCanvasIsDecodedWhenItComesIntoView) {
  // The box spans x 1000 to 1200, well past the canvas edge at 512.
  Image* img = box("Later", {1100, 0}, {200, 50}, nullptr, Color::white())->getComponent<Image>();
  img->setSprite("fx/halves");
  // The counter belongs to the renderer and not to this image, so the test compares against its
  // value before the first frame.
  const int decodes = display.renderer().stats().spriteRasterisations;
  frame();
  EXPECT_EQ(display.renderer().stats().spriteRasterisations, decodes) << "decoded while off the canvas";
  img->object()->setAnchoredPosition({0, 0});
  frame();
  EXPECT_EQ(display.renderer().stats().spriteRasterisations, decodes + 1);
  EXPECT_TRUE(near(at({-50, 0}), kRed));
  EXPECT_TRUE(near(at({50, 0}), kGreen));

  // Its rectangle just off the left edge, its outline reaching onto the canvas.
  Image* edge = box("Edge", {-620, 300}, {200, 50}, nullptr, Color::white())->getComponent<Image>();
  edge->setSprite("fx/halves");
  edge->material().kind = ImageMaterial::Outline;
  edge->material().outlineColor = Color::white();
  edge->material().outlineScale = 1.2f;  // 240 x 60 about the same centre: to x = -500
  // The picture ends at x -520, off the canvas, and its outline at -500. The probe at -506 lies
  // between the canvas edge at -512 and the end of the outline, where nothing but the outline can
  // show.
  frame();
  EXPECT_TRUE(near(at({-506, 300}), kGreen)) << "the outline on the canvas is drawn";
}

TEST_F(RenderTest, TextOffTheCanvasIsMadeWhenItComesIntoView) {
  Object* o = Object::create("Later", canvasObj);
  o->setRectSize({400, 120});
  o->setAnchoredPosition({1100, 0});
  Text* t = o->addComponent<Text>();
  t->setText("LATER");
  t->setFontSize(80);
  t->setAlignment(TextAnchor::MiddleCenter);
  // Outline and shadow extend what the label covers, but from a rectangle starting at x 900 they
  // still do not reach the canvas.
  t->setOutline(kBlue, 3);
  t->setShadow(kBlue, {8, -8});
  t->color = kGreen;
  const int renders = display.renderer().stats().textRenders;
  frame();
  EXPECT_EQ(t->rasterisations(), 0);
  // Checked on the renderer as well as on the label, so work done there without the label counting
  // it would also show up.
  EXPECT_EQ(display.renderer().stats().textRenders, renders);
  o->setAnchoredPosition({0, 0});
  frame();
  EXPECT_EQ(t->rasterisations(), 1);
  int green = 0;
  for (int x = -200; x <= 200; x += 2) green += near(at({float(x), 0}), kGreen) ? 1 : 0;
  EXPECT_GT(green, 5) << "drawn once in view";

  Object* spill = Object::create("Spill", canvasObj);
  spill->setRectSize({100, 120});
  // The rectangle spans x -750 to -650 and is wholly off the canvas. Left-aligned text has to run
  // more than 238 units to pass the edge at -512, so a check of the rectangle alone would wrongly
  // skip it.
  spill->setAnchoredPosition({-700, 400});
  Text* s = spill->addComponent<Text>();
  s->setText("A LONG TEXT THAT RUNS ONTO THE CANVAS");
  s->setFontSize(80);
  s->setAlignment(TextAnchor::MiddleLeft);
  s->color = kRed;
  frame();
  EXPECT_EQ(s->rasterisations(), 1);
  int red = 0;
  for (int x = -510; x <= 0; x += 2) red += near(at({float(x), 400}), kRed) ? 1 : 0;
  EXPECT_GT(red, 5) << "the part on the canvas is drawn";

  // A short text off the canvas that grows long enough to spill onto it is drawn then.
  Object* grows = Object::create("Grows", canvasObj);
  grows->setRectSize({100, 120});
  grows->setAnchoredPosition({-700, -400});
  Text* g = grows->addComponent<Text>();
  g->setText("AB");
  g->setFontSize(80);
  g->setAlignment(TextAnchor::MiddleLeft);
  g->color = kRed;
  frame();
  EXPECT_EQ(g->rasterisations(), 0);
  // Neither the object nor its rectangle moves. The text alone now reaches the canvas, so whether
  // it is in view must be worked out again when the string changes.
  g->setText("A LONG TEXT THAT RUNS ONTO THE CANVAS");
  frame();
  EXPECT_EQ(g->rasterisations(), 1);
  red = 0;
  for (int x = -510; x <= 0; x += 2) red += near(at({float(x), -400}), kRed) ? 1 : 0;
  EXPECT_GT(red, 5) << "the grown text is drawn";
}

TEST_F(RenderTest, SteadyFramesAndGesturesAllocateNothing) {
  for (int i = 0; i < 60; ++i) {
    // Lays the tiles out in rows of eight, 100 apart: number 59 is in column 3 of row 7, at {-50,
    // 350}. The red value peaks at 59 x 4 = 236 and still fits a byte.
    Object* o = box("Tile" + std::to_string(i), {float(i % 8) * 100 - 350, float(i / 8) * 100 - 350}, {90, 90}, nullptr,
                    Color::rgba8(uint8_t(i * 4), 100, 200));
    if (i % 3 == 0) o->addComponent<Button>();
  }
  Object* label = Object::create("Label", canvasObj);
  label->setRectSize({400, 100});
  label->addComponent<Text>()->setText("Score 100");
  Object* offPage = Object::create("OffPage", canvasObj);  // a lobby page out of view
  offPage->setRectSize({400, 100});
  offPage->setAnchoredPosition({1100, 0});
  offPage->addComponent<Text>()->setText("Not in view");
  Object* lineObj = Object::create("Line", canvasObj);
  lineObj->addComponent<LineRenderer>()->setPoints({{0, 0}, {100, 100}, {200, 0}});
  for (int i = 0; i < 3; ++i) {  // warm up: caches, capacities
    frame();
    // Runs the same press, drag and release as the measured loop, so whatever the gesture path
    // allocates on first use already exists when counting starts.
    press({0, 0}), moveTo({0, 40}), moveTo({0, 80}), release({0, 80});
    step();
  }
  // Created after the warm-up, so the setup above and the first frames are not counted.
  AllocationCounter count;
  for (int i = 0; i < 10; ++i) {
    press({0, 0}), moveTo({0, 40}), moveTo({0, 80}), release({0, 80});
    step();
    frame();
  }
  // The total over ten gestures, steps and frames must be zero, so a single allocation in input
  // handling, updating or drawing fails the test.
  EXPECT_EQ(count.count(), 0u);
}

}  // namespace
}  // namespace eng::test
