/*
 * These tests check how a SafeArea component shrinks a stretched panel below a screen cut-out.
 * Each test builds a panel, notes its edges, adds the component and steps a frame, then compares
 * the edges and the logged offset. The screen is static state of SafeArea, so a test sets it
 * before adding the component and TearDown puts the default back.
 */
#include <gtest/gtest.h>

#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "game/ui/safe_area.hpp"
#include "tests/game/support/scene_fixture.hpp"

namespace {

class SafeAreaTest : public SceneTest {
 protected:
  void TearDown() override {
    SafeArea::SetScreen({});
    SceneTest::TearDown();
  }
  // A stretched panel with margins, under a full-canvas parent.
  eng::Object* Panel() {
    eng::Object* canvas = eng::Object::create("Canvas");
    canvas->setRectSize({1024, 1820});
    eng::Object* panel = eng::Object::create("Panel", canvas);
    panel->setAnchors({0, 0}, {1, 1});
    panel->setPivot({0.5f, 0.3f});
    panel->setSizeDelta({-20, -100});
    panel->setAnchoredPosition({0, 10});
    return panel;
  }
  // The local position is that of the pivot, so with a pivot y of 0.3 seven tenths of the height
  // lie above it and three tenths below.
  static float Top(eng::Object* o) { return o->localPosition().y + o->rectSize().y * (1 - o->pivot().y); }
  static float Bottom(eng::Object* o) { return o->localPosition().y - o->rectSize().y * o->pivot().y; }
};

TEST_F(SafeAreaTest, WithoutACutOutThePanelIsUnchanged) {
  eng::Object* panel = Panel();
  const float top = Top(panel), bottom = Bottom(panel);
  eng::log::LogCapture capture;
  panel->addComponent<SafeArea>();
  Step();
  EXPECT_TRUE(capture.contains(eng::log::Level::Info, "HX GAME LOG:0"));
  EXPECT_FLOAT_EQ(Top(panel), top);
  EXPECT_FLOAT_EQ(Bottom(panel), bottom);
  EXPECT_FALSE(SafeArea::IsFullScreen());
}

TEST_F(SafeAreaTest, ACutOutLowersOnlyTheTopEdge) {
  SafeArea::SetScreen({2400, 2280, 1.5f});  // 120 px = 80 canvas units
  eng::Object* panel = Panel();
  const float top = Top(panel), bottom = Bottom(panel);
  eng::log::LogCapture capture;
  panel->addComponent<SafeArea>();
  Step();
  EXPECT_TRUE(capture.contains("HX GAME LOG:80"));
  // The pivot lies between the edges, so size and position must change together: 80 less height
  // with a position 24 lower moves the top by 24 + 56 = 80 and leaves the bottom at 24 - 24 = 0.
  EXPECT_NEAR(Top(panel), top - 80, 1e-3);
  EXPECT_NEAR(Bottom(panel), bottom, 1e-3);
  EXPECT_TRUE(SafeArea::IsFullScreen());
}

}  // namespace
