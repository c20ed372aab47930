// Every widget from template JSON: created by name, fields set (enums by name or number),
// references resolved inside the copy.
#include <gtest/gtest.h>

#include "eng/core/log.hpp"
#include "eng/core/template.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/layout_group.hpp"
#include "eng/ui/line_renderer.hpp"
#include "eng/ui/scroll_rect.hpp"
#include "eng/ui/text.hpp"
#include "eng/ui/ui_components.hpp"
#include "ui_fixture.hpp"

namespace eng::test {
namespace {

// Reference fields hold paths that start below the root, so "List/Content" leaves out "Wnd", and
// "BtnOk" on the button names the button's own object. List comes before Bar and still refers to
// it, so a reference may point at an object that appears later in the text. "kind": 1 is the one
// enum here given by number; the others use names. A key changed here needs its check in the test
// below changed too.
constexpr const char* kWindow = R"({
  "name": "Wnd",
  "rect": {"size": [800, 1200]},
  "components": [{"type": "Canvas", "sortingOrder": 2}, {"type": "Raycaster"}, {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
  "children": [
    {"name": "Bg", "components": [{"type": "Image", "sprite": "common/panel", "color": "#336699ff", "imageType": "Filled",
                                   "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.75, "preserveAspect": true,
                                   "additive": true, "raycastTarget": false}]},
    {"name": "Dim", "components": [{"type": "Image", "holes": true, "color": [0, 0, 0, 0.7]}]},
    {"name": "Title", "components": [{"type": "Text", "text": "Hello", "fontSize": 52, "alignment": "MiddleCenter",
                                      "wrap": true, "bold": true, "outlineColor": "#000000ff", "outlineWidth": 3,
                                      "shadowColor": "#00000080", "shadowOffset": [3, -3]}]},
    {"name": "BtnOk", "components": [{"type": "Image"}, {"type": "Button", "transition": "Scale", "pressedScale": 0.8,
                                      "targetGraphic": "BtnOk"}]},
    {"name": "Tabs", "components": [{"type": "ToggleGroup", "allowSwitchOff": true}],
     "children": [{"name": "T1", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "group": "Tabs", "graphic": "Tabs/T1/Check"}],
                   "children": [{"name": "Check", "components": [{"type": "Image"}]}]}]},
    {"name": "List", "components": [{"type": "Image"}, {"type": "RectMask2D"},
                                    {"type": "ScrollRect", "content": "List/Content", "horizontal": false, "movementType": "Clamped",
                                     "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5, "verticalScrollbar": "Bar"}],
     "children": [{"name": "Content", "components": [{"type": "LayoutGroup", "kind": 1, "spacing": 8, "paddingTop": 4,
                                                       "childAlignment": "UpperCenter", "fitContent": true,
                                                       "cellSize": [50, 60], "constraint": "FixedColumnCount", "constraintCount": 3}]}]},
    {"name": "Bar", "components": [{"type": "Scrollbar", "handle": "Bar/Handle", "direction": "BottomToTop", "value": 0.5, "size": 0.3}],
     "children": [{"name": "Handle"}]},
    {"name": "Frame", "components": [{"type": "Mask", "showMaskGraphic": false}]},
    {"name": "Fx", "components": [
      {"type": "Animator", "defaultClip": "A", "speed": 2, "triggers": {"Go": "A"},
       "clips": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}]}]},
      {"type": "LineRenderer", "points": [[0, 0], [10, 10]], "startWidth": 4, "endWidth": 2, "widthCurve": [1, 2, 3],
       "startColor": "#ff0000ff", "endColor": "#0000ffff", "textureMode": "Tile", "tileLength": 32, "roundCaps": true, "sprite": "effect/line"},
      {"type": "TrailRenderer", "time": 0.3, "minVertexDistance": 2, "startWidth": 8, "endWidth": 1, "emitting": false},
      {"type": "ParticleBurst", "count": 7, "lifetime": 0.4, "gravity": [0, -100], "emitOnEnable": false, "sprite": "effect/spark"}]}
  ]
})";

// Loads kWindow once, then reads the result back widget by widget, in the order of the JSON. The
// test itself steps no frame, so whatever it checks has to be in place when instantiateText
// returns, including the toggle's registration and the handle's anchors.
TEST(UiTemplate, EveryWidgetFromJson) {
  // These tests don't use the UiTest fixture, so each clears the scene itself, before and after.
  scene().clear();
  registerUiComponents();
  // The capture has to exist before the template is loaded, or messages logged during loading
  // would be missed.
  log::LogCapture capture;
  Object* w = instantiateText(kWindow, nullptr, "test/Wnd.tpl.json");
  // Stops the test here on failure, since everything below dereferences w.
  ASSERT_NE(w, nullptr);
  // One log entry is enough to fail the test, and its text goes into the failure message. An enum
  // name that isn't recognised would show up this way, as BadEnumNamesAreReported relies on.
  for (const auto& e : capture.entries()) ADD_FAILURE() << "unexpected log: " << e.text;

  EXPECT_EQ(w->getComponent<Canvas>()->sortingOrder, 2);
  EXPECT_NE(w->getComponent<Raycaster>(), nullptr);
  EXPECT_FALSE(w->getComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_FLOAT_EQ(w->getComponent<CanvasGroup>()->alpha, 0.5f);

  Image* bg = w->find("Bg")->getComponent<Image>();
  EXPECT_EQ(bg->sprite(), "common/panel");
  EXPECT_EQ(bg->type, ImageType::Filled);
  EXPECT_EQ(bg->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(bg->fillOrigin, 2);
  EXPECT_FLOAT_EQ(bg->fillAmount, 0.75f);
  EXPECT_TRUE(bg->preserveAspect && bg->additive);
  EXPECT_FALSE(bg->raycastTarget);
  // The JSON gives "#336699ff". The call here passes no alpha, so the comparison also needs the
  // default alpha of rgba8 to match ff.
  EXPECT_EQ(bg->color, Color::rgba8(0x33, 0x66, 0x99));
  // "holes" is a plain true in the JSON, but its effect is read back as the kind of the image's
  // material.
  EXPECT_EQ(w->find("Dim")->getComponent<Image>()->material().kind, ImageMaterial::Holes);

  Text* title = w->find("Title")->getComponent<Text>();
  EXPECT_EQ(title->text(), "Hello");
  // The JSON names no font for Title.
  EXPECT_EQ(title->font(), "fonts/DejaVuSans") << "the default font";
  EXPECT_FLOAT_EQ(title->fontSize(), 52);
  EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
  EXPECT_TRUE(title->wrap() && title->bold());
  EXPECT_FLOAT_EQ(title->outlineWidth(), 3);
  EXPECT_EQ(title->shadowOffset(), (Vec2{3, -3}));

  Button* ok = w->find("BtnOk")->getComponent<Button>();
  EXPECT_EQ(ok->transition, ButtonTransition::Scale);
  // The path names an object, but the field refers to a component, so the result is the Image
  // found on BtnOk.
  EXPECT_EQ(ok->targetGraphic.get(), w->find("BtnOk")->getComponent<Image>());

  Toggle* t1 = w->find("Tabs/T1")->getComponent<Toggle>();
  EXPECT_TRUE(t1->isOn());
  EXPECT_EQ(t1->group.get(), w->find("Tabs")->getComponent<ToggleGroup>());
  EXPECT_TRUE(t1->group->allowSwitchOff);
  // The JSON key is "graphic", while the field it fills is called checkmark.
  EXPECT_EQ(t1->checkmark.get(), w->find("Tabs/T1/Check")->getComponent<Image>());
  // Asks the group rather than the toggle. Setting the toggle's group field alone would not be
  // enough; the group must also know its member, and T1 is on from the JSON.
  EXPECT_EQ(t1->group->firstActiveToggle(), t1) << "registered with its group on enable";

  ScrollRect* list = w->find("List")->getComponent<ScrollRect>();
  // This reference is to an object, so it is compared with the object itself. The scrollbar
  // reference below is compared with a component.
  EXPECT_EQ(list->content.get(), w->find("List/Content"));
  EXPECT_FALSE(list->horizontal);
  EXPECT_EQ(list->movementType, ScrollMovement::Clamped);
  EXPECT_FALSE(list->inertia);
  EXPECT_EQ(list->verticalScrollbar.get(), w->find("Bar")->getComponent<Scrollbar>());
  EXPECT_NE(w->find("List")->getComponent<RectMask2D>(), nullptr);

  LayoutGroup* layout = w->find("List/Content")->getComponent<LayoutGroup>();
  // Written as the number 1 in the JSON.
  EXPECT_EQ(layout->kind, LayoutKind::Vertical);
  EXPECT_EQ(layout->childAlignment, TextAnchor::UpperCenter);
  EXPECT_EQ(layout->constraint, GridConstraint::FixedColumnCount);
  EXPECT_TRUE(layout->fitContent);

  Scrollbar* bar = w->find("Bar")->getComponent<Scrollbar>();
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  EXPECT_EQ(bar->direction, ScrollbarDirection::BottomToTop);
  // The handle's lower anchor is value * (1 - size). With value 0.5 and size 0.3 that is 0.5 * 0.7
  // = 0.35: the handle takes up 0.3 of the bar, and its start moves over the remaining 0.7.
  EXPECT_NEAR(w->find("Bar/Handle")->anchorMin().y, 0.5f * 0.7f, 1e-5) << "the handle follows value and size";

  EXPECT_FALSE(w->find("Frame")->getComponent<Mask>()->showMaskGraphic);

  Object* fx = w->find("Fx");
  Animator* anim = fx->getComponent<Animator>();
  // The default clip is current straight after loading, without a call to play it.
  EXPECT_EQ(anim->currentClip(), "A");
  EXPECT_FLOAT_EQ(anim->speed, 2);
  LineRenderer* line = fx->getComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->textureMode, LineTextureMode::Tile);
  // The curve [1, 2, 3] gives its middle key, 2, at 0.5. Blending startWidth 4 and endWidth 2
  // would give 3, so the two sources can't be confused here.
  EXPECT_FLOAT_EQ(line->widthAt(0.5f), 2) << "the curve wins over start/end widths";
  EXPECT_FALSE(fx->getComponent<TrailRenderer>()->emitting);
  EXPECT_EQ(fx->getComponent<ParticleBurst>()->count, 7);
  // A count of 7 is only the size of a burst. With emitOnEnable false, enabling the component
  // emits nothing.
  EXPECT_EQ(fx->getComponent<ParticleBurst>()->aliveCount(), 0);

  // A clone keeps every field and points its references into itself.
  Object* copy = clone(*w);
  // Compares with the copy's own Content. A reference copied as it stands would still point at the
  // Content inside w and fail here.
  EXPECT_EQ(copy->find("List")->getComponent<ScrollRect>()->content.get(), copy->find("List/Content"));
  EXPECT_EQ(copy->find("Bg")->getComponent<Image>()->sprite(), "common/panel");
  EXPECT_EQ(copy->find("Fx")->getComponent<LineRenderer>()->positionCount(), 2);
  // Removes both the window and its clone, so the next test starts with an empty scene.
  scene().clear();
}

// A bad enum name is not fatal: the object and its Image are still created, the field reads
// Simple, and something is logged. Only the presence of a log entry is checked, so its wording can
// change freely.
TEST(UiTemplate, BadEnumNamesAreReported) {
  scene().clear();
  registerUiComponents();
  log::LogCapture capture;
  Object* o = instantiateText(R"({"name": "X", "components": [{"type": "Image", "imageType": "Tiled"}]})", nullptr, "t");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->getComponent<Image>()->type, ImageType::Simple);
  EXPECT_FALSE(capture.entries().empty());
  scene().clear();
}

}  // namespace
}  // namespace eng::test
