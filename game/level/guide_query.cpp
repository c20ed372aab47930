#include "game/level/guide_query.hpp"

#include "game/board/board_links.hpp"
#include "game/config/constant.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"

bool GuideStepShowing() {
  if (!GameController::HasInstance() || !IsGuideLevel(GameController::instance().Level)) return false;
  const int step = DataManager::HasInstance() ? DataManager::instance().playerInfo.guideStep() : 0;
  return step <= Constant::GUIDE_MAX_STEP;
}
