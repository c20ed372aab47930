// Graphic ray-cast: what is hit under a point, and in which order.
#include <gtest/gtest.h>

#include "eng/ui/canvas.hpp"
#include "eng/ui/image.hpp"
#include "ui_fixture.hpp"

namespace eng::test {
namespace {

using Names = std::vector<std::string>;

// Builds small scenes and checks which graphics lie under a point, front to back. Most cases
// compare hitNames() with an expected list, while one calls a single raycaster directly to show
// how far it reaches by itself. Boxes are centred on their position, with y pointing up, so a 200
// wide box at 0 spans -100 to 100. Tests that loop over variants clear the scene and call SetUp()
// again, as the test framework does that only once per test.
class RaycastTest : public UiTest {};

TEST_F(RaycastTest, TopmostFirstAcrossSiblingsChildrenAndCanvases) {
  Object* back = box("Back", {0, 0}, {400, 400});
  box("BackChild", {0, 0}, {100, 100}, back);
  box("Front", {50, 0}, {200, 200});
  // Front spans x -50 to 150, so 0 lies in all three boxes and 180 in Back alone. A child precedes
  // its parent because it is drawn over it.
  EXPECT_EQ(hitNames({0, 0}), (Names{"Front", "BackChild", "Back"}));
  EXPECT_EQ(hitNames({180, 0}), (Names{"Back"}));  // outside Front's rectangle
  EXPECT_EQ(hitNames({600, 0}), Names{});

  // A second canvas with a higher sortingOrder is on top, whatever the creation order.
  Object* tipRoot = Object::create("Tips");
  tipRoot->setRectSize({1024, 1820});
  tipRoot->addComponent<Canvas>()->sortingOrder = 3;
  tipRoot->addComponent<Raycaster>();
  canvas->sortingOrder = 2;
  box("Tip", {0, 0}, {50, 50}, tipRoot);
  EXPECT_EQ(hitNames({0, 0}), (Names{"Tip", "Front", "BackChild", "Back"}));
  // Canvas order outweighs everything inside the canvases: at 3 Tip beats the main canvas at 2, at
  // 1 it falls behind all of it.
  tipRoot->getComponent<Canvas>()->sortingOrder = 1;
  EXPECT_EQ(hitNames({0, 0}), (Names{"Front", "BackChild", "Back", "Tip"}));

  // Sibling order is draw order: moving Back last puts it (and its child) on top.
  back->setAsLastSibling();
  EXPECT_EQ(hitNames({0, 0}), (Names{"BackChild", "Back", "Front", "Tip"}));
}

TEST_F(RaycastTest, SkipsWhatCannotBeHit) {
  struct Case {
    const char* what;
    // Each case gets both objects, so it can hide the item itself or act on its parent.
    void (*hide)(Object* panel, Object* item);
  };
  const Case cases[] = {
      {"inactive object", [](Object*, Object* item) { item->setActive(false); }},
      {"inactive parent", [](Object* panel, Object*) { panel->setActive(false); }},
      {"disabled image", [](Object*, Object* item) { item->getComponent<Image>()->setEnabled(false); }},
      {"raycastTarget off", [](Object*, Object* item) { item->getComponent<Image>()->raycastTarget = false; }},
      {"group blocksRaycasts off",
       [](Object* panel, Object*) { panel->addComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"destroyed this frame", [](Object*, Object* item) { Object::destroy(item); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene().clear();
    SetUp();
    box("Under", {0, 0}, {500, 500});
    Object* panel = Object::create("Panel", canvasObj);
    panel->setRectSize({300, 300});
    Object* item = box("Item", {0, 0}, {100, 100}, panel);
    // Shows that Item was hit before the change, so its absence afterwards is due to hide(). Panel
    // has no graphic and never appears.
    ASSERT_EQ(hitNames({0, 0}), (Names{"Item", "Under"}));
    c.hide(panel, item);
    EXPECT_EQ(hitNames({0, 0}), Names{"Under"});
  }
}

TEST_F(RaycastTest, TransparentAndNonInteractableGraphicsStillBlock) {
  box("Under", {0, 0}, {500, 500});
  // Neither zero alpha nor a non-interactable group takes a graphic out of the results, so an
  // invisible catcher can still cover what is below.
  Object* catcher = box("Catcher", {0, 0}, {200, 200}, nullptr, Color::clear());
  catcher->addComponent<CanvasGroup>()->setInteractable(false);
  EXPECT_EQ(hitNames({0, 0}), (Names{"Catcher", "Under"}));
}

TEST_F(RaycastTest, MaskedChildrenAreHitOnlyInsideTheMask) {
  for (bool rectMask : {false, true}) {
    SCOPED_TRACE(rectMask ? "RectMask2D" : "Mask");
    scene().clear();
    SetUp();
    Object* view = Object::create("View", canvasObj);
    view->setRectSize({200, 200});
    if (rectMask) view->addComponent<RectMask2D>();
    else view->addComponent<Mask>();
    box("Row", {0, 150}, {200, 200}, view);  // spans y 50..250, the view ends at 100
    // Both points are inside Row, but only 75 is also inside the view. The view has no graphic, so
    // it is not listed itself.
    EXPECT_EQ(hitNames({0, 75}), Names{"Row"});
    EXPECT_EQ(hitNames({0, 200}), Names{});
  }
}

TEST_F(RaycastTest, RotatedAndScaledRectanglesUseTheirOwnShape) {
  Object* o = box("Diamond", {0, 0}, {100, 100});
  o->setLocalRotation(45);
  EXPECT_EQ(hitNames({60, 0}), Names{"Diamond"});   // the corner reaches 70.7
  // On the rotated square x + y may reach 70.7; here it is 90, although the point is inside the
  // unrotated box.
  EXPECT_EQ(hitNames({45, 45}), Names{});           // outside the rotated edge
  o->setLocalRotation(0);
  o->setLocalScale({2, 2});
  EXPECT_EQ(hitNames({90, 90}), Names{"Diamond"});
}

TEST_F(RaycastTest, MaskImageHolesLetRaysThrough) {
  box("Tile", {100, 100}, {80, 80});
  Object* mask = box("Mask", {0, 0}, {1024, 1820}, nullptr, {0, 0, 0, 0.7f});
  Image* img = mask->getComponent<Image>();
  img->material().kind = ImageMaterial::Holes;
  // A hole is given as centre x, centre y, half width, half height, so this one spans 50 to 150 on
  // both axes and 160 is outside. setVector returns false for a name that is not a hole.
  ASSERT_TRUE(img->material().setVector("_center1", {100, 100, 50, 50}));
  EXPECT_FALSE(img->material().setVector("_color", {1, 1, 1, 1}));
  EXPECT_EQ(hitNames({100, 100}), Names{"Tile"});          // through the hole
  EXPECT_EQ(hitNames({100, 160}), Names{"Mask"});          // just outside it
  EXPECT_EQ(hitNames({-300, 0}), Names{"Mask"});
  img->material().clearHoles();
  EXPECT_EQ(hitNames({100, 100}), (Names{"Mask", "Tile"}));
}

TEST_F(RaycastTest, HolesAreInCanvasLocalUnits) {
  canvasObj->setLocalPosition({200, 0});  // canvas origin moved: hole coordinates move with it
  box("Tile", {0, 0}, {80, 80});          // at world x 200
  Object* mask = box("Mask", {0, 0}, {1024, 1820}, nullptr, {0, 0, 0, 0.7f});
  mask->getComponent<Image>()->material().kind = ImageMaterial::Holes;
  // Canvas-local 0 is world x 200, over the tile. World 0 is local -200, far outside the hole's
  // half width of 50.
  mask->getComponent<Image>()->material().setHole(0, {0, 0, 50, 50});
  EXPECT_EQ(hitNames({200, 0}), Names{"Tile"});
  EXPECT_EQ(hitNames({0, 0}), Names{"Mask"});
}

TEST_F(RaycastTest, RaycasterAloneCoversOnlyItsCanvas) {
  box("A", {0, 0}, {100, 100});
  Object* nested = Object::create("Nested", canvasObj);
  nested->setRectSize({100, 100});
  nested->addComponent<Canvas>()->sortingOrder = 5;
  box("InNested", {0, 0}, {50, 50}, nested);
  std::vector<RaycastResult> hits;
  // InNested is a descendant of this canvas but belongs to the nested one, so it is not found
  // until that canvas has a raycaster too.
  raycaster->raycastAll({0, 0}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object->name(), "A");
  nested->addComponent<Raycaster>();
  EXPECT_EQ(hitNames({0, 0}), (Names{"InNested", "A"}));
  canvasObj->addComponent<CanvasGroup>()->blocksRaycasts = false;  // reaches into the nested canvas too
  EXPECT_EQ(hitNames({0, 0}), Names{});
}

}  // namespace
}  // namespace eng::test
