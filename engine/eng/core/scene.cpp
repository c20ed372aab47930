#include "eng/core/scene.hpp"

#include <algorithm>

#include "eng/core/clock.hpp"
#include "eng/core/routine.hpp"
#include "eng/core/timer.hpp"
#include "eng/core/tween.hpp"

namespace eng {

namespace detail {
void runRoutines(bool endOfFramePhase);  // routine.cpp
void clearRoutines();
}  // namespace detail

// Never destroyed: objects alive at exit stay reachable (no leak reports) and no static
// destructor order can run hooks against half-destroyed globals.
Scene& scene() {
  static Scene* instance = new Scene();
  return *instance;
}

void Scene::step(float dt) {
  clock().advance(dt);
  float sdt = clock().deltaTime();
  runHooks(ScenePhase::PreUpdate, sdt);
  runStarts();
  // Components that join the list from here on wait for the next frame.
  std::size_t count = updates_.size();
  runUpdates(count, false, sdt);
  detail::runTimers();
  detail::runRoutines(false);
  detail::runTweens();
  runUpdates(count, true, sdt);
  runHooks(ScenePhase::PostLateUpdate, sdt);
  detail::runRoutines(true);
  sweep();
}

float Scene::secondsUntilDue(float cap) const {
  if (detail::activeTweenCount() > 0) return 0;
  return std::min(detail::secondsUntilNextTimer(cap), detail::secondsUntilNextRoutine(cap));
}

// ---- hooks ----

int Scene::addHook(ScenePhase phase, Function<void(float)> hook) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

void Scene::removeHook(int id) {
  for (Hook& h : hooks_)
    if (h.id == id) h.id = 0;  // erased when no walk is running
}

void Scene::runHooks(ScenePhase phase, float dt) {
  for (std::size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].id != 0 && hooks_[i].phase == phase) hooks_[i].fn(dt);
  std::erase_if(hooks_, [](const Hook& h) { return h.id == 0; });
}

// ---- component lists ----

void Scene::componentLive(Component* c) {
  if (!c->started_) {
    if (!c->startQueued_) {
      c->startQueued_ = true;
      starts_.push_back(c);
    }
    return;
  }
  if (c->updateIndex_ < 0) {
    c->updateIndex_ = static_cast<int32_t>(updates_.size());
    updates_.push_back(c);
  }
}

void Scene::componentDead(Component* c) {
  if (c->updateIndex_ >= 0) {
    updates_[c->updateIndex_] = nullptr;
    c->updateIndex_ = -1;
    updatesHaveHoles_ = true;
  }
  if (c->startQueued_) {
    c->startQueued_ = false;
    auto it = std::find(starts_.begin(), starts_.end(), c);
    if (it != starts_.end()) *it = nullptr;
  }
}

void Scene::runStarts() {
  // Indexed: a start() may enable further components, which start in this same phase.
  for (std::size_t i = 0; i < starts_.size(); ++i) {
    Component* c = starts_[i];
    if (!c) continue;
    c->startQueued_ = false;
    if (!c->live_ || c->started_) continue;
    c->started_ = true;
    c->start();
    if (c->live_) componentLive(c);
  }
  starts_.clear();
}

void Scene::runUpdates(std::size_t count, bool late, float dt) {
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updates_[i];
    if (!c) continue;
    if (late) c->lateUpdate(dt);
    else c->update(dt);
  }
}

void Scene::compactUpdates() {
  if (!updatesHaveHoles_) return;
  std::size_t out = 0;
  for (Component* c : updates_) {
    if (!c) continue;
    c->updateIndex_ = static_cast<int32_t>(out);
    updates_[out++] = c;
  }
  updates_.resize(out);
  updatesHaveHoles_ = false;
}

void Scene::wake(Component* c) {
  if (batchDepth_ > 0) {
    pendingWake_.push_back(c);
    return;
  }
  if (c->destroyed_ || c->awoken_) return;
  c->awoken_ = true;
  c->awake();
  c->refreshEnabledState();
}

Scene::WakeBatch::WakeBatch() { ++scene().batchDepth_; }

Scene::WakeBatch::~WakeBatch() {
  Scene& s = scene();
  if (--s.batchDepth_ > 0) return;
  // Indexed: an awake() may add components, which wake in this same walk.
  for (std::size_t i = 0; i < s.pendingWake_.size(); ++i) s.wake(s.pendingWake_[i]);
  s.pendingWake_.clear();
}

// ---- destruction ----

void Scene::sweep() {
  if (inSweep_) return;
  inSweep_ = true;
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    sweepComponents();
    sweepObjects();
  }
  inSweep_ = false;
  compactUpdates();
}

void Scene::sweepComponents() {
  // Hooks first (they may destroy more), then frees; a component whose object is going
  // too is freed with it.
  for (std::size_t i = 0; i < destroyComponents_.size(); ++i) {
    Component* c = destroyComponents_[i];
    if (!c->object_->destroyed_) callDestroyHook(c);
  }
  for (Component* c : destroyComponents_) {
    if (c->object_->destroyed_) continue;
    std::vector<Component*>& list = c->object_->components_;
    list.erase(std::find(list.begin(), list.end(), c));
    delete c;
  }
  destroyComponents_.clear();
}

void Scene::sweepObjects() {
  for (std::size_t i = 0; i < destroyObjects_.size(); ++i) callDestroyHooks(destroyObjects_[i]);
  for (std::size_t i = 0; i < destroyObjects_.size(); ++i) {
    Object* o = destroyObjects_[i];
    if (o->parent_ && o->parent_->destroyed_) continue;  // freed with its parent
    std::vector<Object*>& list = o->siblings();
    list.erase(std::find(list.begin(), list.end(), o));
    delete o;
  }
  destroyObjects_.clear();
}

void Scene::callDestroyHook(Component* c) {
  if (c->destroyHookRan_ || !c->awoken_) return;
  c->destroyHookRan_ = true;
  c->onDestroy();
}

void Scene::callDestroyHooks(Object* o) {
  for (std::size_t i = 0; i < o->components_.size(); ++i) callDestroyHook(o->components_[i]);
  for (std::size_t i = 0; i < o->children_.size(); ++i) callDestroyHooks(o->children_[i]);
}

void Scene::clear() {
  // Hooks of the dying may create new roots; a few rounds catch those too.
  for (int round = 0; round < 4 && !roots_.empty(); ++round) {
    for (std::size_t i = 0; i < roots_.size(); ++i) Object::destroy(roots_[i]);
    sweep();
  }
  detail::clearRoutines();
  detail::clearTimers();
  detail::clearTweens();
  starts_.clear();
  clock().reset();
}

void Scene::clearNonPersistent() {
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (!roots_[i]->persistent()) Object::destroy(roots_[i]);
}

}  // namespace eng
