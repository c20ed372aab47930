/*
 * Both placeholder constructors pass -1 as the base's last argument and apply their hidden state
 * at once; the enemy tile rewrites its hit-point label on every update, if that label exists.
 */
#include "game/board/placeholder_tiles.hpp"

#include <string>

#include "eng/ui/text.hpp"

WallTile::WallTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos, int hp)
    : BaseTile(tileType, tileSubType, object, cellPos, hp, -1) {
  OnUpdateTile();
}

EmptyTile::EmptyTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos, int hp)
    : BaseTile(tileType, tileSubType, object, cellPos, hp, -1) {
  EmptyPos.reserve(10);
  OnUpdateTile();
}

void EnemyTile::OnUpdateTile() {
  if (eng::Text* label = m_labHp.get()) label->setText(std::to_string(m_hp));
}
