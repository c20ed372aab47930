// eng::Scene: the one world. Owns the root objects, runs the frame, sweeps destroyed
// objects. Scene::step(dt) runs one frame in this order:
//
//   1. clock advance            (clock().advance(dt))
//   2. PreUpdate hooks          (the interface layer dispatches pointer input here)
//   3. start()                  for components that became enabled-and-active since
//   4. update(dt)
//   5. timers, then every-frame callbacks
//   6. routines                 (time waits, nextFrame, waitUntil, waitRoutine)
//   7. tweens
//   8. lateUpdate(dt)
//   9. PostLateUpdate hooks     (layout)
//  10. end-of-frame routines
//  11. deferred destruction     (onDestroy, then memory freed)
//
// Rendering is not part of step(): the platform draws the tree afterwards. Hooks let the
// interface layer join the frame without eng_core knowing about it. Everything created in
// frame N that counts time (waits, timers, tweens) first counts frame N+1's time.
// A steady frame allocates nothing: the update lists keep their capacity and are compacted
// in place after the sweep.
// Not supported: several scenes, scene loading, multi-threaded updates.
#pragma once
#include <cstdint>
#include <vector>

#include "eng/core/function.hpp"
#include "eng/core/object.hpp"

namespace eng {

enum class ScenePhase { PreUpdate, PostLateUpdate };

class Scene {
 public:
  void step(float dt);  // one frame; dt in real seconds, usually 1/60

  std::size_t rootCount() const { return roots_.size(); }
  Object* root(std::size_t i) const { return roots_[i]; }

  // Called once per frame at `phase` with the scaled dt, in the order added. Returns an id.
  int addHook(ScenePhase phase, Function<void(float)> hook);
  void removeHook(int id);

  // Destroys every object now (onDisable, onDestroy, free), and all routines, timers and
  // tweens; resets the clock. Hooks stay. For tests and shutdown.
  void clear();
  // Destroys the roots not marked persistent (deferred, like Object::destroy).
  void clearNonPersistent();
  // Runs the end-of-frame sweep now, outside step() (tests that build trees without stepping).
  void sweep();

  std::size_t updateListSize() const { return updates_.size(); }  // components in the update list (tests, bench)

  // How long a frame loop whose last frame changed nothing on screen may sleep before the
  // next frame matters, in real seconds, at most `cap`: 0 while a tween plays, else until
  // the earliest one-shot timer or routine time wait ends. Work that polls every frame
  // (update hooks, per-frame callbacks, routines waiting on a condition) is not seen: the
  // loop runs the frames it slept through afterwards, so it runs late, never wrong.
  float secondsUntilDue(float cap) const;

  // While one is alive, components added anywhere get awake()/onEnable() only when the
  // outermost batch ends, in the order added. Templates and clones build whole trees and
  // set fields inside a batch, so awake() sees its fields and its references.
  class WakeBatch {
   public:
    WakeBatch();
    ~WakeBatch();
    WakeBatch(const WakeBatch&) = delete;
    WakeBatch& operator=(const WakeBatch&) = delete;
  };

 private:
  friend class Object;
  friend class Component;
  struct Hook {
    int id;
    ScenePhase phase;
    Function<void(float)> fn;
  };

  void runHooks(ScenePhase phase, float dt);
  void runStarts();
  void runUpdates(std::size_t count, bool late, float dt);
  void compactUpdates();
  // Called by Component when its enabled-and-active state changes.
  void componentLive(Component* c);
  void componentDead(Component* c);
  void queueDestroy(Object* o) { destroyObjects_.push_back(o); }
  void queueDestroy(Component* c) { destroyComponents_.push_back(c); }
  void wake(Component* c);
  void sweepComponents();
  void sweepObjects();
  void callDestroyHook(Component* c);
  void callDestroyHooks(Object* o);

  std::vector<Object*> roots_;
  std::vector<Component*> updates_;  // null slots are compacted after the sweep
  std::vector<Component*> starts_;
  std::vector<Component*> pendingWake_;
  std::vector<Object*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  int batchDepth_ = 0;
  bool updatesHaveHoles_ = false;
  bool inSweep_ = false;
};

Scene& scene();

}  // namespace eng
