#include "game/level/level_activity.hpp"

#include "eng/core/object.hpp"
#include "game/board/player_input.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_manager.hpp"

#include "game/level/game_controller.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/goal_preview.hpp"
#include "game/level/win_settlement.hpp"
#include "game/presentation/tween_ui.hpp"

bool LevelFlightsBusy() {
  const GamePad* pad = GamePad::Instace();
  const TweenUI* layer = pad ? pad->m_tweenUI.get() : nullptr;
  return layer && !layer->m_TweenList.empty();
}

bool LevelSequencesBusy() {
  const GamePad* pad = GamePad::Instace();
  if (!pad) return false;
  const GoalPreview* preview = pad->goalPreview.get();
  const WinSettlement* win = pad->m_win.get();
  return (preview && preview->Running()) || (win && win->Running());
}

bool LevelTimersBusy() { return GameController::HasInstance() && GameController::instance().Reviving(); }

namespace {

TileManager* Tiles() { return TileManager::HasInstance() ? &TileManager::instance() : nullptr; }

PlayerInput* BoardInput() {
  TileManager* tm = Tiles();
  eng::Object* o = tm ? tm->Parent() : nullptr;
  while (o && o->parent()) o = o->parent();
  return o ? o->getComponentInChildren<PlayerInput>(true) : nullptr;
}

bool InputBlocked() { return Tiles() && Tiles()->InputBlocked(); }
bool Falling() { return Tiles() && Tiles()->CheckHasDrop(); }
bool Releasing() { return Tiles() && Tiles()->ReleaseRunning(); }
bool RocketsFlying() { return Tiles() && Tiles()->RocketsFlying(); }
bool SkillLanding() { return Tiles() && Tiles()->SkillLanding(); }
bool OverlaysBusy() { return SpecialTileManager::HasInstance() && SpecialTileManager::instance().Busy(); }
bool ShorteningPending() { return Tiles() && Tiles()->RemovePending(); }
// A lifted finger leaves the board too, so the timer also runs after every release; it
// only matters while there is a path for it to drop.
bool LeaveTimerRunning() {
  PlayerInput* in = BoardInput();
  return in && in->LeaveTimerPending() && Tiles()->GetSelectCount() > 0;
}

}  // namespace

const std::vector<BoardActivity>& BoardActivities() {
  static const std::vector<BoardActivity> kActivities{
      {"input blocked", InputBlocked},  // a release runs with input blocked
      {"fall", Falling},
      {"release", Releasing},  // also a booster's release during its short delay
      {"rocket flights", RocketsFlying},
      {"special flight", SkillLanding},  // a long path's new special on its way to its tile
      {"overlays", OverlaysBusy},  // a honey spread sliding, a popped bubble's report due
      {"path shortening", ShorteningPending},
      {"leave timer", LeaveTimerRunning},
      {"flights", LevelFlightsBusy},
      {"window sequences", LevelSequencesBusy},  // goal preview, win sequence
      {"level timers", LevelTimersBusy},         // revive moves
  };
  return kActivities;
}

std::vector<std::string> BusyActivities() {
  std::vector<std::string> busy;
  for (const BoardActivity& a : BoardActivities())
    if (a.busy && a.busy()) busy.push_back(a.name);
  return busy;
}

bool BoardAtRest() {
  for (const BoardActivity& a : BoardActivities())
    if (a.busy && a.busy()) return false;
  return true;
}
