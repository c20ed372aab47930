// The board's links to managers that live outside the board and are not built yet: the
// level controller's state, the overlay grid (honey and bubbles) and analytics. Each link is a plain slot with a harmless default, so the board runs on its
// own in tests; the owners fill the slots when they start.
//
//   BoardLinks& links = boardLinks();
//   links.isHoney = [](CellPos c) { return SpecialTileManager::instance().IsHoney(c); };
//
// The buses the board listens and raises on are those of game/core/event_buses.hpp:
// GameEvents() (GameController.events), UiEvents() and GuideEvents().
// Not supported: several boards at once.
#pragma once
#include "eng/core/function.hpp"
#include "eng/core/math.hpp"
#include "game/board/board_types.hpp"
#include "game/core/event_buses.hpp"

namespace eng {
class Object;
}
class BaseTile;

// Counters of the level statistics record that board actions raise.
enum class LevelStat { UseProp1, UseProp2, UseProp3, UseProp4, Deadlock };

struct BoardLinks {
  // Level controller (GameController.isOver, its level number, TryUseItemSkill).
  eng::Function<bool()> isLevelOver;
  eng::Function<int()> currentLevel;
  eng::Function<ItemSkill()> armedItemSkill;
  // Level controller: the board takes no input while the level waits for moves to arrive
  // (a revive's), though the level is not over.
  eng::Function<bool()> isBoardHeld;
  // Overlays (SpecialTileManager): honey locks a cell; a bubble pops when its tile is
  // linked ("pop" trigger) and bursts when its tile is removed.
  eng::Function<bool(CellPos)> isHoney;
  eng::Function<void(CellPos)> pokeBubble;
  eng::Function<void(CellPos)> burstBubble;
  // Duck collection when the board has settled; true when it started collecting.
  eng::Function<bool()> checkBottomIsDuckTile;
  // Tutorial analytics steps (the analytics module).
  eng::Function<void(int)> reportTutorialStep;
  // The player's tutorial step (0 for a new player; the release's guide hook stops after 7).
  eng::Function<int()> guideStep;
  // In-game display: does a colour goal ask for this tile's colour; the moves counter's
  // world position; the node overlays are shown under (its overlay layer).
  eng::Function<bool(const BaseTile*)> goalWantsTile;
  eng::Function<eng::Vec2()> stepCounterPos;
  eng::Function<eng::Object*()> specialTileParent;
  // Level controller: moves left, a statistics counter + 1, a special made (1 row, 2 column, 3 area).
  eng::Function<int()> remainingSteps;
  eng::Function<void(LevelStat)> addLevelStat;
  eng::Function<void(int)> userCreateSkill;
  // Where board sounds go instead of AudioManager (tests listen here); empty: AudioManager.
  eng::Function<void(int)> playSound;

  // Safe callers: a missing slot answers false / 0 / None and does nothing.
  bool LevelOver() const { return isLevelOver && isLevelOver(); }
  bool BoardHeld() const { return isBoardHeld && isBoardHeld(); }
  int Level() const { return currentLevel ? currentLevel() : 0; }
  ItemSkill ArmedSkill() const { return armedItemSkill ? armedItemSkill() : ItemSkill::None; }
  bool Honey(CellPos c) const { return isHoney && isHoney(c); }
  void PokeBubble(CellPos c) const { if (pokeBubble) pokeBubble(c); }
  void BurstBubble(CellPos c) const { if (burstBubble) burstBubble(c); }
  bool CollectDucks() const { return checkBottomIsDuckTile && checkBottomIsDuckTile(); }
  void TutorialStep(int step) const { if (reportTutorialStep) reportTutorialStep(step); }
  int GuideStep() const { return guideStep ? guideStep() : 0; }
  bool GoalWants(const BaseTile* t) const { return goalWantsTile && goalWantsTile(t); }
  eng::Vec2 StepCounterPos() const { return stepCounterPos ? stepCounterPos() : eng::Vec2{}; }
  eng::Object* SpecialParent() const { return specialTileParent ? specialTileParent() : nullptr; }
  int RemainingSteps() const { return remainingSteps ? remainingSteps() : 0; }
  void AddStat(LevelStat stat) const { if (addLevelStat) addLevelStat(stat); }
  void UserCreateSkill(int skill) const { if (userCreateSkill) userCreateSkill(skill); }
};

BoardLinks& boardLinks();
// Back to the defaults (tests).
void ResetBoardLinks();

// Plays a board sound: through the playSound slot when set, else AudioManager.
void PlayBoardSound(int soundId);

// Levels whose tutorial finger hides when a tile is touched: 1, 6, 11, 21, 37, 61, 81, 101.
bool IsGuideLevel(int level);
