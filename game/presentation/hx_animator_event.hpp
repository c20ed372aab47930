// HxAnimatorEvent: forwards the animation events of an object's clips to callbacks the
// game registers (a window waiting for "end" of its opening clip, an effect's "hit").
//
//   obj->getComponent<HxAnimatorEvent>()->RegEvent([](eng::Object* o, const std::string& p) { ... });
//
// Callbacks run in registration order with (this object, the event's text parameter).
// Not supported: removing a single callback.
#pragma once
#include <string>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/function.hpp"
#include "eng/ui/animator.hpp"

class HxAnimatorEvent : public eng::Component, public eng::AnimationEventReceiver {
 public:
  using Callback = eng::Function<void(eng::Object*, const std::string&)>;
  void RegEvent(Callback callback);
  void NotifyEvent(const std::string& param);
  void onAnimationEvent(const std::string& name) override { NotifyEvent(name); }
  std::size_t EventCount() const { return mEvents.size(); }

 private:
  std::vector<Callback> mEvents;
};
