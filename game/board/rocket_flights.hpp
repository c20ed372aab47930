// RocketFlights: the rockets in the air and the pool of their effects (rocketList).
//
// A flight moves a copy of "E_Rocket_E1_p" (pack "effect") along a quadratic Bezier curve
// from the rocket barrier to its target, with a random control point between the two
// (in x) and up to 100 units beyond their rows (in y), turned along its way; its icon
// shows the rocket picture of the barrier's colour. It ends at 95 % of its time or after
// it, shows "E_Rocket_E2_p" at the target and goes back to the pool. Pooled effects are
// reused oldest first, their trails cleared. A flight whose effect was destroyed ends at
// once and is not pooled.
//
// Flights run as routines of the component that launches them, so they end with it.
// The targets and the damage are the board's (TileManager::FireRocket).
#pragma once
#include <cstddef>
#include <vector>

#include "eng/core/math.hpp"
#include "eng/core/routine.hpp"
#include "eng/core/handle.hpp"

namespace eng {
class Component;
class Image;
class Object;
}  // namespace eng

class RocketFlights {
 public:
  static constexpr float kFlightSeconds = 0.6f;

  // One flight from `from` to `to`, local positions under `board`, for `seconds`, its
  // icon the rocket of `color`. Draws the control point's x, then its y.
  void Launch(eng::Component& owner, eng::Object* board, eng::Vec2 from, eng::Vec2 to, float seconds, int color);
  bool Flying() const { return m_flying > 0; }
  std::size_t IdleEffects() const { return m_idle.size(); }  // effects back in the pool
  void ForgetFlights() { m_flying = 0; }  // a new board set-up

 private:
  struct Effect {
    eng::Weak<eng::Object> effectObject;  // a copy of "E_Rocket_E1_p"
    eng::Weak<eng::Image> icon;           // its image "icon" (under "Body")
  };
  Effect Take(eng::Object* parent);  // from the pool, or a new one
  eng::Routine Flight(Effect effect, eng::Vec2 from, eng::Vec2 control, eng::Vec2 to, float seconds, float rotate);

  std::vector<Effect> m_idle;  // taken from the front
  int m_flying = 0;
};
