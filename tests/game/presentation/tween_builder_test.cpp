// The tween builder's rule: with a sequence open, animations queue one after another and
// settings shape the whole sequence; without one, settings reach only the last animation.
#include <gtest/gtest.h>

#include <vector>

#include "eng/core/object.hpp"
#include "eng/core/tween.hpp"
#include "game/presentation/tween_manager.hpp"
#include "tests/game/support/scene_fixture.hpp"

namespace {

constexpr float kTol = 0.02f;

class TweenBuilderTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    node = eng::Object::create("node");
  }
  eng::Object* node = nullptr;
  TweenUtil& Builder() { return TweenManager::instance().SetTween(node); }
};

TEST_F(TweenBuilderTest, WithoutSequenceEaseReachesOnlyTheLastAnimation) {
  Builder().DOLocalMoveY(100, 1.0f).DoScale(2, 2, 2, 1.0f).SetEase(eng::Ease::InCubic);
  Step(30);  // half way
  // The library's default curve is out-quad: 0.75 of the way at half time.
  EXPECT_NEAR(node->localPosition().y, 75, 1) << "the first move keeps the default easing";
  EXPECT_NEAR(node->localScale().x, 1 + 0.125f, kTol) << "the scale takes in-cubic";
  Step(31);
  EXPECT_FLOAT_EQ(node->localPosition().y, 100);
  EXPECT_FLOAT_EQ(node->localScale().x, 2);
}

TEST_F(TweenBuilderTest, InSequenceAnimationsFollowEachOtherAndEaseShapesTheWhole) {
  Builder().DOSequence().DOLocalMoveY(100, 0.5f).DOLocalMoveY(200, 0.5f).SetEase(eng::Ease::InCubic);
  Step(30);
  // Sequence time 0.5 of 1 s eased in-cubic is 0.125 s: a quarter into the first move,
  // whose own default out-quad curve puts it at 1 - 0.75^2 of its way.
  EXPECT_NEAR(node->localPosition().y, 100 * (1 - 0.75f * 0.75f), 1.5f);
  Step(31);
  EXPECT_FLOAT_EQ(node->localPosition().y, 200);
}

TEST_F(TweenBuilderTest, DelayWithoutSequenceHoldsOnlyTheLastAnimation) {
  Builder().DOLocalMoveY(60, 0.5f).DoScale(3, 3, 3, 0.5f).SetDelay(0.5f);
  Step(30);
  EXPECT_NEAR(node->localPosition().y, 60, kTol);
  EXPECT_NEAR(node->localScale().x, 1, kTol) << "the delayed scale has not started";
  Step(31);
  EXPECT_FLOAT_EQ(node->localScale().x, 3);
}

TEST_F(TweenBuilderTest, OnCompleteFiresOnceAtTheEndAndResetsTheBuilder) {
  int done = 0;
  TweenUtil& b = Builder();
  b.DOSequence().DOLocalMoveY(10, 0.25f).DoScale(2, 2, 2, 0.25f).OnComplete([&] { ++done; });
  EXPECT_FALSE(b.HasSequence());
  EXPECT_FALSE(b.tempTweener().active());
  Step(29);
  EXPECT_EQ(done, 0);
  Step(2);
  EXPECT_EQ(done, 1);
  Step(10);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenBuilderTest, KillStopsEveryAnimationOfTheNodeWithoutCallbacks) {
  int done = 0;
  TweenManager::instance().SetTween(node).DOLocalMoveY(100, 1.0f).OnComplete([&] { ++done; });
  TweenUtil& b = Builder();
  b.DOSequence().DoScale(2, 2, 2, 1.0f);
  Step(10);
  const float y = node->localPosition().y;
  b.Kill();
  Step(70);
  EXPECT_EQ(done, 0);
  EXPECT_FLOAT_EQ(node->localPosition().y, y);
  EXPECT_EQ(eng::detail::activeTweenCount(), 0u);
}

TEST_F(TweenBuilderTest, SetTweenForgetsAnEarlierOpenSequence) {
  Builder().DOSequence().DOLocalMoveY(50, 0.5f);
  TweenUtil& b = Builder();
  EXPECT_FALSE(b.HasSequence());
  b.DoScale(2, 2, 2, 0.5f).SetEase(eng::Ease::InCubic);  // must not land on the old sequence
  Step(15);
  EXPECT_NEAR(node->localScale().x, 1 + 0.125f, kTol);
}

TEST_F(TweenBuilderTest, RiseNumReportsWholeNumbersUpToTheEnd) {
  std::vector<int> seen;
  Builder().DOToRiseNum(0, 10, 0.5f, [&](int v) { seen.push_back(v); });
  Step(31);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 10);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
}

TEST_F(TweenBuilderTest, SnapRoundsTheMovedPosition) {
  Builder().DOLocalMove(10, 7, 0, 1.0f, true);
  for (int i = 0; i < 20; ++i) {
    Step();
    const eng::Vec2 p = node->localPosition();
    EXPECT_FLOAT_EQ(p.x, float(int(p.x)));
    EXPECT_FLOAT_EQ(p.y, float(int(p.y)));
  }
}

}  // namespace
