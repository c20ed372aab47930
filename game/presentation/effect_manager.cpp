/*
 * Keeps a pool of display objects per effect name and lends each one out for a limited time. A
 * request takes an idle record, or clones the name's template when none is idle, gives it a timer
 * and places and activates its object. update counts the timers down and hands finished records
 * back to the pool they came from. Each record is owned by exactly one list, the shown or the idle
 * one, and moves between them without being copied. Init has to run first, because templates and
 * idle objects hang under the parking node it creates.
 */
#include "game/presentation/effect_manager.hpp"

#include <algorithm>

#include "eng/core/object.hpp"
#include "eng/core/template.hpp"
#include "eng/core/timer.hpp"
#include "eng/core/tween.hpp"
#include "eng/ui/line_renderer.hpp"
#include "game/core/pack_template.hpp"
#include "game/config/constant.hpp"

void EffectManager::Init() {
  m_CachedEffects.clear();
  m_Effects.clear();
  m_Effects.reserve(64);
  m_trailScratch.reserve(8);
  eng::Object* park = eng::Object::create("EffectCache", object());
  park->setActive(false);
  m_Obj = park->weak();
}

// Returns a record already listed as shown, with its timer still to be set by Show. The pointer
// stays good when the list grows, since the list holds owning pointers and not the records
// themselves.
EffectManager::Dat_Effect* EffectManager::GetCached(const std::string& asset, eng::Object* parent) {
  auto idle = m_CachedEffects.find(asset);
  if (idle != m_CachedEffects.end() && !idle->second.empty()) {
    std::unique_ptr<Dat_Effect> record = std::move(idle->second.front());
    idle->second.erase(idle->second.begin());
    if (eng::Object* o = record->obj.get()) o->setParent(parent, false);
    m_Effects.push_back(std::move(record));
    return m_Effects.back().get();
  }
  // Looking the name up creates an empty entry, which a failed load leaves empty, so the next
  // request for that name tries to load again.
  eng::Weak<eng::Object>& tpl = m_templates[asset];
  if (!tpl) {
    eng::Object* loaded = LoadPackTemplate(Constant::BUNDLE_EFFECT, asset, m_Obj.get());
    if (!loaded) return nullptr;
    tpl = loaded->weak();
  }
  eng::Object* copy = eng::clone(*tpl.get(), parent);
  ++m_made;
  auto record = std::make_unique<Dat_Effect>();
  record->asset = asset;
  record->obj = copy->weak();
  m_Effects.push_back(std::move(record));
  return m_Effects.back().get();
}

eng::Object* EffectManager::Show(const std::string& asset, float time, eng::Object* parent) {
  Dat_Effect* effect = GetCached(asset, parent ? parent : object());
  if (!effect) return nullptr;
  effect->timer = time;
  return effect->obj.get();
}

eng::Object* EffectManager::ShowEffect(const std::string& asset, float time, eng::Vec2 pos, eng::Object* parent) {
  eng::Object* o = Show(asset, time, parent);
  if (!o) return nullptr;
  // Placed only after Show has put it under its parent, and before activation, so it does not
  // appear at its previous place.
  o->setPosition(pos);
  o->setActive(true);
  return o;
}

eng::Object* EffectManager::ShowEffectLocalPos(const std::string& asset, float time, eng::Vec2 pos,
                                               eng::Object* parent) {
  eng::Object* o = Show(asset, time, parent);
  if (!o) return nullptr;
  o->setLocalPosition(pos);
  o->setActive(true);
  return o;
}

eng::Object* EffectManager::ShowEffect(const std::string& asset, float time, eng::Vec2 startWorldPos,
                                       eng::Vec2 endWorldPos, eng::Object* parent, eng::Ease ease,
                                       eng::Function<void()> callBack) {
  eng::Object* o = Show(asset, time, parent);
  if (!o) {
    // What waits for the landing is the game's, not the picture's: it lands on time unseen.
    if (callBack) eng::after(time, std::move(callBack), object());
    return nullptr;
  }
  // The record's timer and the flight both get the same time, so the picture is taken back about
  // when it lands.
  o->setPosition(startWorldPos);
  eng::TweenHandle flight = eng::moveTo(o, endWorldPos, time);
  flight.ease(ease);
  if (callBack) flight.onComplete(std::move(callBack));
  o->setActive(true);
  return o;
}

void EffectManager::Park(Dat_Effect& effect) {
  eng::Object* o = effect.obj.get();
  if (!o) return;
  o->setActive(false);
  o->setParent(m_Obj.get(), false);
  o->getComponentsInChildren<eng::TrailRenderer>(m_trailScratch, true);
  for (eng::TrailRenderer* trail : m_trailScratch) trail->clear();
}

// Goes from the back so that erasing an entry shifts only those already visited. With 0.25 s and
// frames of 0.1 s the timer reads 0.15, 0.05, then -0.05, and the third frame parks it; a timer at
// exactly 0 stays for another frame.
void EffectManager::update(float dt) {
  for (std::size_t i = m_Effects.size(); i-- > 0;) {
    Dat_Effect& effect = *m_Effects[i];
    effect.timer -= dt;
    if (effect.timer >= 0) continue;
    Park(effect);
    std::unique_ptr<Dat_Effect> record = std::move(m_Effects[i]);
    m_Effects.erase(m_Effects.begin() + static_cast<std::ptrdiff_t>(i));
    m_CachedEffects[record->asset].push_back(std::move(record));
  }
}

// The timers are not looked at. Hiding relies on the parking node being inactive, and the emptied
// pointers left behind by the moves are dropped at the end.
void EffectManager::Clear() {
  for (std::unique_ptr<Dat_Effect>& record : m_Effects) {
    if (eng::Object* o = record->obj.get()) o->setParent(m_Obj.get(), false);
    m_CachedEffects[record->asset].push_back(std::move(record));
  }
  m_Effects.clear();
}

// The pointers are borrowed. Once its time is up, a record can be reused for another showing, so
// don't keep them across frames.
std::vector<const EffectManager::Dat_Effect*> EffectManager::GetEffectList(const std::string& assetName) const {
  std::vector<const Dat_Effect*> list;
  for (const auto& record : m_Effects)
    if (record->asset == assetName && record->timer > 0) list.push_back(record.get());
  return list;
}

int EffectManager::QueryEffectCount(const std::string& assetName) const {
  int count = 0;
  for (const auto& record : m_Effects) count += record->asset == assetName && record->timer > 0 ? 1 : 0;
  return count;
}

float EffectManager::GetTheBiggestEffectTime() const {
  float biggest = 0;
  for (const auto& record : m_Effects) biggest = std::max(biggest, record->timer);
  return biggest;
}

std::size_t EffectManager::IdleCount(const std::string& assetName) const {
  auto it = m_CachedEffects.find(assetName);
  return it == m_CachedEffects.end() ? 0 : it->second.size();
}
