// eng::Component: behaviour attached to a scene object, with Unity's hooks and order.
//
//   awake()       once, when the component is added (immediately, even on an inactive
//                 object; for a template or clone, after the whole tree and its fields exist)
//   onEnable()    each time it becomes enabled and its object active in the hierarchy
//   start()       once, before its first update; only while enabled and active. A
//                 component added during a frame gets start() in the next frame's start
//                 phase, then its first update() in that same frame; never skipped, never twice
//   update(dt)    every frame while enabled and active (dt: scaled seconds, usually 1/60)
//   lateUpdate(dt) after updates, timers, routines and tweens of the frame
//   onDisable()   when it stops being enabled-and-active, and on destroy()
//   onDestroy()   once, in the end-of-frame sweep after destroy() (of it or its object)
//
// Update order is the order in which components became enabled-and-active; it is stable
// from frame to frame. A component re-enabled during a frame resumes next frame.
// Components are owned by their object: never delete one, call destroy().
#pragma once
#include "eng/core/handle.hpp"
#include "eng/core/routine.hpp"

namespace eng {

class Object;
class Scene;

class Component : public Tracked {
 public:
  virtual ~Component();

  Object* object() const { return object_; }
  Weak<Component> weak() { return Weak<Component>(this); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;  // enabled, object active in hierarchy, not destroyed
  bool isDestroyed() const { return destroyed_; }
  // Deferred: disables now (onDisable), handles read null now, onDestroy and free at the
  // end of the frame. Stops the component's routines at once. Safe during any hook.
  void destroy();

  // Routines owned by this component (see routine.hpp for the rules).
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle) { handle.stop(); }
  void stopAllRoutines();

 protected:
  Component() = default;
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update(float /*dt*/) {}
  virtual void lateUpdate(float /*dt*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class Object;
  friend class Scene;
  void refreshEnabledState();  // fires onEnable/onDisable when isActiveAndEnabled changed

  Object* object_ = nullptr;
  int32_t updateIndex_ = -1;  // slot in the scene's update list, -1 when not in it
  bool enabled_ = true;
  bool live_ = false;          // onEnable was the last of onEnable/onDisable to fire
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool destroyHookRan_ = false;
};

}  // namespace eng
