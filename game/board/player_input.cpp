/*
 * Turns pointer events into calls on TileManager, which owns the path. A press highlights the
 * object under the pointer and tries to start a path, drags extend it, and a lift or the end of a
 * drag hands over the finger. The pressed object is held weakly in m_prePointerObj, so it may be
 * destroyed in mid-gesture, and it is what pairs a highlight with its removal. Leaving the
 * rectangle starts a timer that coming back cancels.
 */
#include "game/board/player_input.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/raycaster.hpp"
#include "game/board/board_links.hpp"
#include "game/board/link_rules.hpp"
#include "game/board/tile_manager.hpp"

void PlayerInput::awake() {
  m_hits.reserve(5);
  GameEvents().AddEvent(ManagerEventID::GC_PlayerInputState, this, &PlayerInput::SetInputState);
}

void PlayerInput::onDestroy() {
  m_inputDispose.cancel();
  GameEvents().RemoveEvent(ManagerEventID::GC_PlayerInputState, this, &PlayerInput::SetInputState);
}

void PlayerInput::SetInputState(bool isEnable) { object()->setActive(isEnable); }

bool PlayerInput::Ignored() const {
  return TileManager::instance().InputBlocked() || boardLinks().BoardHeld() || boardLinks().LevelOver();
}

// Looks the raycaster up on first use and stores it in the weak field, so a destroyed one is
// searched for again. Null means no canvas or raycaster was found, and callers then see no hit.
eng::Raycaster* PlayerInput::Caster() {
  if (eng::Raycaster* r = raycaster.get()) return r;
  eng::Canvas* canvas = eng::Canvas::of(object());
  eng::Raycaster* found = canvas ? canvas->object()->getComponent<eng::Raycaster>() : nullptr;
  raycaster = found;
  return found;
}

eng::Object* PlayerInput::GetFirstRayCastObj(const eng::PointerEventData& e) {
  eng::Raycaster* caster = Caster();
  if (!caster) return nullptr;
  caster->raycastAll(e.position, m_hits);
  for (const eng::RaycastResult& hit : m_hits)
    if (hit.object && hit.object != object()) return hit.object;
  return nullptr;
}

void PlayerInput::onPointerDown(eng::PointerEventData& e) {
  TileManager& tiles = TileManager::instance();
  if (tiles.InputBlocked() || boardLinks().BoardHeld()) return;
  // After the level has ended a press acts as a lift, so a highlight left from an earlier press is
  // switched off and the path is let go.
  if (boardLinks().LevelOver()) return onPointerUp(e);
  eng::Object* hit = GetFirstRayCastObj(e);
  if (hit) {  // the overlay refuses names that are no cell at all, and honey-covered cells
    if (hit->name().find('_') == std::string::npos) return;
    const CellPos cell = ConvertCellName(hit->name());
    if (cell.x != -1 && cell.y != -1 && boardLinks().Honey(cell)) return;
  }
  // Pressing the same object again changes nothing, and neither does pressing nothing when nothing
  // was pressed before, since both sides are then null.
  if (hit == m_prePointerObj.get()) return;
  if (eng::Object* previous = m_prePointerObj.get()) tiles.ShowSelectEffectInThisTile(previous->name(), false);
  m_prePointerObj = hit ? hit->weak() : eng::Weak<eng::Object>();
  if (!hit) return;
  tiles.ShowSelectEffectInThisTile(hit->name(), true);
  tiles.TrySelectThisTile(hit->name());
}

void PlayerInput::onDrag(eng::PointerEventData& e) {
  if (Ignored()) return;
  TileManager& tiles = TileManager::instance();
  const eng::Vec2 p = object()->worldToLocal(e.position);
  eng::Object* tail = tiles.GetTail();
  const eng::Vec2 t = tail ? object()->worldToLocal(tail->position()) : eng::Vec2{};
  // Without a tail the distance stays 0, so neither threshold below is reached and the drag can
  // only select the tile it is over. With a tail, 60 units cancels a pending shortening, while 120
  // units also allows a step towards the pointer.
  const float a = tail ? eng::Vec2::distance(p, t) : 0.f;
  if (tail && a >= kHalfCell) GameEvents().NotifyEvent(ManagerEventID::TM_CancelRemoveTile);
  eng::Object* hit = GetFirstRayCastObj(e);
  if (hit) {
    if (hit == tail) return;
    if (tiles.TrySelectThisTile(hit->name())) return;
  }
  if (a <= kCell) return;
  tiles.IncrementalSelectFromTail(DragStep(p - t));
}

void PlayerInput::onPointerUp(eng::PointerEventData&) {
  eng::Object* pressed = m_prePointerObj.get();
  if (!pressed) return;
  TileManager& tiles = TileManager::instance();
  tiles.ShowSelectEffectInThisTile(pressed->name(), false);
  // Forgetting the object makes a second lift return early, so one press yields one release from
  // here.
  m_prePointerObj.reset();
  tiles.PlayerFingerRelease();
}

void PlayerInput::onEndDrag(eng::PointerEventData&) {
  if (Ignored()) return;
  TileManager::instance().PlayerFingerRelease();
}

void PlayerInput::onPointerClick(eng::PointerEventData& e) {
  // The board rectangle lies over the tiles; a tap on it belongs to the tile beneath
  // (its button, while a booster waits for a target).
  eng::Object* hit = GetFirstRayCastObj(e);
  // Climbs from the hit object through its parents and gives the click to the first active
  // handler. Leaving out this component matters when the rectangle is itself a parent of the hit
  // object: the call would otherwise recurse without end.
  for (eng::Object* o = hit; o; o = o->parent())
    for (eng::Component* c : o->components())
      if (auto* handler = dynamic_cast<eng::PointerClickHandler*>(c); handler && handler != this && c->isActiveAndEnabled()) {
        handler->onPointerClick(e);
        return;
      }
}

void PlayerInput::onPointerExit(eng::PointerEventData&) {
  // Cancelling first keeps at most one leave timer alive, however often the pointer goes out.
  m_inputDispose.cancel();
  m_inputDispose = eng::after(kLeaveSeconds, [] { TileManager::instance().CancelAllSelect(); }, object());
}

void PlayerInput::onPointerEnter(eng::PointerEventData&) { m_inputDispose.cancel(); }

void registerBoardComponents() { eng::registerComponent<PlayerInput>("PlayerInput"); }
