// Flight requests for the flying-image layer (TweenUI), sent on the interface bus with
// UIEventID::PlayUITween. A tile flight or a floating score is a derived record; a
// listener that takes Dat_TweenBaseParam receives both (EventArgBase).
//
//   Dat_TileTweenParam p;
//   p.tweenType = TweenType::GAME2GOAL; p.category = 1; p.tileType = 3;
//   p.startPos = tile->position(); p.delay = 0.6f; p.duration = 0.6f;
//   UiEvents().NotifyEvent(UIEventID::PlayUITween, p);
//
// Receivers copy what they keep: the record itself lives only for the notification.
// Positions are world positions in canvas units. callBack, when set, is called once when
// the flight ends: with the tile type for tile flights, with 0 otherwise.
#pragma once
#include <functional>
#include <string>

#include "eng/core/math.hpp"

enum class TweenType { NONE = 0, GAME2GOAL = 1, PREVIEW2GOAL = 2, SCORE = 3, MERGE = 4, REMAININGSTEPCREATE = 5 };

// Rating of a release; picks the floating score's colour pair. Per-tile scores and
// honour effects live with the release code.
enum class ScoreType { Normal = 0, Good = 1, Awesome = 2, Amazing = 3 };

struct Dat_TweenBaseParam {
  virtual ~Dat_TweenBaseParam() = default;
  TweenType tweenType = TweenType::NONE;
  eng::Vec2 startPos;
  eng::Vec2 endPos;
  float delay = 0;     // seconds before the flight starts
  float duration = 0;  // seconds of flight
  std::function<void(int)> callBack;
};

struct Dat_TileTweenParam : Dat_TweenBaseParam {
  using EventArgBase = Dat_TweenBaseParam;
  int category = 0;  // TileType as an integer
  int tileType = 0;  // TileSubType, or colour + 10 x sub-type for coloured barriers
  // The picture that flies (pack and sprite; an empty name shows none), named by whoever
  // knows tiles: the in-game display fills it from category and tileType.
  std::string spritePack, spriteName;
  eng::Vec2 tileSize{96, 96};  // drawn size, canvas units; the display sets the counter icon's size
};

struct Dat_ScoreTweenParam : Dat_TweenBaseParam {
  using EventArgBase = Dat_TweenBaseParam;
  ScoreType scoreType = ScoreType::Normal;
  int score = 0;
};
