/*
 * Fills the slots of two link tables with small lambdas, so that the board and the level flow can
 * call each other through plain functions. The board's slots look up the controller, the screen or
 * the player's data at each call and fall back to 0, null, false or a zero vector when that object
 * does not exist. The level's slots forward to the tile and overlay managers.
 */
#include "game/board/board_level_bridge.hpp"

#include "game/board/board_links.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/level_links.hpp"
#include "game/services/analytics.hpp"

namespace {
// HasInstance is asked first, so a link called while there is no controller gets null and takes
// its fallback.
GameController* Controller() { return GameController::HasInstance() ? &GameController::instance() : nullptr; }

void AddStat(LevelStat stat) {
  GameController* gc = Controller();
  if (!gc) return;
  LevelPlayStats& d = gc->data;
  // A new LevelStat needs its own case here; without one the call falls out of the switch and
  // counts nothing.
  switch (stat) {
    case LevelStat::UseProp1: ++d.UseProp1; return;
    case LevelStat::UseProp2: ++d.UseProp2; return;
    case LevelStat::UseProp3: ++d.UseProp3; return;
    case LevelStat::UseProp4: ++d.UseProp4; return;
    case LevelStat::Deadlock: ++d.Deadlock; return;
  }
}
}  // namespace

void ConnectBoardToLevel() {
  BoardLinks& b = boardLinks();
  b.reportTutorialStep = [](int step) { AnalyticsGuideStep(step); };
  b.guideStep = [] { return DataManager::HasInstance() ? DataManager::instance().playerInfo.guideStep() : 0; };
  b.goalWantsTile = [](const BaseTile* t) {
    const GamePad* pad = GamePad::Instace();
    return pad && pad->CheckGoalisContainTile(t);
  };
  b.stepCounterPos = [] {
    const GamePad* pad = GamePad::Instace();
    return pad ? pad->LabStepPos() : eng::Vec2{};
  };
  b.specialTileParent = []() -> eng::Object* {
    const GamePad* pad = GamePad::Instace();
    return pad ? pad->GetSpecTileParent() : nullptr;
  };
  b.remainingSteps = [] { return Controller() ? Controller()->Step : 0; };
  b.addLevelStat = [](LevelStat stat) { AddStat(stat); };
  b.userCreateSkill = [](int skill) { if (Controller()) Controller()->UserCreateSkill(skill); };

  LevelLinks& l = levelLinks();
  l.clearAllSkillTile = [] { return TileManager::instance().ClearAllSkillTile(); };
  l.remainingStepCreateSkillTile = [] { return TileManager::instance().RemainingStepCreateSkillTile(); };
  l.createSkillTile = [](int buffId) { TileManager::instance().CreateSkillTile(true, true, buffId); };
  // Either source is enough: a release still running or overlay reports still due. The overlay
  // manager is asked only if it exists, and only when no release runs.
  l.goalReportsDue = [] {
    return TileManager::instance().ReleaseRunning() ||
           (SpecialTileManager::HasInstance() && SpecialTileManager::instance().ReportsDue());
  };
  l.praiseTimeLeft = [] { return TileManager::instance().PraiseTimeLeft(); };
  l.isDoingSkip = [] { return TileManager::instance().IsDoingSkip(); };
  l.skipRemainingStep = [] { TileManager::instance().SkipRemainingStep(); };
}
