/*
 * Gives obstacle tiles their behaviour: the kind number sets three capability flags, and the
 * overrides consult a flag or the kind before handing over to BaseTile. Since the flags follow
 * from the kind, OnUpdateTile has to run after a kind change, as the constructor and
 * BaseTile::UpdateTile arrange. Damage takes two stages: TryDelete decides the outcome at once,
 * and for a survivor it passes CountDownTick to TileManager, which lowers m_hp point by point over
 * time.
 */
#include "game/board/barrier_tile.hpp"

#include <string>

#include "eng/core/object.hpp"
#include "eng/core/tween.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/board/board_links.hpp"
#include "game/board/tile_manager.hpp"
#include "game/board/tile_pictures.hpp"
#include "game/presentation/effect_manager.hpp"

BarrierTile::BarrierTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos, int hp,
                         int colorType)
    : BaseTile(tileType, tileSubType, object, cellPos, hp, colorType) {
  OnUpdateTile();
  if (eng::Object* effects = object ? object->find("Effects") : nullptr; effects && effects->childCount() > 3)
    m_rocketEffect = effects->child(3)->weak();
}

void BarrierTile::UpdateCellPos(CellPos pos) {
  // A kind that cannot drop keeps both its current and its last cell.
  if (CanDrop) BaseTile::UpdateCellPos(pos);
}

void BarrierTile::OnUpdateTile() {
  const int kind = m_tileSubType;
  CanLink = kind == 1 || kind == 3 || kind == 4;
  CanDrop = kind == 2 || kind == 4;
  CanDestroy = kind != 2;
  if (eng::Image* icon = m_imgIcon.get()) {
    const TilePicture picture = GetTileSprite(TileType::Barrier, kind, m_colorType);
    // An empty picture name leaves the previous sprite in place.
    if (!picture.name.empty()) icon->setSprite(picture.pack, picture.name);
  }
  if (eng::Text* label = m_labHp.get()) label->setText(Kind() == BarrierType::Duck ? std::string() : std::to_string(m_hp));
}

bool BarrierTile::DrawLink(CellPos pos) const { return CanLink && BaseTile::DrawLink(pos); }

void BarrierTile::NormalState() {
  BaseTile::NormalState();
  if (eng::Object* glow = m_rocketEffect.get(); glow && Kind() == BarrierType::Rocket) glow->setActive(false);
}

void BarrierTile::SelectState() {
  BaseTile::SelectState();
  if (eng::Object* glow = m_rocketEffect.get(); glow && Kind() == BarrierType::Rocket) glow->setActive(true);
}

void BarrierTile::DropState() {
  if (CanDrop) PlayFall(true);
}

void BarrierTile::OnClick() {
  const ItemSkill skill = boardLinks().ArmedSkill();
  // Returning before the base handler means neither of its events is sent for these two boosters.
  if (skill == ItemSkill::DeleteSameColor || skill == ItemSkill::RefreshOneTileSubType) return;
  BaseTile::OnClick();
}

// ---- damage ----

bool BarrierTile::TryDelete(int damage) {
  eng::Object* o = m_object.get();
  eng::Object* parent = o ? o->parent() : nullptr;
  EffectManager& effects = EffectManager::instance();
  const eng::Vec2 at = o ? o->position() : eng::Vec2{};
  if (Kind() == BarrierType::WoodBox) effects.ShowEffect(Constant::BOX_EFFECT, Constant::DEFAULT_EFFECT_TIME, at, parent);
  // With 3 hit points, damage 2 leaves 1 and the barrier stays, while damage 3 leaves 0 and
  // destroys it.
  if (Kind() == BarrierType::Duck || m_hp <= 0 || m_hp - damage <= 0) {
    if (Kind() == BarrierType::Scrap) effects.ShowEffect(Constant::RAINBOW_EFFECT, Constant::DEFAULT_EFFECT_TIME, at, parent);
    if (Kind() == BarrierType::SingleColor && o)
      effects.ShowEffectLocalPos("E_Basket_P_E_p", Constant::DEFAULT_EFFECT_TIME, o->localPosition(), parent);
    return true;
  }
  // The ticks arrive later, when the tile may have been pooled and reused; without this check they
  // would lower the new occupant's hit points.
  const std::uint32_t generation = Generation();
  // Damage 0, a box's second hit in one release, runs no tick at all.
  TileManager::instance().StartHpSub(
      damage, [this, damage, generation] { if (Generation() == generation) CountDownTick(damage); }, nullptr);
  return false;
}

void BarrierTile::CountDownTick(int damage) {
  --m_hp;
  OnDelete();
  eng::Text* label = m_labHp.get();
  if (!label) return;
  // HpSub ticks only when damage is at least 1, so this cannot divide by zero. For damage 2 a half
  // takes 0.25 s; the 0.5 s pulse ends before the next tick at 0.52 s.
  const float half = kPulseSeconds / static_cast<float>(damage);
  eng::scaleTo(label->object(), {1.5f, 1.5f}, half).onComplete([ref = label->object()->weak(), half] {
    if (eng::Object* alive = ref.get()) eng::scaleTo(alive, {1.f, 1.f}, half);
  });
}

void BarrierTile::OnDelete() {
  eng::Text* label = m_labHp.get();
  if (!CanDestroy) {
    m_hp = 100;
    if (label) label->setText("");
    return;
  }
  if (label) label->setText(m_hp > 0 ? std::to_string(m_hp) : std::string());
}

void BarrierTile::PlayDestroyAnimation() {
  if (Kind() != BarrierType::Scrap || !CanDestroy) return;
  if (eng::Animator* a = m_animator.get()) a->setTrigger(DESTROY_ANIMATION_NAME);
}
