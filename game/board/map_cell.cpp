/*
 * Wraps the scene object of one ground cell through weak handles, so moving or showing it does
 * nothing once the object is gone.
 */
#include "game/board/map_cell.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/image.hpp"
#include "game/board/map_manager.hpp"

MapCell::MapCell(eng::Object* gameObject) : m_object(gameObject) {
  if (eng::Object* ground = gameObject ? gameObject->find("img_Ground") : nullptr)
    m_img = ground->getComponent<eng::Image>();
}

// The position depends on the offset MapManager took from its parent, so that parent must be set
// before cells are placed.
void MapCell::UpdateMapCell(CellPos pos) {
  m_cellPos = pos;
  if (eng::Object* o = m_object.get()) o->setLocalPosition(MapManager::instance().GetTransformPosition(pos));
}

void MapCell::SetIsActive(bool active) {
  m_isActive = active;
  Show(active);
}

void MapCell::Show(bool show) {
  if (eng::Object* o = m_object.get()) o->setActive(show);
}

eng::Image* MapCell::Img() const { return m_img.get(); }
