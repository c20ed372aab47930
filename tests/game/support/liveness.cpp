/*
 * Decides whether a touch could still do something, by testing the scene's buttons first and the
 * board's cells second, and stopping at the first that answers. Both tests end in a ray-cast at
 * real screen points, so whatever lies on top decides the result. The cheaper state checks come
 * before the ray-casts. Nothing is pressed or changed: the result describes the screen as it
 * stands, and on failure it lists the visible buttons to show what was in the way.
 */
#include "tests/game/support/liveness.hpp"

#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/event_system.hpp"
#include "game/automation/board_state.hpp"
#include "game/automation/object_lookup.hpp"
#include "game/board/board_links.hpp"
#include "game/board/player_input.hpp"
#include "game/board/tile_manager.hpp"
#include "game/config/constant.hpp"
#include "game/core/event_permeate.hpp"
#include "game/level/game_pad.hpp"

namespace {

// The centre first, then four points half way to the corners (a full-screen mask may have
// a hole at its centre).
bool Reached(eng::EventSystem& events, const eng::Object& target) {
  // Each further point is the average of the centre and a corner, so the order of the corners does
  // not matter. For a rectangle from (0, 0) to (100, 40), the centre is (50, 20) and the first
  // corner gives (25, 10).
  eng::Vec2 k[4];
  target.worldCorners(k);
  const eng::Vec2 centre = ObjectCentre(target);
  const eng::Vec2 points[] = {centre, (centre + k[0]) * 0.5f, (centre + k[1]) * 0.5f, (centre + k[2]) * 0.5f,
                              (centre + k[3]) * 0.5f};
  // One good point is enough. A point off the screen or cut away by clipping is passed over, since
  // no finger could use it.
  for (const eng::Vec2 at : points)
    if (OnScreen(at) && !ClippedAt(target, at) && TouchReaches(TopHit(events, at), &target)) return true;
  return false;
}

bool ButtonAnswers(eng::EventSystem& events, const eng::Button& b) {
  // A button without listeners would take the press and do nothing, so it does not count as an
  // answer.
  return b.isActiveAndEnabled() && b.isInteractable() && b.onClick.listenerCount() > 0 && Reached(events, *b.object());
}

// What a press on the tile reaches: the tile or the board's input over it, or a hole of
// the tutorial's mask that passes it on to them.
bool PressReachesBoard(eng::EventSystem& events, const eng::Object& tile, eng::Vec2 at) {
  std::vector<eng::RaycastResult> hits;
  events.raycastAll(at, hits);
  if (hits.empty()) return false;
  // The first hit is the topmost, and it alone receives the press unless it passes events on.
  const eng::Object* top = hits.front().object;
  if (TouchReaches(top, &tile) || top->getComponent<PlayerInput>()) return true;
  const EventPermeate* permeate = top->getComponent<EventPermeate>();
  if (!permeate) return false;
  // A target counts only if it also lies under this very point. Targets are weak references, so
  // one whose object is gone yields null and is skipped.
  for (const eng::RaycastResult& hit : hits)
    for (const eng::Weak<eng::Object>& t : permeate->targets)
      if (t.get() && t.get() == hit.object) return true;
  return false;
}

bool BoardAnswers(eng::EventSystem& events) {
  const GamePad* pad = GamePad::Instace();
  // HasInstance is asked before instance() is used below, so a screen without a board simply gives
  // false.
  if (!pad || !pad->object()->activeInHierarchy() || !TileManager::HasInstance()) return false;
  const TileManager& tiles = TileManager::instance();
  if (tiles.InputBlocked() || boardLinks().BoardHeld() || boardLinks().LevelOver()) return false;
  for (int x = 0; x < Constant::MAX_COLUMN; ++x)
    for (int y = 0; y < Constant::MAX_ROW; ++y) {
      // An empty cell, a tile without an object, a cell that fails ValidCheck or one without a
      // canvas position cannot start a path; the search moves on to the next.
      const BaseTile* tile = tiles.QueryTile(x, y);
      const std::optional<eng::Vec2> at = CellCanvasPosition({x, y});
      if (tile && tile->Object() && tiles.ValidCheck(x, y) && at && PressReachesBoard(events, *tile->Object(), *at))
        return true;
    }
  return false;
}

}  // namespace

testing::AssertionResult SomethingAnswers(eng::EventSystem& events) {
  eng::Object* root = eng::Object::findRoot("MainScene");
  if (!root) return testing::AssertionFailure() << "no scene";
  std::vector<eng::Button*> buttons;
  root->getComponentsInChildren(buttons);
  for (const eng::Button* b : buttons)
    if (ButtonAnswers(events, *b)) return testing::AssertionSuccess() << b->object()->path() << " answers";
  if (BoardAnswers(events)) return testing::AssertionSuccess() << "the board takes a path";
  // Reached only when nothing answered. Buttons without a listener are marked, which separates a
  // missing handler from a button that is covered or not interactable.
  std::string shown;
  for (const eng::Button* b : buttons)
    if (b->isActiveAndEnabled()) shown += "\n  " + b->object()->path() + (b->onClick.listenerCount() ? "" : " (no listener)");
  return testing::AssertionFailure() << "nothing on screen answers a finger; the buttons shown:" << shown;
}
