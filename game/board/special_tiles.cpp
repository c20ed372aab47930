/*
 * Turns overlay state requests into what the player sees when a bubble pops or honey breaks or
 * spreads. ChangeState maps a state to a virtual call, so an overlay kind overrides just the
 * transitions it needs. Both DeleteState overrides share one helper, while honey's CloneState
 * takes a new overlay from SpecialTileManager and enters it in the grid. clonePos has to be set
 * before CLONE is requested.
 */
#include "game/board/special_tiles.hpp"

#include "eng/core/object.hpp"
#include "eng/core/tween.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/image.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/presentation/effect_manager.hpp"

namespace {
constexpr float kEffectSeconds = 1.0f;
}

BaseSpecialTile::BaseSpecialTile(SpecialTileType type, CellPos cell, eng::Object* object)
    : type(type), cellpos(cell), obj(object ? object->weak() : eng::Weak<eng::Object>()) {
  // Without an object all three handles stay empty, which is how EmptySpTile is built.
  if (!object) return;
  anim = object->getComponent<eng::Animator>();
  if (eng::Object* child = object->find("img_Tile")) img = child->getComponent<eng::Image>();
}

void BaseSpecialTile::ChangeState(SpecialTileState state) {
  switch (state) {
    case SpecialTileState::NORMAL: return NormalState();
    case SpecialTileState::CLONE: return CloneState();
    case SpecialTileState::DELETE: return DeleteState();
    case SpecialTileState::NONE: return;
  }
}

void BaseSpecialTile::UpdateSpTile(CellPos cell, SpecialTileType t) {
  cellpos = cell;
  type = t;
}

void BaseSpecialTile::DestroyWithEffect(const char* effect) {
  eng::Object* o = obj.get();
  if (!o) return;
  // The effect takes its position and parent from the object, so it is requested before the object
  // is destroyed.
  EffectManager::instance().ShowEffect(effect, kEffectSeconds, o->position(), o->parent());
  eng::Object::destroy(o);
}

void BunnleSpecialTile::DeleteState() { DestroyWithEffect("E_Pop_E_p"); }

void HoneySpecialTile::DeleteState() { DestroyWithEffect("E_Honey_E_p"); }

// The new honey starts on this cell and slides over; the grid takes it at once, so the
// target cell is locked from this frame on.
void HoneySpecialTile::CloneState() {
  if (clonePos == kNoCell) return;
  SpecialTileManager& manager = SpecialTileManager::instance();
  BaseSpecialTile* spread = manager.GetNewTile(SpecialTileType::HONEY, cellpos);
  if (!spread) return;
  const CellPos target = clonePos;
  // Changes only the recorded cell and type; the object was requested at this honey's cell, and
  // the tween below moves it to the target.
  spread->UpdateSpTile(target, SpecialTileType::HONEY);
  clonePos = kNoCell;
  manager.SpMapAdd(spread, target);
  if (eng::Animator* a = spread->anim.get()) a->setTrigger("honey");
  manager.NoteSpreadStarted(kSpreadSeconds);
  if (eng::Object* o = spread->obj.get())
    eng::localMoveTo(o, MapManager::instance().GetTransformPosition(target), kSpreadSeconds);
}
