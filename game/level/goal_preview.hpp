// GoalPreview: the banner that shows a level's goals when it starts. Timeline from
// ShowWinCondition (scaled clock): banner at full opacity, trigger "Show"; at 1.2 s each
// entry hides and flies to its counter (PREVIEW2GOAL, 0.4 s); at 1.7 s the pre-level
// boosters chosen on the start panel are applied (one special tile each); the banner fades
// from 1.5 s to 2.0 s, then raises the level's tutorial trigger and hides.
// Entries are pooled (m_Pool grows on demand from m_template, never shrinks).
// Template fields: m_Parent, m_template (an Item_Goal, inactive), m_Animator, m_CanvasGroup.
#pragma once
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/routine.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/canvas.hpp"

class Item_Goal;

class GoalPreview : public eng::Component {
 public:
  static constexpr float kFlyAfter = 1.2f, kBoostersAfterFlights = 0.5f, kFadeTime = 0.5f;
  eng::Weak<eng::Object> m_Parent;
  eng::Weak<Item_Goal> m_template;
  eng::Weak<eng::Animator> m_Animator;
  eng::Weak<eng::CanvasGroup> m_CanvasGroup;
  std::vector<eng::Weak<Item_Goal>> m_Pool;

  static void describe(eng::FieldList<GoalPreview>& f);
  void ShowWinCondition();
  bool Running() const { return m_fly.running() || m_fade.running(); }  // until the boosters land
  // The start panel's selection, each booster turned into a special tile (counted, taken
  // from the saved items, reported as "Package_Reduce" with source "Booster").
  static void ApplyHelpItems();
  static void RaiseGuideTrigger(int level);

 private:
  eng::Routine FlyGoals(int n);
  eng::Routine Fade();
  Item_Goal* Entry(std::size_t i);
  eng::RoutineHandle m_fly, m_fade;
};
