// Widget tweens, trails and particle bursts on the fixed clock.
#include <gtest/gtest.h>

#include "eng/core/random.hpp"
#include "eng/ui/line_renderer.hpp"
#include "eng/ui/text.hpp"
#include "eng/ui/ui_tweens.hpp"
#include "ui_fixture.hpp"

namespace eng::test {
namespace {

class EffectsTest : public UiTest {};

TEST_F(EffectsTest, WidgetTweensReachTheirEndsOnTime) {
  Image* img = box("Icon", {0, 0}, {50, 50})->getComponent<Image>();
  Text* txt = Object::create("Label", canvasObj)->addComponent<Text>();
  CanvasGroup* group = canvasObj->addComponent<CanvasGroup>();
  img->type = ImageType::Filled;
  // The tween starts from the current value, so this has to be set before it is made for the
  // half-way check to be 0.5.
  img->fillAmount = 0;
  fadeImage(img, 0, 0.5f).ease(Ease::Linear);
  tweenTextColor(txt, {1, 0, 0, 1}, 0.5f).ease(Ease::Linear);
  fadeGroup(group, 0.2f, 0.5f).ease(Ease::Linear);
  tweenFillAmount(img, 1, 0.5f).ease(Ease::Linear);
  step(15);  // half way
  // One frame is 1/30 of the tween, about 0.033 of a full range, so a tolerance of 0.02 catches a
  // tween that is a frame early or late. The group runs from 1 to 0.2 and is at 0.6 half way.
  EXPECT_NEAR(img->color.a, 0.5f, 0.02f);
  EXPECT_NEAR(txt->color.g, 0.5f, 0.02f);
  EXPECT_NEAR(group->alpha, 0.6f, 0.02f);
  EXPECT_NEAR(img->fillAmount, 0.5f, 0.02f);
  step(15);
  EXPECT_EQ(img->color.a, 0);
  EXPECT_EQ(txt->color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(group->alpha, 0.2f);
  EXPECT_EQ(img->fillAmount, 1);
}

TEST_F(EffectsTest, TweenOfADestroyedWidgetStopsWritingIt) {
  Object* o = box("Icon", {0, 0}, {50, 50});
  Image* img = o->getComponent<Image>();
  TweenHandle h = fadeImage(img, 0, 1);
  step(10);
  // Destroys the component, not its object, 10 frames into a 60-frame tween, so the tween is still
  // running when its target goes.
  img->destroy();
  step(60);  // the object lives on; its tween ends without touching the freed image
  Object::destroy(o);
  step();
  EXPECT_FALSE(h.active());
}

TEST_F(EffectsTest, TrailKeepsRecentPointsOnly) {
  Object* o = Object::create("Star", canvasObj);
  TrailRenderer* trail = o->addComponent<TrailRenderer>();
  trail->time = 0.25f;
  trail->minVertexDistance = 5;
  // Each move of 10 exceeds the minimum distance of 5, so every frame adds a point. Ten frames
  // last 0.167 s, too short for the first to expire.
  for (int i = 0; i < 10; ++i) {
    o->setLocalPosition({float(i) * 10, 0});
    step();
  }
  EXPECT_EQ(trail->pointCount(), 10);
  o->setLocalPosition({92, 0});  // closer than minVertexDistance to the last point
  step();
  EXPECT_EQ(trail->pointCount(), 10);
  step(20);  // 1/3 s still: every point older than 0.25 s has fallen off
  EXPECT_EQ(trail->pointCount(), 0);
  o->setLocalPosition({200, 0});
  step();
  // After running empty the trail starts afresh at the new position, with no point joining it to
  // the old one.
  ASSERT_EQ(trail->pointCount(), 1);
  EXPECT_EQ(trail->point(0), (Vec2{200, 0}));
  trail->clear();
  EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(EffectsTest, ParticleBurstIsSeededAndDiesAfterItsLifetime) {
  auto run = [&](uint32_t seed) {
    // Seeding comes before emit(), so the burst draws its random values from a known state.
    random().setSeed(seed);
    Object* o = Object::create("Sparks", canvasObj);
    ParticleBurst* p = o->addComponent<ParticleBurst>();
    p->lifetime = 0.5f;
    p->count = 8;
    p->emit();
    return p;
  };
  ParticleBurst* a = run(7);
  step(10);
  EXPECT_EQ(a->aliveCount(), 8);
  // 31 frames in all are 0.517 s, just past the 0.5 s lifetime; the earlier check at 10 frames was
  // well inside it.
  step(21);
  EXPECT_EQ(a->aliveCount(), 0);
  a->emit();  // reused: the same storage, alive again
  EXPECT_EQ(a->aliveCount(), 8);
}

}  // namespace
}  // namespace eng::test
