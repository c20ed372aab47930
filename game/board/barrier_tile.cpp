#include "game/board/barrier_tile.hpp"

#include <string>

#include "eng/core/object.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/board/board_links.hpp"
#include "game/board/tile_pictures.hpp"

BarrierTile::BarrierTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos, int hp,
                         int colorType)
    : BaseTile(tileType, tileSubType, object, cellPos, hp, colorType) {
  OnUpdateTile();
  if (eng::Object* effects = object ? object->find("Effects") : nullptr; effects && effects->childCount() > 3)
    m_rocketEffect = effects->child(3)->weak();
}

void BarrierTile::UpdateCellPos(CellPos pos) {
  if (CanDrop) BaseTile::UpdateCellPos(pos);
}

void BarrierTile::OnUpdateTile() {
  const int kind = m_tileSubType;
  CanLink = kind == 1 || kind == 3 || kind == 4;
  CanDrop = kind == 2 || kind == 4;
  CanDestroy = kind != 2;
  if (eng::Image* icon = m_imgIcon.get()) {
    const TilePicture picture = GetTileSprite(TileType::Barrier, kind, m_colorType);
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
  if (skill == ItemSkill::DeleteSameColor || skill == ItemSkill::RefreshOneTileSubType) return;
  BaseTile::OnClick();
}
