// The board's links to managers that live outside the board and are not built yet: the
// level controller's event bus and state, the overlay grid (honey and bubbles), the
// tutorial bus and analytics. Each link is a plain slot with a harmless default, so the board runs on its
// own in tests; the owners fill the slots when they start.
//
//   BoardLinks& links = boardLinks();
//   links.isHoney = [](CellPos c) { return SpecialTileManager::instance().IsHoney(c); };
//
// GameEvents() is the bus the board listens and raises on (GameController.events): the
// level controller should take this instance rather than make its own. Likewise
// GuideEvents() for GuideManager.guideEvents.
// Not supported: several boards at once.
#pragma once
#include "eng/core/function.hpp"
#include "game/board/board_types.hpp"
#include "game/core/event_buses.hpp"

ManagerEvent& GameEvents();
GuideEvent& GuideEvents();

struct BoardLinks {
  // Level controller (GameController.isOver, its level number, TryUseItemSkill).
  eng::Function<bool()> isLevelOver;
  eng::Function<int()> currentLevel;
  eng::Function<ItemSkill()> armedItemSkill;
  // Overlays (SpecialTileManager): honey locks a cell; a bubble pops when its tile is
  // linked ("pop" trigger) and bursts when its tile is removed.
  eng::Function<bool(CellPos)> isHoney;
  eng::Function<void(CellPos)> pokeBubble;
  eng::Function<void(CellPos)> burstBubble;
  // Duck collection when the board has settled; true when it started collecting.
  eng::Function<bool()> checkBottomIsDuckTile;
  // Tutorial analytics steps (the analytics module).
  eng::Function<void(int)> reportTutorialStep;

  // Safe callers: a missing slot answers false / 0 / None and does nothing.
  bool LevelOver() const { return isLevelOver && isLevelOver(); }
  int Level() const { return currentLevel ? currentLevel() : 0; }
  ItemSkill ArmedSkill() const { return armedItemSkill ? armedItemSkill() : ItemSkill::None; }
  bool Honey(CellPos c) const { return isHoney && isHoney(c); }
  void PokeBubble(CellPos c) const { if (pokeBubble) pokeBubble(c); }
  void BurstBubble(CellPos c) const { if (burstBubble) burstBubble(c); }
  bool CollectDucks() const { return checkBottomIsDuckTile && checkBottomIsDuckTile(); }
  void TutorialStep(int step) const { if (reportTutorialStep) reportTutorialStep(step); }
};

BoardLinks& boardLinks();
// Back to the defaults (tests).
void ResetBoardLinks();

// Levels whose tutorial finger hides when a tile is touched: 1, 6, 11, 21, 37, 61, 81, 101.
bool IsGuideLevel(int level);
