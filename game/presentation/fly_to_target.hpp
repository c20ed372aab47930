// FlyToTarget: flies a list of objects to a target object's world position, one tween
// each, all started together; set up in a screen's layout (template fields below).
//
//   fly->SetTarget(counter); fly->FinishCB = [](eng::Object* arrived) { ... }; fly->Dofly();
//
// Template fields: "mTrans" (child paths), "mTime" (seconds, default 1), "mflyType" (an
// eng::Ease as integer), "mTarget", "ani". FinishCB runs for each arrival, AllFinishCB
// with this component's object when the last one in the list arrives.
// Not supported: curved flights (the tween builder's Bézier flights do that).
#pragma once
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/ease.hpp"
#include "eng/core/function.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"

namespace eng {
class Animator;
}

class FlyToTarget : public eng::Component {
 public:
  std::vector<eng::Weak<eng::Object>> mTrans;
  float mTime = 1;
  eng::Ease mflyType = eng::Ease::Linear;
  eng::Weak<eng::Object> mTarget;
  eng::Weak<eng::Animator> ani;
  eng::Function<void(eng::Object*)> FinishCB;
  eng::Function<void(eng::Object*)> AllFinishCB;

  void SetTarget(eng::Object* target);
  void Dofly();

  static void describe(eng::FieldList<FlyToTarget>& f);
};

// Registers the presentation components named by templates (FlyToTarget, HxAnimatorEvent).
void registerPresentationEffectComponents();
