// The flying-image layer: tile flights, floating scores, their pools, and the records
// that must draw nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/presentation/tween_ui.hpp"
#include "game/presentation/tween_util.hpp"
#include "eng/ui/ui_components.hpp"
#include "game/ui/ui_components.hpp"
#include "tests/game/support/scene_fixture.hpp"

namespace {

// The outline colour differs from the black that SetUp puts on the template, so a label that
// merely kept the template's outline fails the check.
const eng::Color kAmazingText = eng::Color::rgba8(255, 0, 200), kAmazingOutline = eng::Color::rgba8(40, 0, 90);

class TweenFlightTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    eng::registerUiComponents();  // copies of templates need every widget type
    registerGameUiComponents();
    eng::Object* layerObj = eng::Object::create("TweenLayer");
    eng::Object* tpl = eng::Object::create("ScoreTemplate", layerObj);
    // The template stays inactive so that only its copies are seen.
    tpl->setActive(false);
    eng::Text* label = tpl->addComponent<eng::Text>();
    label->setOutline(eng::Color::black(), 3);
    TweenUI_ScoreText* score = tpl->addComponent<TweenUI_ScoreText>();
    // No scene file fills in these references, so the label, the template and the colours are
    // wired by hand before a test plays anything.
    score->labScore = label;
    layer = layerObj->addComponent<TweenUI>();
    layer->m_ScoreTemplate = score;
    layer->m_amazingTextColor = kAmazingText;
    layer->m_amazingOutlineColor = kAmazingOutline;
  }
  // A complete tile record: 0.6 s of delay and 0.6 s of flight make 1.2 s, or 72 frames. A null
  // argument leaves the callback unset; otherwise the vector is held by pointer and must outlive
  // the flight.
  Dat_TileTweenParam Tile(std::vector<int>* landed) {
    Dat_TileTweenParam p;
    p.tweenType = TweenType::GAME2GOAL;
    p.category = 1;
    p.tileType = 3;
    p.spritePack = "common";
    p.spriteName = "tile_3";
    p.startPos = {-100, -200};
    p.endPos = {300, 700};
    p.delay = 0.6f;
    p.duration = 0.6f;
    p.tileSize = {80, 80};
    if (landed) p.callBack = [landed](int t) { landed->push_back(t); };
    return p;
  }
  // The score template is a child too, so tests compare with an earlier count instead of expecting
  // zero.
  int Children() const { return int(layer->object()->childCount()); }

  TweenUI* layer = nullptr;
};

// The picture exists from the start and holds its place through the 36 frames of delay. After 71
// frames nothing has landed; the 72nd puts it on the target, reports tile type 3, and moves it
// from the running list to the pool.
TEST_F(TweenFlightTest, TileFlightLandsAfterDelayPlusDurationWithItsTileType) {
  std::vector<int> landed;
  layer->PlayTween(Tile(&landed));
  eng::Object* fly = layer->object()->find("fly tile");
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->getComponent<eng::Image>()->sprite(), "common/tile_3");
  EXPECT_EQ(fly->rectSize(), (eng::Vec2{80, 80}));
  Step(36);
  EXPECT_EQ(fly->position(), (eng::Vec2{-100, -200})) << "still waiting out its delay";
  Step(35);
  EXPECT_TRUE(landed.empty());
  Step(1);  // 1.2 s
  EXPECT_EQ(landed, (std::vector<int>{3}));
  EXPECT_EQ(fly->position(), (eng::Vec2{300, 700}));
  EXPECT_FALSE(fly->activeSelf());
  EXPECT_EQ(layer->m_TileImgPool.size(), 1u);
  EXPECT_TRUE(layer->m_TweenList.empty());
}

TEST_F(TweenFlightTest, FlightsReuseParkedPictures) {
  const int before = Children();
  layer->PlayTween(Tile(nullptr));
  layer->PlayTween(Tile(nullptr));
  EXPECT_EQ(Children(), before + 2);
  EXPECT_EQ(layer->m_TweenList.size(), 2u);
  // One frame more than the 72 a flight takes, so both pictures are parked before the next two are
  // asked for.
  Step(73);
  for (int i = 0; i < 2; ++i) layer->PlayTween(Tile(nullptr));
  EXPECT_EQ(Children(), before + 2) << "no new objects once the pool holds enough";
  EXPECT_TRUE(layer->m_TileImgPool.empty());
}

// The number climbs 50 units in 0.3 s (18 frames) and only then fades. After 38 frames the
// callback has not run; the 39th, at 0.65 s, runs it and parks the number.
TEST_F(TweenFlightTest, AmazingScoreRisesFiftyAndIsGoneAtSixtyFiveHundredths) {
  Dat_ScoreTweenParam p;
  p.tweenType = TweenType::SCORE;
  p.scoreType = ScoreType::Amazing;
  p.score = 130;
  p.startPos = {10, 20};
  int done = 0;
  // Adding 1 + v checks the count and the value together: one call with 0 gives 1, while a second
  // call or another value gives a different total.
  p.callBack = [&](int v) { done += 1 + v; };
  layer->PlayTween(p);
  ASSERT_EQ(layer->m_TweenList.size(), 1u);
  // The pointer is taken while the score is running and still serves after it ends, since the
  // object is parked in the pool and not destroyed.
  eng::Object* number = layer->m_TweenList[0]->tempTrans();
  eng::Text* label = number->getComponent<eng::Text>();
  EXPECT_EQ(label->text(), "130");
  EXPECT_EQ(label->color.r, kAmazingText.r);
  EXPECT_EQ(label->outlineColor(), kAmazingOutline);
  EXPECT_EQ(label->shadowColor(), kAmazingOutline);
  const float y0 = number->localPosition().y;
  Step(18);  // 0.3 s
  EXPECT_NEAR(number->localPosition().y, y0 + 50, 1e-3);
  EXPECT_NEAR(label->alpha(), 1, 1e-3) << "the fade waits for the rise";
  Step(20);
  EXPECT_EQ(done, 0);
  Step(1);  // 0.65 s
  EXPECT_EQ(done, 1) << "called once, with 0";
  EXPECT_FALSE(number->activeSelf());
  EXPECT_EQ(layer->m_ScoreObjPool.size(), 1u);
}

// The tween type and the type of the record must agree. A mismatch either way, or the type NONE,
// is dropped before an object is made or the running list grows.
TEST_F(TweenFlightTest, RecordsOfTheWrongKindDrawNothing) {
  const int before = Children();
  Dat_TweenBaseParam base;
  base.tweenType = TweenType::GAME2GOAL;  // a tile flight needs a tile record
  layer->PlayTween(base);
  Dat_TileTweenParam tile = Tile(nullptr);
  tile.tweenType = TweenType::SCORE;  // a score needs a score record
  layer->PlayTween(tile);
  tile.tweenType = TweenType::NONE;
  layer->PlayTween(tile);
  EXPECT_EQ(Children(), before);
  EXPECT_TRUE(layer->m_TweenList.empty());
}

// With a null counter neither the record's callback nor the arrival callback runs, even after 80
// frames, longer than a whole flight. Callers cannot count on being told.
TEST_F(TweenFlightTest, GoalFlightWithoutACounterDrawsNothing) {
  const int before = Children();
  std::vector<int> landed;
  bool arrived = false;
  layer->PlayGoalFlight(Tile(&landed), nullptr, [&] { arrived = true; });
  Step(80);
  EXPECT_EQ(Children(), before);
  EXPECT_TRUE(landed.empty());
  EXPECT_FALSE(arrived);
}

// The counter overrides the record: the flight ends at (-250, 800) instead of (300, 700) and is 64
// wide instead of 80. On landing the counter's callback runs before the record's own.
TEST_F(TweenFlightTest, GoalFlightTakesTheCounterPlaceAndSize) {
  eng::Object* counter = eng::Object::create("Counter");
  counter->setPosition({-250, 800});
  counter->setRectSize({64, 64});
  std::vector<std::string> order;
  Dat_TileTweenParam p = Tile(nullptr);
  p.callBack = [&](int t) { order.push_back("callBack " + std::to_string(t)); };
  layer->PlayGoalFlight(p, counter, [&] { order.push_back("counter"); });
  eng::Object* fly = layer->object()->find("fly tile");
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->rectSize(), (eng::Vec2{64, 64}));
  Step(72);
  EXPECT_EQ(fly->position(), (eng::Vec2{-250, 800}));
  EXPECT_EQ(order, (std::vector<std::string>{"counter", "callBack 3"}));
}

}  // namespace
