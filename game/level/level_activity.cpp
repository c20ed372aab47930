#include "game/level/level_activity.hpp"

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
