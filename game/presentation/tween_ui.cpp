/*
 * A request enters through PlayTween, which picks one of three flights by tweenType. Tile and
 * score flights take a hidden object from a pool or build a new one, place it, animate it through
 * its TweenUtil, and end in a completion callback that hides the object, parks it again and then
 * tells the requester. The spark is handed to EffectManager and touches neither the pools nor
 * m_TweenList. Pools and list hold weak handles, so an object destroyed while parked is skipped
 * when the next one is taken.
 */
#include "game/presentation/tween_ui.hpp"

#include <algorithm>
#include <string>

#include "eng/core/object.hpp"
#include "eng/core/template.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/presentation/effect_manager.hpp"
#include "game/presentation/tween_manager.hpp"

// ---- TweenUI_ScoreText ----

void TweenUI_ScoreText::describe(eng::FieldList<TweenUI_ScoreText>& f) { f.field("labScore", &TweenUI_ScoreText::labScore); }

void TweenUI_ScoreText::UpdateShow(int score, eng::Color textColor, eng::Color effectColor) {
  eng::Text* t = labScore.get();
  if (!t) return;
  t->setText(std::to_string(score));
  // Pooled numbers come back after a fade, so the colour is assigned whole on each use, alpha
  // included.
  t->color = textColor;
  // Outline width and shadow offset are read back from the widget, so the template's look stays
  // and only the colour changes.
  t->setOutline(effectColor, t->outlineWidth());
  t->setShadow(effectColor, t->shadowOffset());
}

// ---- TweenUI ----

void TweenUI::describe(eng::FieldList<TweenUI>& f) {
  f.field("m_ScoreTemplate", &TweenUI::m_ScoreTemplate)
      .field("m_normalTextColor", &TweenUI::m_normalTextColor)
      .field("m_normalOutlineColor", &TweenUI::m_normalOutlineColor)
      .field("m_goodTextColor", &TweenUI::m_goodTextColor)
      .field("m_goodOutlineColor", &TweenUI::m_goodOutlineColor)
      .field("m_awesomeTextColor", &TweenUI::m_awesomeTextColor)
      .field("m_awesomeOutlineColor", &TweenUI::m_awesomeOutlineColor)
      .field("m_amazingTextColor", &TweenUI::m_amazingTextColor)
      .field("m_amazingOutlineColor", &TweenUI::m_amazingOutlineColor);
}

void TweenUI::awake() {
  // Ten is a starting capacity, not a limit: an eleventh entry just makes the vector grow.
  m_TileImgPool.reserve(10);
  m_ScoreObjPool.reserve(10);
  m_TweenList.reserve(10);
}

// The casts give null when the record's type does not match its tweenType. Such a request is
// dropped without running its callBack, so a sender that waits for the callback must pair the two
// correctly.
void TweenUI::PlayTween(const Dat_TweenBaseParam& param) {
  switch (param.tweenType) {
    case TweenType::GAME2GOAL:
    case TweenType::PREVIEW2GOAL:
    case TweenType::MERGE:
      if (auto* tile = dynamic_cast<const Dat_TileTweenParam*>(&param)) TileFly(*tile);
      return;
    case TweenType::SCORE:
      if (auto* score = dynamic_cast<const Dat_ScoreTweenParam*>(&param)) ScoreFly(*score);
      return;
    case TweenType::REMAININGSTEPCREATE:
      SparkFly(param);
      return;
    default:
      return;
  }
}

// Works on a copy of the record, because the target, the size and the callback are replaced. The
// counter's position is read once, here: a counter that moves during the delay or the flight is
// not followed. tweenType is left as the caller set it and must be one of the tile kinds for
// anything to fly.
void TweenUI::PlayGoalFlight(const Dat_TileTweenParam& param, eng::Object* counterIcon, std::function<void()> onArrive) {
  if (!counterIcon) return;
  Dat_TileTweenParam flight = param;
  flight.endPos = counterIcon->position();
  flight.tileSize = counterIcon->rectSize();
  // The record's own callBack is captured from param, since flight.callBack is the very field
  // being overwritten.
  flight.callBack = [onArrive = std::move(onArrive), cb = param.callBack](int tileType) {
    if (onArrive) onArrive();
    if (cb) cb(tileType);
  };
  PlayTween(flight);
}

// Both outputs are written on every path; Normal and any value outside the enum take the default
// pair.
void TweenUI::ScoreColors(ScoreType type, eng::Color& text, eng::Color& outline) const {
  switch (type) {
    case ScoreType::Good: text = m_goodTextColor; outline = m_goodOutlineColor; return;
    case ScoreType::Awesome: text = m_awesomeTextColor; outline = m_awesomeOutlineColor; return;
    case ScoreType::Amazing: text = m_amazingTextColor; outline = m_amazingOutlineColor; return;
    default: text = m_normalTextColor; outline = m_normalOutlineColor; return;
  }
}

// ---- the three flights ----

void TweenUI::TileFly(const Dat_TileTweenParam& param) {
  eng::Image* img = TakeTileImage();
  img->setSprite(param.spritePack, param.spriteName);
  eng::Object* o = img->object();
  o->setActive(true);
  o->setPosition(param.startPos);
  o->setRectSize(param.tileSize);
  TweenUtil& builder = TweenManager::instance().SetTween(o);
  m_TweenList.push_back(&builder);
  // Found on each picture because TakeTileImage adds a FlyTile next to the Image. Both fields are
  // set again for every flight, as a reused picture still holds the last tile type.
  FlyTile* flight = o->getComponent<FlyTile>();
  flight->callBack = param.callBack;
  flight->tileType = param.tileType;
  eng::Weak<FlyTile> fly(flight);
  // No sequence is open, so delay, easing and completion all apply to this one move. OnComplete
  // must close the chain because it resets the builder.
  builder.DOMove(param.endPos.x, param.endPos.y, 0, param.duration)
      .SetDelay(param.delay)
      .SetEase(eng::Ease::InBack)
      .OnComplete([this, fly] {
        FlyTile* f = fly.get();
        if (!f) return;
        eng::Object* picture = f->object();
        picture->setActive(false);
        // The picture is parked before the callback runs, so a callback that starts another flight
        // can take this same picture at once.
        m_TileImgPool.push_back(picture->getComponent<eng::Image>());
        DropBuilder(picture->getComponent<TweenUtil>());
        // The callback is moved out first: a new flight started inside it may reuse this FlyTile
        // and assign its callBack, which would otherwise replace the function while it is running.
        std::function<void(int)> cb = std::move(f->callBack);
        f->callBack = nullptr;
        if (cb) cb(f->tileType);  // f stays readable: destruction waits for the frame's end
      });
}

void TweenUI::ScoreFly(const Dat_ScoreTweenParam& param) {
  TweenUI_ScoreText* score = TakeScore();
  // Without a template and with an empty pool there is no number to show, and the record's
  // callBack does not run.
  if (!score) return;
  eng::Color text, outline;
  ScoreColors(param.scoreType, text, outline);
  score->UpdateShow(param.score, text, outline);
  eng::Object* o = score->object();
  o->setActive(true);
  o->setPosition(param.startPos);
  // startPos is a world position but the rise is animated in local space, so the base height is
  // read back after placing the number.
  const float y0 = o->localPosition().y;
  TweenUtil& builder = TweenManager::instance().SetTween(o);
  m_TweenList.push_back(&builder);
  eng::Weak<TweenUI_ScoreText> number(score);
  // Two tweens run side by side: the rise starts at once, and the fade becomes the last tween, so
  // SetDelay and OnComplete touch only the fade. With a time scale of 0.5 the rise takes 0.15 s
  // and the fade ends at 0.15 + 0.175 = 0.325 s, still after the rise.
  builder.DOLocalMoveY(y0 + kScoreRise, kScoreRiseTime)
      .DoFadeText(0, kScoreFadeTime)
      .SetDelay(kScoreRiseTime)
      .OnComplete([this, number, cb = param.callBack] {
        if (TweenUI_ScoreText* s = number.get()) {
          s->object()->setActive(false);
          m_ScoreObjPool.push_back(number);
          DropBuilder(s->object()->getComponent<TweenUtil>());
        }
        if (cb) cb(0);
      });
}

void TweenUI::SparkFly(const Dat_TweenBaseParam& param) {
  EffectManager::instance().ShowEffect(kSparkEffect, param.duration, param.startPos, param.endPos, object(),
                                       eng::Ease::Linear, [cb = param.callBack] {
                                         if (cb) cb(0);
                                       });
}

// ---- pools ----

eng::Image* TweenUI::TakeTileImage() {
  // Takes the most recently parked picture and discards handles whose object is gone until a live
  // one turns up.
  while (!m_TileImgPool.empty()) {
    eng::Image* img = m_TileImgPool.back().get();
    m_TileImgPool.pop_back();
    if (img) return img;
  }
  eng::Object* o = eng::Object::create("fly tile", object());
  o->setLocalPosition({0, 0});
  o->setLocalScale({1, 1});
  eng::Image* img = o->addComponent<eng::Image>();
  // Flying pictures pass over the interface and must not catch pointer input meant for what lies
  // below.
  img->raycastTarget = false;
  o->addComponent<FlyTile>();
  return img;
}

TweenUI_ScoreText* TweenUI::TakeScore() {
  while (!m_ScoreObjPool.empty()) {
    TweenUI_ScoreText* s = m_ScoreObjPool.back().get();
    m_ScoreObjPool.pop_back();
    if (s) return s;
  }
  const TweenUI_ScoreText* base = m_ScoreTemplate.get();
  if (!base) return nullptr;
  eng::Object* copy = eng::clone(*base->object(), object());
  return copy ? copy->getComponent<TweenUI_ScoreText>() : nullptr;
}

// Compares weak handles and removes the first match. An object in flight has one entry, because it
// is dropped here before the object can fly again.
void TweenUI::DropBuilder(TweenUtil* builder) {
  eng::Weak<TweenUtil> w(builder);
  auto it = std::find(m_TweenList.begin(), m_TweenList.end(), w);
  if (it != m_TweenList.end()) m_TweenList.erase(it);
}
