/*
 * Launch picks a random curve, takes an effect from the pool or makes one, dresses it and starts
 * Flight as a routine of the calling component. Flight moves the effect frame by frame, then hides
 * it, returns it to m_idle and shows the impact. Effects are held weakly throughout, so each step
 * checks that the object still exists.
 */
#include "game/board/rocket_flights.hpp"

#include "eng/core/clock.hpp"
#include "eng/core/component.hpp"
#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/line_renderer.hpp"
#include "game/board/link_rules.hpp"
#include "game/board/tile_pictures.hpp"
#include "game/config/constant.hpp"
#include "game/core/pack_template.hpp"
#include "game/presentation/effect_manager.hpp"

namespace {
constexpr float kControlSpread = 100.f;  // the control point may leave the endpoints' rows by this much
constexpr float kCompleteAt = 0.95f;

// Blends the two legs p0-p1 and p1-p2 by t, then blends the results. At t = 0.5 the point is a
// quarter p0, half p1 and a quarter p2, so the curve bends towards p1 without reaching it.
eng::Vec2 Bezier(eng::Vec2 p0, eng::Vec2 p1, eng::Vec2 p2, float t) {
  const float u = 1 - t;
  return (p0 * u + p1 * t) * u + (p1 * u + p2 * t) * t;
}

void ClearTrails(eng::Object& effect) {
  static std::vector<eng::TrailRenderer*> trails;  // reused: a launch allocates nothing once warm
  trails.clear();
  effect.getComponentsInChildren<eng::TrailRenderer>(trails, true);
  for (eng::TrailRenderer* trail : trails) trail->clear();
}
}  // namespace

void RocketFlights::Launch(eng::Component& owner, eng::Object* board, eng::Vec2 from, eng::Vec2 to, float seconds,
                           int color) {
  const bool rightward = from.x <= to.x;
  const eng::Vec2 left = rightward ? from : to;
  const eng::Vec2 right = rightward ? to : from;
  eng::Vec2 control;
  control.x = eng::random().range(left.x, right.x);
  control.y = eng::random().range(left.y - kControlSpread, right.y + kControlSpread);
  // The control point's x lies between the endpoints, so the flight never turns back sideways and
  // one sign holds for all of it.
  const float rotate = rightward ? -1.f : 1.f;
  Effect rocket = Take(board);
  if (eng::Object* o = rocket.effectObject.get()) {
    ClearTrails(*o);
    o->setLocalPosition(from);
  }
  if (eng::Image* icon = rocket.icon.get()) {
    const TilePicture picture = GetRocketSingleSprite(color);
    icon->setSprite(picture.pack, picture.name);
  }
  owner.startRoutine(Flight(rocket, from, control, to, seconds, rotate));
}

eng::Routine RocketFlights::Flight(Effect effect, eng::Vec2 from, eng::Vec2 control, eng::Vec2 to, float seconds,
                                   float rotate) {
  // Counts the flight for as long as the routine's frame lives, so each way out, early returns
  // included, takes it off again.
  struct Counted {
    int& n;
    explicit Counted(int& count) : n(count) { ++n; }
    ~Counted() { --n; }
  } flying(m_flying);
  float timer = 0;
  bool complete = false;
  while (!complete) {
    co_await eng::nextFrame();
    eng::Object* o = effect.effectObject.get();
    if (!o) co_return;
    const eng::Vec2 p = o->localPosition();
    timer += eng::clock().deltaTime();
    // A frame that overshoots the flight time moves nothing, which keeps t from passing 1 and
    // throwing the rocket beyond its target. A 0.6 s flight normally ends from about 0.57 s on.
    if (timer <= seconds) {
      const eng::Vec2 at = Bezier(from, control, to, timer / seconds);
      o->setLocalPosition(at);
      // The heading comes from the movement since the last frame, so the old position is read
      // before the new one is set.
      o->setLocalRotation(AngleFromUp(at - p) * rotate);
      complete = timer / seconds >= kCompleteAt;
    }
    if (timer > seconds) complete = true;
  }
  eng::Object* o = effect.effectObject.get();
  if (!o) co_return;
  o->setActive(false);
  m_idle.push_back(effect);
  EffectManager::instance().ShowEffectLocalPos("E_Rocket_E2_p", Constant::DEFAULT_EFFECT_TIME, to, o->parent());
}

RocketFlights::Effect RocketFlights::Take(eng::Object* parent) {
  if (!m_idle.empty()) {
    Effect rocket = m_idle.front();
    m_idle.erase(m_idle.begin());
    // An idle effect whose object has been destroyed is dropped, and a new one is made below
    // instead.
    if (eng::Object* o = rocket.effectObject.get()) {
      o->setActive(true);
      return rocket;
    }
  }
  eng::Object* o = LoadPackTemplate(Constant::BUNDLE_EFFECT, "E_Rocket_E1_p", parent);
  if (!o) o = eng::Object::create("E_Rocket_E1_p", parent);  // a flight still runs without its picture
  Effect rocket{o->weak(), {}};
  if (eng::Object* icon = o->findDeep("icon")) rocket.icon = icon->getComponent<eng::Image>();
  return rocket;
}
