// The player's comfort switches on the settings panel, kept in the stored preferences
// and written at once: idle hints (on unless switched off) and reduced motion (off unless
// switched on). Reduced motion shortens the interface's tweens and cuts particle counts;
// it never touches the board's rules or timings, so a level plays out the same either way.
//
//   SetReducedMotion(true);   // stored, and applied to the tween builder and bursts now
//   if (HintsOn()) ...
#pragma once

bool HintsOn();
void SetHintsOn(bool on);
bool ReducedMotion();
void SetReducedMotion(bool on);
// Applies the stored reduced-motion choice (start-up, once the preferences are open).
void LoadComfortSettings();

inline constexpr float kReducedTweenScale = 0.5f;     // interface tweens take half as long
inline constexpr float kReducedParticleScale = 0.34f; // about a third of each burst
