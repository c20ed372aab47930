/*
 * Drives one tutorial stage through its list of step actions: Init fills the list and subscribes
 * the trigger, the trigger runs step 0, and later DoStep calls advance it until StepOver hands
 * control back to the guide manager.
 */
#include "game/guide/guide_step_base.hpp"

#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "game/core/event_buses.hpp"
#include "game/guide/guide_manager.hpp"

namespace {
constexpr int kTriggerTag = 1;
}

void GuideSingleUIBase::Init() {
  eng::Animator* anim = object()->getComponent<eng::Animator>();
  if (!anim) anim = object()->addComponent<eng::Animator>();
  animator = eng::Weak<eng::Animator>(anim);
  mStep = -1;
  mStepAcions.clear();
  OnInit();
  SetTrigger();
}

void GuideSingleUIBase::OnInit() { eng::log::error("请重写该方法,并设置触发id!注册步骤方法mStepAcions!"); }

void GuideSingleUIBase::SetTrigger() {
  if (mTrigEventId == -1) return;
  m_trigger = mTrigEventId;
  GuideEvents().AddEvent(m_trigger, EventListener::Closure<>(this, kTriggerTag, [this] { DoStart(); }));
}

void GuideSingleUIBase::DoStart() {
  mStep = -1;
  DoStep(0);
}

void GuideSingleUIBase::DoStep(int stepId) {
  // After step 0 only DoStep(1) gets through; a repeated 0 or an early 2 is dropped.
  if (m_over || stepId != mStep + 1) return;
  if (stepId >= static_cast<int>(mStepAcions.size())) {
    StepOver();
    return;
  }
  // Set before the action runs, so an action may itself call DoStep for the following step.
  mStep = stepId;
  mStepAcions[static_cast<std::size_t>(stepId)]();
}

void GuideSingleUIBase::StepOver() {
  if (m_over) return;
  // Set first, so calls arriving during the teardown below return at once.
  m_over = true;
  if (m_trigger != -1) GuideEvents().RemoveEvent(m_trigger, EventListener::Closure<>(this, kTriggerTag, [] {}));
  RemoveStepEvents();
  mTrigEventId = -1;
  RemoveEnets();
  GuideManager::instance().GuideStepOver();
  eng::Object::destroy(object());
}
