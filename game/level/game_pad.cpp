// The in-game screen: creation, listeners, moves, level, goals and flights. The score bar
// is in game_pad_score.cpp.
#include "game/level/game_pad.hpp"

#include "eng/core/object.hpp"
#include "game/board/base_tile.hpp"
#include "game/level/buy_item.hpp"
#include "game/board/tile_manager.hpp"
#include "game/board/tile_pictures.hpp"
#include "game/level/game_pause.hpp"
#include "game/level/goal_preview.hpp"
#include "game/level/item_goal.hpp"
#include "game/level/item_goods.hpp"
#include "game/level/level_ui.hpp"
#include "game/level/lose_settlement.hpp"
#include "game/level/win_settlement.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/presentation/effect_manager.hpp"
#include "game/presentation/tween_ui.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
// A weak handle, so the static does not keep a destroyed screen alive and Instace() can answer
// null.
eng::Weak<GamePad> s_instance;
constexpr float kFillGoodsDelay = 0.04f;
constexpr int kBoosterSlots = 4;
}  // namespace

GamePad* GamePad::Instace() { return s_instance.get(); }

void GamePad::describe(eng::FieldList<GamePad>& f) {
  f.field("tileParent", &GamePad::tileParent)
      .field("mapParent", &GamePad::mapParent)
      .field("linkEffectParent", &GamePad::linkEffectParent)
      .field("specialTileParent", &GamePad::specialTileParent)
      .field("lab_Step", &GamePad::lab_Step)
      .field("lab_Score", &GamePad::lab_Score)
      .field("lab_Level", &GamePad::lab_Level)
      .field("goods", &GamePad::goods)
      .field("m_goals", &GamePad::m_goals)
      .field("m_gamePause", &GamePad::m_gamePause)
      .field("m_buyItem", &GamePad::m_buyItem)
      .field("m_btnGamePause", &GamePad::m_btnGamePause)
      .field("m_win", &GamePad::m_win)
      .field("m_lose", &GamePad::m_lose)
      .field("m_lastchance", &GamePad::m_lastchance)
      .field("goalPreview", &GamePad::goalPreview)
      .field("m_tweenUI", &GamePad::m_tweenUI)
      .field("m_scoreSlider", &GamePad::m_scoreSlider)
      .field("m_sliderStar", &GamePad::m_sliderStar)
      .field("m_barUnits", &GamePad::m_barUnits)
      .field("m_starGap", &GamePad::m_starGap);
}

// The duplicate test comes before anything is published. A second screen therefore leaves the bus,
// the board parents and s_instance untouched, and its m_live stays false.
void GamePad::awake() {
  if (GamePad* other = s_instance.get(); other && other != this) {
    eng::Object::destroy(object());
    return;
  }
  s_instance = eng::Weak<GamePad>(this);
  m_live = true;
  ManagerEvent& bus = level_ui::LevelBus();
  bus.NotifyEvent(ManagerEventID::TM_SetTileParent, tileParent.get());
  bus.NotifyEvent(ManagerEventID::MM_SetCellParent, mapParent.get());
  bus.NotifyEvent(ManagerEventID::TLM_SetEffectParent, linkEffectParent.get());
  Listen(true);
  level_ui::BindClick(m_btnGamePause, 0, [this] { OnPausePressed(); });
}

void GamePad::onDestroy() {
  // Only the instance that registered may unregister. A duplicate that destroyed itself in awake
  // never called Listen(true), so it has nothing to take back.
  if (m_live) Listen(false);
}

// One table serves both registering and removing, so the two cannot drift apart. A new event needs
// a single line here, and its handler is then removed with the screen as well.
void GamePad::Listen(bool add) {
  UIEvent& ui = level_ui::UiBus();
  auto reg = [&](auto id, auto method) {
    if (add) ui.AddEvent(id, this, method);
    else ui.RemoveEvent(id, this, method);
  };
  using ID = UIEventID;
  reg(ID::RefreshItemCount, &GamePad::RefreshItemCount);
  // Boosters bought in a window over the level (the shop's bundles) change the store only.
  reg(ID::ON_ITEM_CHANGE, &GamePad::RefreshItemCount);
  reg(ID::RefreshLimit, &GamePad::SetStep);
  reg(ID::SetGoal, &GamePad::SetGameGoal);
  reg(ID::RefreshGoal, &GamePad::UpdateGameGoalInfo);
  reg(ID::StartNewGame, &GamePad::StartNewGame);
  reg(ID::BuyItem, &GamePad::OpenBuyItem);
  reg(ID::ShowWinPanel, &GamePad::ShowWin);
  reg(ID::ShowWinResult, &GamePad::ShowWinResult);
  reg(ID::ShowLosePanel, &GamePad::ShowLose);
  reg(ID::ShowLastChance, &GamePad::ShowLastChance);
  reg(ID::RefreshScore, &GamePad::RefreshScore);
  reg(ID::PlayUITween, &GamePad::PlayUITween);
  reg(ID::ShowScoreEffect, &GamePad::ShowScoreEffect);
  reg(ID::RefreshLevelShow, &GamePad::SetLevel);
  reg(ID::UpdateStarLimit, &GamePad::UpdateStarLimit);
  reg(ID::OpenWelcomeUI, &GamePad::Hide);
}

// ---- showing, starting ----

void GamePad::Show() {
  if (AudioManager::HasInstance()) AudioManager::instance().PlayBg(16);
  object()->setActive(true);
}

void GamePad::Hide() {
  object()->setActive(false);
  UIManager::instance().LoadUI("welcome");
}

void GamePad::StartNewGame(int level) {
  // The screen is activated before the level starts. If it is inactive after GC_StartGame, the
  // start itself sent the player away, which is what the test below relies on. In that case no
  // routine is started.
  Show();
  level_ui::LevelBus().NotifyEvent(ManagerEventID::GC_StartGame, level);
  // A level that could not be opened has sent the player back to the lobby already.
  if (object()->activeInHierarchy()) startRoutine(FillGoodsLater());
}

// Slot i receives item id i + 1, so the first button gets "1" and the fourth "4". A layout with
// six buttons still has four filled, one with three fills three, and an empty handle is skipped
// without shifting the ids of the others.
eng::Routine GamePad::FillGoodsLater() {
  co_await eng::waitSeconds(kFillGoodsDelay);
  for (std::size_t i = 0; i < goods.size() && i < kBoosterSlots; ++i)
    if (Item_Goods* g = goods[i].get()) g->SetGoods(std::to_string(i + 1));
}

void GamePad::RefreshItemCount() {
  for (auto& g : goods)
    if (Item_Goods* b = g.get()) b->RefreshCount();
}

void GamePad::OnPausePressed() {
  // The pause button does nothing while the board blocks input or after the level has ended.
  // Without a tile manager the board counts as not blocked, and the level-over test alone decides.
  const bool blocked = TileManager::HasInstance() && TileManager::instance().InputBlocked();
  if (blocked || GameController::instance().IsOver()) return;
  level_ui::PlaySound(2);
  if (GamePause* p = m_gamePause.get()) p->Show();
}

void GamePad::SetStep(std::string text) { level_ui::SetText(lab_Step, text); }
void GamePad::SetLevel(int level) { level_ui::SetText(lab_Level, level_ui::Lang(10003) + " " + std::to_string(level)); }

// An end of the level takes the screen: the pause panel, opened before the end arrived
// (a late goal report), closes, so its restart and home cannot act on an ended attempt.
void GamePad::ClosePause() {
  if (GamePause* p = m_gamePause.get()) p->Hide();
}

void GamePad::ShowWin() {
  ClosePause();
  if (WinSettlement* w = m_win.get()) w->Show();
}
void GamePad::ShowWinResult() {
  if (WinSettlement* w = m_win.get()) w->ShowResult();
}
void GamePad::ShowLose() {
  ClosePause();
  if (LoseSettlement* l = m_lose.get()) l->Show();
}
void GamePad::ShowLastChance() {
  ClosePause();
  if (LastChance* l = m_lastchance.get()) l->Show();
}
// The id is taken by value and moved on, since this method has no further use for it. Without a
// purchase panel in the layout the request is dropped.
void GamePad::OpenBuyItem(std::string itemId) {
  if (BuyItem* b = m_buyItem.get()) b->TryBuyItem(std::move(itemId));
}

// Null when the layout has no flight layer, so callers must be ready for a missing object.
eng::Object* GamePad::TweenUIObj() const {
  const TweenUI* t = m_tweenUI.get();
  return t ? t->object() : nullptr;
}

// Without a step label the result is the default vector, which a caller cannot tell from a real
// position of the same value.
eng::Vec2 GamePad::LabStepPos() const {
  const eng::Text* t = lab_Step.get();
  return t ? t->object()->position() : eng::Vec2{};
}

// ---- goals ----

void GamePad::SetGameGoal(std::vector<GoalTriple> goals) {
  // The loop runs over the counters, not the goals, so that leftovers from the previous level are
  // cleared. With two goals and four counters, 0 and 1 are filled while 2 and 3 are hidden and
  // emptied. Goals beyond the number of counters get none.
  for (std::size_t i = 0; i < m_goals.size(); ++i) {
    Item_Goal* g = m_goals[i].get();
    if (!g) continue;
    g->object()->setActive(i < goals.size());
    if (i < goals.size()) {
      const auto& [category, type, count] = goals[i];
      g->SetGoal(category, type, count, false);
    } else {
      g->SetEmpty();
    }
  }
  // The preview starts after the counters are set, because its flights look up their target
  // counter by category and type through FindGoal. It reads the goals from GameController itself,
  // so nothing is passed on.
  if (GoalPreview* p = goalPreview.get()) p->ShowWinCondition();
}

// Updates each counter that matches both category and type, without stopping at the first, whereas
// FindGoal returns the first match only.
void GamePad::UpdateGameGoalInfo(int category, int tileType, int count) {
  for (auto& w : m_goals)
    if (Item_Goal* g = w.get(); g && g->Category == category && g->tileType == tileType) g->UpdateCount(count);
}

// A counter whose type is -1 is passed over even when the caller asks for -1, so such a request
// gives null.
Item_Goal* GamePad::FindGoal(int category, int tileType) const {
  for (const auto& w : m_goals)
    if (Item_Goal* g = w.get(); g && g->tileType != -1 && g->Category == category && g->tileType == tileType) return g;
  return nullptr;
}

// Only goals of category 1 are compared with the tile's link colour. Goals of other categories
// never make this true, even if their type number happens to equal that colour.
bool GamePad::CheckGoalisContainTile(const BaseTile* tile) const {
  if (!tile) return false;
  for (const auto& w : m_goals)
    if (const Item_Goal* g = w.get(); g && g->Category == 1 && g->tileType == tile->LinkColor()) return true;
  return false;
}

// ---- flights ----

void GamePad::PlayUITween(const Dat_TweenBaseParam& param) {
  // Goal flights need the tile record. One of these two types carried by another parameter class
  // is dropped here and does not fall through to TweenUI.
  if (param.tweenType == TweenType::GAME2GOAL || param.tweenType == TweenType::PREVIEW2GOAL) {
    if (auto* tile = dynamic_cast<const Dat_TileTweenParam*>(&param)) GameTileFly(*tile);
    return;
  }
  if (TweenUI* t = m_tweenUI.get()) t->PlayTween(param);
}

// Completes the caller's record before it flies: the end point and size come from the matching
// counter, the picture from category and type. The caller supplies the start and the duration. The
// work is done on a copy because the parameter is const.
void GamePad::GameTileFly(const Dat_TileTweenParam& param) {
  if (GameController::instance().IsOver()) return;
  Item_Goal* goal = FindGoal(param.category, param.tileType);
  TweenUI* layer = m_tweenUI.get();
  if (!goal || !layer) return;
  Dat_TileTweenParam record = param;
  record.endPos = goal->IconObject()->position();
  record.tileSize = goal->ImageSize();
  const TilePicture picture = GetTileSprite(static_cast<TileType>(param.category), param.tileType, -1);
  record.spritePack = picture.pack;
  record.spriteName = picture.name;
  const bool preview = param.tweenType == TweenType::PREVIEW2GOAL;
  // The landing callback runs later, when the counter may be gone, so it holds a weak handle and
  // checks it. The preview flag is copied for the same reason: param is a reference and need not
  // outlive this call.
  eng::Weak<Item_Goal> target(goal);
  layer->PlayGoalFlight(record, goal->IconObject(), [target, preview] {
    Item_Goal* g = target.get();
    if (!g) return;
    // A preview flight reveals the counter's icon as it lands and plays "Show". A flight from the
    // board finds the counter already in use and plays "Shake".
    if (preview) g->ShowIcon(true);
    g->Play(preview ? "Show" : "Shake");
  });
}

// The effect runs from the given point to the score label, so without a label there is no target
// and nothing is shown. The third coordinate is ignored.
void GamePad::ShowScoreEffect(float x, float y, float) {
  const eng::Text* score = lab_Score.get();
  if (!score || !EffectManager::HasInstance()) return;
  EffectManager::instance().ShowEffect(Constant::SCORE_EFFECT_NAME, Constant::SCORE_EFFECT_FLY_TIME, {x, y},
                                       score->object()->position(), TweenUIObj(), eng::Ease::InSine, {});
}
