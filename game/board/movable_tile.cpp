/*
 * Draws a coloured tile with its skill and turns a tap into a booster event when one is armed. The
 * constructor caches the effect children and then sets the sprites for the colour; UpdateSkill
 * later switches effect, outline and glow together so that they agree with the stored skill.
 * SlideFrom and PictureOffset work on the child pictures alone.
 */
#include "game/board/movable_tile.hpp"

#include "eng/core/object.hpp"
#include "eng/core/tween.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/board/board_links.hpp"
#include "game/config/constant.hpp"

MovAbleTile::MovAbleTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos)
    : BaseTile(tileType, tileSubType, object, cellPos, 1, -1) {
  // Fewer than three children is allowed: the remaining handles stay empty and UpdateSkill passes
  // over them.
  if (eng::Object* effects = object ? object->find("Effects") : nullptr)
    for (std::size_t i = 0; i < m_effectList.size() && i < effects->childCount(); ++i)
      m_effectList[i] = effects->child(i)->weak();
  // During construction this virtual call resolves to MovAbleTile's own version, even when a
  // derived class overrides it.
  OnUpdateTile();
}

void MovAbleTile::OnUpdateTile() {
  if (eng::Text* label = m_labHp.get()) label->setText("");
  SetSprite(m_imgIcon.get(), Constant::BUNDLE_COMMON, Constant::TILE_SPRITE_NAME_PREFIX, m_tileSubType);
  SetSprite(m_imgEmission.get(), Constant::BUNDLE_COMMON, Constant::TILE_EMISSION_SPRITE_NAME_PREFIX, m_tileSubType);
  SetSprite(m_boomEmissionImg.get(), Constant::BUNDLE_COMMON, Constant::TILE_EMISSION_SPRITE_NAME_PREFIX, m_tileSubType);
}

void MovAbleTile::UpdateSkill(SkillType skill) {
  m_skill = skill;
  // Skills count from 1 and effect slots from 0, so Vertical (2) shows slot 1. None gives -1,
  // which matches no slot and turns all the effects off.
  const int shown = static_cast<int>(skill) - 1;
  for (int i = 0; i < static_cast<int>(m_effectList.size()); ++i)
    if (eng::Object* effect = m_effectList[i].get()) effect->setActive(i == shown);
  if (eng::Image* icon = m_imgIcon.get())
    icon->material().kind = skill == SkillType::None ? eng::ImageMaterial::Default : eng::ImageMaterial::Outline;
  if (eng::Image* glow = m_imgEmission.get()) {
    // Turned on for None as well; a tile without a skill differs only in its white glow colour.
    glow->object()->setActive(true);
    glow->color = skill == SkillType::NearbyClear ? kAreaSkillGlow
                  : skill == SkillType::None      ? eng::Color::white()
                                                  : kLineSkillGlow;
  }
}

namespace {
// The children that draw the tile; the root keeps the hit area.
constexpr const char* kPictures[] = {"img_Emission", "img_Tile", "Effects"};
}  // namespace

void MovAbleTile::SlideFrom(eng::Vec2 offset, float seconds) {
  eng::Object* o = m_object.get();
  if (!o) return;
  for (const char* name : kPictures) {
    eng::Object* picture = o->find(name);
    if (!picture) continue;
    // Ends a slide still running on this picture; otherwise the old tween and the new one would
    // both write its position.
    eng::killTweens(picture);
    picture->setLocalPosition(offset);
    eng::localMoveTo(picture, {0, 0}, seconds).ease(eng::Ease::InOutQuad);
  }
}

eng::Vec2 MovAbleTile::PictureOffset() const {
  const eng::Object* o = m_object.get();
  // One picture is enough to ask, because SlideFrom gives them all the same offset, duration and
  // easing.
  const eng::Object* picture = o ? o->find("img_Tile") : nullptr;
  return picture ? picture->localPosition() : eng::Vec2{};
}

void MovAbleTile::DropState() { PlayFall(false); }

void MovAbleTile::OnClick() {
  // Read once, before either event is raised, so a handler that changes the armed booster cannot
  // set off the second branch with the same tap. BaseTile::OnClick runs afterwards whichever skill
  // is armed.
  const ItemSkill skill = boardLinks().ArmedSkill();
  if (skill == ItemSkill::DeleteSameColor) GameEvents().NotifyEvent(ManagerEventID::TM_ClearSameColorTile, static_cast<BaseTile*>(this));
  if (skill == ItemSkill::RefreshOneTileSubType) GameEvents().NotifyEvent(ManagerEventID::TM_RefreshOneTile, static_cast<BaseTile*>(this));
  BaseTile::OnClick();
}
