/*
 * Folds the enabled, active, awoken and destroyed flags into one live state, and calls the scene
 * and the hooks only when that state flips.
 */
#include "eng/core/component.hpp"

#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"

namespace eng {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  refreshEnabledState();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::refreshEnabledState() {
  bool live = awoken_ && isActiveAndEnabled();
  if (live == live_) return;
  live_ = live;
  // Registered before the hook runs, so a hook that flips the state again unregisters it.
  if (live) {
    scene().componentLive(this);
    onEnable();
  } else {
    scene().componentDead(this);
    onDisable();
  }
}

void Component::destroy() {
  if (destroyed_) return;
  // Set before refreshEnabledState(), which then sees the component as not live and fires
  // onDisable() if it was; a repeated call returns above. The handle is revoked earlier too, so it
  // already reads null inside that hook.
  destroyed_ = true;
  revokeHandle();
  refreshEnabledState();
  detail::stopRoutines(this);
  scene().queueDestroy(this);
}

RoutineHandle Component::startRoutine(Routine routine) { return detail::startRoutine(this, std::move(routine)); }

void Component::stopAllRoutines() { detail::stopRoutines(this); }

}  // namespace eng
