/*
 * Stores two switches as 0 or 1 and turns the reduced-motion one into global tween and particle
 * scales.
 */
#include "game/presentation/comfort_settings.hpp"

#include "eng/ui/line_renderer.hpp"
#include "game/data/pref_keys.hpp"
#include "game/presentation/tween_util.hpp"

namespace {

void Apply(bool reduced) {
  // Both scales are set in either case, so switching reduced motion off puts them back to 1.
  TweenUtil::SetTimeScale(reduced ? kReducedTweenScale : 1.f);
  eng::ParticleBurst::setCountScale(reduced ? kReducedParticleScale : 1.f);
}

}  // namespace

bool HintsOn() { return eng::prefs().getInt(PrefKeys::HINTS, 1) != 0; }

void SetHintsOn(bool on) {
  eng::prefs().setInt(PrefKeys::HINTS, on ? 1 : 0);
  PersistPrefs();
}

bool ReducedMotion() { return eng::prefs().getInt(PrefKeys::REDUCED_MOTION, 0) != 0; }

void SetReducedMotion(bool on) {
  eng::prefs().setInt(PrefKeys::REDUCED_MOTION, on ? 1 : 0);
  PersistPrefs();
  Apply(on);
}

void LoadComfortSettings() { Apply(ReducedMotion()); }
