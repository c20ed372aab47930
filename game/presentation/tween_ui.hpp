// TweenUI: the flying-image layer of the in-level display. It draws one flight per
// request (PlayTween): the picture of a cleared tile flying to its goal counter, a
// floating score number, or the spark of the end-of-level move conversion. Pictures and
// numbers come from pools that only grow, so play creates no objects after the first
// moves; finished ones are hidden and parked, never destroyed.
//
//   tile flight  (GAME2GOAL, PREVIEW2GOAL, MERGE; a Dat_TileTweenParam): the record's
//                picture (spritePack, spriteName), tileSize big, at startPos; after `delay` it moves to endPos over
//                `duration` with in-back easing; then callBack(tileType).
//   score        (SCORE; a Dat_ScoreTweenParam): the number in the colours of its
//                ScoreType at startPos; rises 50 units in 0.3 s (default easing) and fades
//                over 0.35 s after 0.3 s; gone at 0.65 s; then callBack(0).
//   spark        (REMAININGSTEPCREATE): the effect "light_buff_magic" from startPos to
//                endPos over `duration`, linear; then callBack(0).
// A record of the wrong type for its tweenType, or any other type, draws nothing.
// PlayGoalFlight is the display's way in for goal flights: no counter, no flight.
// A steady stream of flights allocates nothing once the pools hold enough.
// Not supported: cancelling one flight (Clear the layer's tweens with its object).
#pragma once
#include <functional>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/math.hpp"
#include "eng/core/registry.hpp"
#include "game/presentation/tween_params.hpp"

namespace eng {
class Image;
class Text;
}
class TweenUtil;

class TweenUI_ScoreText : public eng::Component {
 public:
  eng::Weak<eng::Text> labScore;  // its outline and shadow take the effect colour
  static void describe(eng::FieldList<TweenUI_ScoreText>& f);
  void UpdateShow(int score, eng::Color textColor, eng::Color effectColor);
};

// What a flying tile picture carries while it flies (kept off the completion callback so
// that the callback fits the tween's inline storage).
class FlyTile : public eng::Component {
 public:
  std::function<void(int)> callBack;
  int tileType = 0;
};

class TweenUI : public eng::Component {
 public:
  static constexpr const char* kSparkEffect = "light_buff_magic";
  static constexpr float kScoreRise = 50, kScoreRiseTime = 0.3f, kScoreFadeTime = 0.35f;

  eng::Weak<TweenUI_ScoreText> m_ScoreTemplate;
  eng::Color m_normalTextColor, m_normalOutlineColor, m_goodTextColor, m_goodOutlineColor;
  eng::Color m_awesomeTextColor, m_awesomeOutlineColor, m_amazingTextColor, m_amazingOutlineColor;
  std::vector<eng::Weak<eng::Image>> m_TileImgPool;
  std::vector<eng::Weak<TweenUI_ScoreText>> m_ScoreObjPool;
  std::vector<eng::Weak<TweenUtil>> m_TweenList;  // builders of the flights in progress

  static void describe(eng::FieldList<TweenUI>& f);

  void PlayTween(const Dat_TweenBaseParam& param);
  // A goal flight to `counterIcon` (its position and size); onArrive runs before the
  // record's callBack. Nothing at all without a counter.
  void PlayGoalFlight(const Dat_TileTweenParam& param, eng::Object* counterIcon, std::function<void()> onArrive);

  // The text and outline colours of a floating score.
  void ScoreColors(ScoreType type, eng::Color& text, eng::Color& outline) const;

 protected:
  void awake() override;

 private:
  void TileFly(const Dat_TileTweenParam& param);
  void ScoreFly(const Dat_ScoreTweenParam& param);
  void SparkFly(const Dat_TweenBaseParam& param);
  eng::Image* TakeTileImage();
  TweenUI_ScoreText* TakeScore();
  void DropBuilder(TweenUtil* builder);
};
