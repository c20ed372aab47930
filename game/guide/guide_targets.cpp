/*
 * Feeds template images to the guide manager as possible hole targets, and keeps helper images
 * placed over board cells.
 */
#include "game/guide/guide_targets.hpp"

#include "eng/core/object.hpp"
#include "game/board/map_manager.hpp"
#include "game/guide/guide_manager.hpp"

std::vector<Dat_GuideTarget> GuideTargets::Entries() const {
  std::vector<Dat_GuideTarget> out;
  for (std::size_t i = 0; i < types.size() && i < targets.size(); ++i)
    out.push_back({static_cast<GUideTarget>(types[i]), targets[i]});
  return out;
}

void GuideTargets::awake() {
  // Empty handles are skipped, so they do not replace an image registered earlier.
  for (const Dat_GuideTarget& e : Entries())
    if (e.target.get()) GuideManager::instance().Register(e.type, e.target.get());
}

void GuideCellImage::Follow() {
  if (!MapManager::HasInstance()) return;
  const eng::Image* tile = MapManager::instance().QueryTile(static_cast<int>(cell.x), static_cast<int>(cell.y));
  // While the tile is missing or inactive, the object keeps its last position.
  if (tile && tile->object()->activeInHierarchy()) object()->setPosition(tile->object()->position());
}
