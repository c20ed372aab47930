/*
 * Starts one tween for each live object in the list and reports arrivals through callbacks. The
 * target's position and the list are read when Dofly is called, so a target that moves later isn't
 * followed; the callbacks are read on arrival.
 */
#include "game/presentation/fly_to_target.hpp"

#include "eng/core/object.hpp"
#include "eng/core/tween.hpp"
#include "eng/ui/animator.hpp"
#include "game/presentation/hx_animator_event.hpp"

void FlyToTarget::SetTarget(eng::Object* target) { mTarget = target ? target->weak() : eng::Weak<eng::Object>(); }

void FlyToTarget::Dofly() {
  eng::Object* target = mTarget.get();
  if (!target) return;
  const eng::Vec2 end = target->position();
  // Wraps to the largest size_t for an empty list, but the loop then never runs and the value goes
  // unused.
  const std::size_t last = mTrans.size() - 1;
  for (std::size_t i = 0; i < mTrans.size(); ++i) {
    eng::Object* node = mTrans[i].get();
    if (!node) continue;
    eng::Weak<eng::Object> nodeRef = node->weak();
    eng::Weak<eng::Component> self = weak();
    eng::moveTo(node, end, mTime).ease(mflyType).onComplete([this, self, nodeRef, i, last] {
      // The component may be destroyed during the flight, so its members are touched only after
      // this check.
      if (!self) return;
      if (FinishCB) FinishCB(nodeRef.get());
      if (i == last && AllFinishCB) AllFinishCB(object());
    });
  }
}

void FlyToTarget::describe(eng::FieldList<FlyToTarget>& f) {
  f.field("mTrans", &FlyToTarget::mTrans)
      .field("mTime", &FlyToTarget::mTime)
      .field("mflyType", &FlyToTarget::mflyType)
      .field("mTarget", &FlyToTarget::mTarget)
      .field("ani", &FlyToTarget::ani);
}

void registerPresentationEffectComponents() {
  eng::registerComponent<FlyToTarget>("FlyToTarget");
  eng::registerComponent<HxAnimatorEvent>("HxAnimatorEvent");
}
