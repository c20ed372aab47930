// Rockets: a destroyed rocket barrier launches two rockets. Targets come in three classes
// (barriers; tiles a goal wants or under a bubble; other free tiles) and each rocket flies
// a quadratic Bezier curve with a random control point for 0.6 s. Rocket effects are
// pooled in rocketList; trails are cleared before reuse.
#include <vector>

#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/core/routine.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/line_renderer.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/core/pack_template.hpp"
#include "game/board/board_links.hpp"
#include "game/board/link_rules.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/board/tile_pictures.hpp"
#include "game/presentation/effect_manager.hpp"

namespace {
constexpr float kControlSpread = 100.f;  // the control point may leave the endpoints' rows by this much
constexpr float kCompleteAt = 0.95f;

eng::Vec2 Bezier(eng::Vec2 p0, eng::Vec2 p1, eng::Vec2 p2, float t) {
  const float u = 1 - t;
  return (p0 * u + p1 * t) * u + (p1 * u + p2 * t) * t;
}

// k distinct members of `pool`, drawn one after another, appended to `out`.
void DrawInto(std::vector<BaseTile*>& pool, std::size_t k, TileManager::RocketTargets& out) {
  while (k-- > 0 && !pool.empty()) {
    const int i = eng::random().range(0, static_cast<int>(pool.size()));
    out.push_back(pool[static_cast<std::size_t>(i)]);
    pool.erase(pool.begin() + i);
  }
}
}  // namespace

void TileManager::FireRocket(BarrierTile& rocket, const TileRefSet& exclude, TileRefSet& checkList) {
  isContainRocket = true;
  const RocketTargets targets = RocketTileRelease(exclude);
  rocket.ShowObject(false);  // it stays in the grid until the release removes it
  const eng::Object* self = rocket.Object();
  const eng::Vec2 from = self ? self->localPosition() : eng::Vec2{};
  for (BaseTile* t : targets) {
    const eng::Vec2 to = t->Object() ? t->Object()->localPosition() : eng::Vec2{};
    RocketTween(rocket, from, {}, to, kRocketFlightSeconds, rocket.ColorType());
    if (t->TryDelete(1)) checkList.insert(t);
  }
  LowerAudio(TileAudioType::Rocket);
  PlayAudio();
}

TileManager::RocketTargets TileManager::RocketTileRelease(const TileRefSet& removeTiles) {
  static std::vector<BaseTile*> b, f, o;  // reused: firing a rocket allocates nothing once warm
  b.clear();
  f.clear();
  o.clear();
  const SpecialTileManager& overlays = SpecialTileManager::instance();
  const BoardLinks& links = boardLinks();
  for (int x = 0; x < Constant::MAX_COLUMN; ++x)
    for (int y = 0; y < Constant::MAX_ROW; ++y) {
      BaseTile* t = m_tileMap[x][y];
      if (!t || t == WallPlaceholder() || t == EmptyPlaceholder() || removeTiles.contains(t)) continue;
      if (t->GetTileType() == TileType::Barrier) {
        const int kind = t->TileSubType();
        if (kind != static_cast<int>(BarrierType::Duck) && kind != static_cast<int>(BarrierType::Rocket)) b.push_back(t);
      } else if (t->GetTileType() == TileType::MoveAble) {
        const int overlay = overlays.QuerySingleTile({x, y});
        if (links.GoalWants(t) || overlay == static_cast<int>(SpecialTileType::BUBBLE)) f.push_back(t);
        else if (overlay == static_cast<int>(SpecialTileType::NONE)) o.push_back(t);
      }
    }
  constexpr std::size_t kWant = Constant::ROCKET_EFFECT_COUNT;
  RocketTargets targets;
  if (b.size() >= kWant) {
    DrawInto(b, kWant, targets);
  } else if (b.size() + f.size() >= kWant) {
    for (BaseTile* t : b) targets.push_back(t);
    DrawInto(f, kWant - targets.size(), targets);
  } else if (f.size() + o.size() >= kWant) {
    for (BaseTile* t : b) targets.push_back(t);
    for (BaseTile* t : f) targets.push_back(t);
    DrawInto(o, kWant - targets.size(), targets);
  }
  return targets;
}

void TileManager::RocketTween(BaseTile& tile, eng::Vec2 selfPos, eng::Vec2 randomPos, eng::Vec2 targetPos, float time,
                              int color) {
  const bool rightward = selfPos.x <= targetPos.x;
  const eng::Vec2 left = rightward ? selfPos : targetPos;
  const eng::Vec2 right = rightward ? targetPos : selfPos;
  randomPos.x = eng::random().range(left.x, right.x);
  randomPos.y = eng::random().range(left.y - kControlSpread, right.y + kControlSpread);
  const float rotate = rightward ? -1.f : 1.f;
  eng::Object* board = tile.Object() ? tile.Object()->parent() : m_parent.get();
  RocketEffect rocket = GetRocketEffect(board);
  if (eng::Object* o = rocket.effectObject.get()) {
    static std::vector<eng::TrailRenderer*> trails;
    trails.clear();
    o->getComponentsInChildren<eng::TrailRenderer>(trails, true);
    for (eng::TrailRenderer* trail : trails) trail->clear();
    o->setLocalPosition(selfPos);
  }
  if (eng::Image* icon = rocket.icon.get()) {
    const TilePicture picture = GetRocketSingleSprite(color);
    icon->setSprite(picture.pack, picture.name);
  }
  startRoutine(RocketFlight(rocket.effectObject, rocket.icon, selfPos, randomPos, targetPos, time, rotate));
}

eng::Routine TileManager::RocketFlight(eng::Weak<eng::Object> effect, eng::Weak<eng::Image> icon, eng::Vec2 selfPos,
                                       eng::Vec2 control, eng::Vec2 targetPos, float time, float rotate) {
  struct Flying {
    int& n;
    explicit Flying(int& count) : n(count) { ++n; }
    ~Flying() { --n; }
  } flying(m_rocketsFlying);
  float timer = 0;
  bool complete = false;
  while (!complete) {
    co_await eng::nextFrame();
    eng::Object* o = effect.get();
    if (!o) co_return;
    const eng::Vec2 p = o->localPosition();
    timer += eng::clock().deltaTime();
    if (timer <= time) {
      const eng::Vec2 at = Bezier(selfPos, control, targetPos, timer / time);
      o->setLocalPosition(at);
      o->setLocalRotation(AngleFromUp(at - p) * rotate);
      complete = timer / time >= kCompleteAt;
    }
    if (timer > time) complete = true;
  }
  eng::Object* o = effect.get();
  if (!o) co_return;
  o->setActive(false);
  rocketList.push_back({effect, icon});
  EffectManager::instance().ShowEffectLocalPos("E_Rocket_E2_p", Constant::DEFAULT_EFFECT_TIME, targetPos, o->parent());
}

TileManager::RocketEffect TileManager::GetRocketEffect(eng::Object* parent) {
  if (!rocketList.empty()) {
    RocketEffect rocket = rocketList.front();
    rocketList.erase(rocketList.begin());
    if (eng::Object* o = rocket.effectObject.get()) {
      o->setActive(true);
      return rocket;
    }
  }
  eng::Object* o = LoadPackTemplate(Constant::BUNDLE_EFFECT, "E_Rocket_E1_p", parent);
  if (!o) o = eng::Object::create("E_Rocket_E1_p", parent);  // a flight still runs without its picture
  RocketEffect rocket{o->weak(), {}};
  if (eng::Object* icon = o->findDeep("icon")) rocket.icon = icon->getComponent<eng::Image>();
  return rocket;
}
