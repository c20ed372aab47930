/*
 * Shows a level's goals on a banner, sends each one flying to its counter, and then spends the
 * boosters chosen before the level. ShowWinCondition fills the pooled entries and starts two
 * routines that run side by side: one fades and hides the banner, the other launches the flights
 * and applies the boosters. They share no signal, only their timing, so the fade must end last:
 * hiding the banner would cut the other routine short.
 */
#include "game/level/goal_preview.hpp"

#include <algorithm>

#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"
#include "eng/core/template.hpp"
#include "game/board/board_links.hpp"
#include "game/config/constant.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/item_goal.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/level_links.hpp"
#include "game/level/level_ui.hpp"
#include "game/presentation/tween_params.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/services/analytics.hpp"

void GoalPreview::describe(eng::FieldList<GoalPreview>& f) {
  f.field("m_Parent", &GoalPreview::m_Parent)
      .field("m_template", &GoalPreview::m_template)
      .field("m_Animator", &GoalPreview::m_Animator)
      .field("m_CanvasGroup", &GoalPreview::m_CanvasGroup);
}

// Grows the pool until index i exists: asking for 2 on an empty pool creates 0, 1 and 2. A failed
// copy is stored as an empty handle, so the loop still ends and callers must skip null.
Item_Goal* GoalPreview::Entry(std::size_t i) {
  while (m_Pool.size() <= i) {
    Item_Goal* tpl = m_template.get();
    eng::Object* parent = m_Parent.get();
    if (!tpl || !parent) return nullptr;
    eng::Object* copy = eng::clone(*tpl->object(), parent);
    m_Pool.emplace_back(copy ? copy->getComponent<Item_Goal>() : nullptr);
  }
  return m_Pool[i].get();
}

void GoalPreview::ShowWinCondition() {
  // A banner still running from an earlier start is stopped first; otherwise its fade would hide
  // the new banner and its other routine would launch flights a second time.
  stopAllRoutines();
  object()->setActive(true);
  if (eng::CanvasGroup* g = m_CanvasGroup.get()) g->alpha = 1;
  const std::vector<TileMapConfig_Goal>& goals = GameController::instance().Goal;
  const std::size_t n = goals.size();
  // Covers the larger of the two counts, so old entries are hidden too. With two goals and a pool
  // of four, 2 and 3 are switched off.
  for (std::size_t i = 0; i < std::max(n, m_Pool.size()); ++i) {
    Item_Goal* e = Entry(i);
    if (!e) continue;
    e->object()->setActive(i < n);
    if (i < n) e->SetGoal(goals[i].category, goals[i].tileType, goals[i].count, true);
  }
  if (eng::Animator* a = m_Animator.get()) a->setTrigger("Show");
  m_fade = startRoutine(Fade());
  m_fly = startRoutine(FlyGoals(static_cast<int>(n)));
}

eng::Routine GoalPreview::Fade() {
  co_await eng::waitSeconds(Constant::GOAL_PREVIEW_TIME);
  for (float t = 0; t < kFadeTime;) {
    co_await eng::nextFrame();
    t += eng::clock().deltaTime();
    // At t = 0.2 of 0.5 s the opacity is 0.6. A long frame can push t past the end, and the clamp
    // then keeps the opacity at 0.
    if (eng::CanvasGroup* g = m_CanvasGroup.get()) g->alpha = std::max(0.0f, 1 - t / kFadeTime);
  }
  RaiseGuideTrigger(GameController::instance().Level);
  if (eng::CanvasGroup* g = m_CanvasGroup.get()) g->alpha = 0;
  // Hiding ends this object's routines, so it waits for the fade, which outlasts the
  // flights and the boosters (2.0 s against 1.7 s).
  object()->setActive(false);
}

eng::Routine GoalPreview::FlyGoals(int n) {
  co_await eng::waitSeconds(kFlyAfter);
  for (int i = 0; i < n && i < static_cast<int>(m_Pool.size()); ++i) {
    Item_Goal* e = m_Pool[i].get();
    if (!e) continue;
    // The flying image takes the entry's place, so the entry is hidden as its flight begins to
    // avoid showing the goal twice.
    e->object()->setActive(false);
    Dat_TileTweenParam p;
    p.tweenType = TweenType::PREVIEW2GOAL;
    p.category = e->Category;
    p.tileType = e->tileType;
    p.startPos = e->object()->position();
    p.duration = Constant::PREVIEW_TILE_FLY_DURATION;
    level_ui::UiBus().NotifyEvent(UIEventID::PlayUITween, p);
  }
  // Flights start at 1.2 s and last 0.4 s, so they land at 1.6 s, and the boosters follow at 1.7
  // s.
  co_await eng::waitSeconds(kBoostersAfterFlights);
  ApplyHelpItems();
}

void GoalPreview::ApplyHelpItems() {
  ItemManager& items = ItemManager::instance();
  GameController& gc = GameController::instance();
  // An id without a config row is skipped before anything is counted or deducted. Effects 1 and 2
  // have their own statistics counters, and each other effect is counted in the third.
  for (const std::string& id : items.UseHelpItem()) {
    const TItem* row = items.GetItemConfig(id);
    if (!row) continue;
    if (levelLinks().createSkillTile) levelLinks().createSkillTile(row->BuffId);
    if (row->BuffId == 1) gc.data.UseBoosters1 += 1;
    else if (row->BuffId == 2) gc.data.UseBoosters2 += 1;
    else gc.data.UseBoosters3 += 1;
    items.DelItem(id, 1, "Booster");
    PackageData record;
    AddPackageNumById(id, 1, record);
    AnalyticsPackage("Booster", "Package_Reduce", record);
  }
}

// A listed level raises its position in the table plus one: level 21 is at index 2 and raises 3.
// Unlisted levels raise nothing. Level 1 has its own event and returns early.
void GoalPreview::RaiseGuideTrigger(int level) {
  static constexpr int kLevels[] = {6, 11, 21, 37, 61, 81, 101};
  if (level == 1) {
    GuideEvents().NotifyEvent(ManagerEventID::GUIDE_1_2, 1);
    return;
  }
  for (int i = 0; i < 7; ++i)
    if (level == kLevels[i]) GuideEvents().NotifyEvent(i + 1);
  if (level == 6) AnalyticsGuideStep(7);
  if (level == 11) AnalyticsGuideStep(11);
}
