// GuideSingleUIBase: the step machine on the root of a stage template. Steps run strictly
// one after another: DoStep(n) runs step n only when step n - 1 was the last one run, so
// a step event with another index is ignored. Running past the last step ends the stage
// (StepOver): the guide manager counts it and prepares the next stage, and this template
// is destroyed.
//
//   {"type": "GuideDesc", "mTrigEventId": 3}     // stage 3: waits for trigger 3 on GuideEvents()
//
// A subclass fills mStepAcions and subscribes its step events in OnInit.
#pragma once
#include <functional>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/animator.hpp"

class GuideSingleUIBase : public eng::Component {
 public:
  int mTrigEventId = -1;  // the stage number; -1 none (also once the stage is over)
  int mInitParam = 0;
  int mStep = -1;         // the step last run
  std::vector<std::function<void()>> mStepAcions;
  eng::Weak<eng::Animator> animator;

  void Init();
  void SetTrigger();
  void DoStart();
  void DoStep(int stepId);
  void StepOver();
  bool Over() const { return m_over; }

  static void describe(eng::FieldList<GuideSingleUIBase>& f) {
    f.field("mTrigEventId", &GuideSingleUIBase::mTrigEventId).field("mInitParam", &GuideSingleUIBase::mInitParam);
  }

 protected:
  virtual void OnInit();
  virtual void RemoveEnets() {}
  // The step events this stage listens to are removed here (the trigger by the base).
  virtual void RemoveStepEvents() {}
  int m_trigger = -1;  // the trigger subscribed to, kept after mTrigEventId is cleared

 private:
  bool m_over = false;
};
