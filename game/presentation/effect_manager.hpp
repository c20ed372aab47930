// EffectManager: shows named effect templates of pack "effect" for a number of seconds,
// optionally flying them, and takes them back afterwards into per-name pools.
//
//   EffectManager::instance().ShowEffect("game_light_common_2", 1.0f, tile->position(), parent);
//
// Timing: each frame (update) subtracts the frame time from every shown effect; one whose
// time falls below 0 is parked: deactivated, moved under an inactive parking node, its
// trails cleared so a reused effect draws no streak from its old place. An effect shown for
// 0.25 s is hidden in the first frame after 0.25 s of frame time.
// Pools grow to the most effects of one name shown at once; objects are never destroyed,
// so after the first moves showing an effect allocates nothing.
// Not supported: effects from other packs, stopping a single effect early.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/core/ease.hpp"
#include "eng/core/function.hpp"
#include "eng/core/math.hpp"
#include "game/core/single_manager.hpp"

namespace eng {
class TrailRenderer;
}

class EffectManager : public SingleManager<EffectManager> {
 public:
  struct Dat_Effect {
    std::string asset;            // the effect's name
    eng::Weak<eng::Object> obj;   // its display object
    float timer = 0;              // seconds left to show
  };

  void Init() override;  // the parking node
  // Shows `asset` for `time` seconds at world position `pos` under `parent` (the manager's
  // own object when null). Returns the effect's object (null when the template is missing).
  eng::Object* ShowEffect(const std::string& asset, float time, eng::Vec2 pos, eng::Object* parent);
  // The same with `pos` local to `parent`.
  eng::Object* ShowEffectLocalPos(const std::string& asset, float time, eng::Vec2 pos, eng::Object* parent);
  // Shows it at `startWorldPos` and flies it to `endWorldPos` over `time` with `ease`;
  // `callBack` (may be empty) runs when the flight ends, even after Clear(), and `time`
  // seconds on when the template is missing (nothing shows then).
  eng::Object* ShowEffect(const std::string& asset, float time, eng::Vec2 startWorldPos, eng::Vec2 endWorldPos,
                          eng::Object* parent, eng::Ease ease, eng::Function<void()> callBack);
  void Clear();  // parks every shown effect at once
  // Shown effects of that name with time left, and their number.
  std::vector<const Dat_Effect*> GetEffectList(const std::string& assetName) const;
  int QueryEffectCount(const std::string& assetName) const;
  float GetTheBiggestEffectTime() const;  // 0 when none is shown
  std::size_t IdleCount(const std::string& assetName) const;
  std::size_t ObjectsMade() const { return m_made; }

 protected:
  void update(float dt) override;

 private:
  Dat_Effect* GetCached(const std::string& asset, eng::Object* parent);
  eng::Object* Show(const std::string& asset, float time, eng::Object* parent);
  void Park(Dat_Effect& effect);

  std::unordered_map<std::string, std::vector<std::unique_ptr<Dat_Effect>>> m_CachedEffects;
  std::vector<std::unique_ptr<Dat_Effect>> m_Effects;
  eng::Weak<eng::Object> m_Obj;  // inactive parking node
  std::unordered_map<std::string, eng::Weak<eng::Object>> m_templates;  // loaded once per name, parked
  std::vector<eng::TrailRenderer*> m_trailScratch;
  std::size_t m_made = 0;
};
