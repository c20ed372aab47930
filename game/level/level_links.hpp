// The level screens' links to modules that are not part of the level flow: the board's
// end-of-level routines and special tiles, and the advertising service. Each link is a
// slot with a harmless default, filled by its owner at start-up (as BoardLinks is).
//
//   levelLinks().clearAllSkillTile = [] { return TileManager::instance().ClearAllSkillTile(); };
//   levelLinks().showRewardedVideo = [](int kind, std::function<void(bool)> done) { ... };
//
// Defaults: no board routine (the win screen goes straight to the result), no goal
// report or praise due, no special tile placed, no advert available (a rewarded video
// reports "not watched" at once, an interstitial is skipped), no star meter (earned stars
// only reach the saved total), no play time.
#pragma once
#include <functional>
#include <string>

#include "eng/core/routine.hpp"

struct LevelLinks {
  // Board (end of level): fire every special tile left; turn the remaining moves into
  // special tiles and fire them (spends the moves through GC_StepIn).
  std::function<eng::Routine()> clearAllSkillTile;
  std::function<eng::Routine()> remainingStepCreateSkillTile;
  // Board: a random ordinary tile receives skill `buffId` (pre-level boosters).
  std::function<void(int buffId)> createSkillTile;
  // Board: goal reports that moves have started are still to come (a popped bubble's
  // report lands later; a release still running, such as a duck's, reports at its end).
  std::function<bool()> goalReportsDue;
  // Board: seconds until the praise banner of the last release has played (0: none).
  std::function<float()> praiseTimeLeft;
  // Board: the remaining-moves conversion is running; ask it to skip.
  std::function<bool()> isDoingSkip;
  std::function<void()> skipRemainingStep;
  // Adverts: a rewarded video of `kind` (1 revive); `done(true)` when watched to the end.
  std::function<void(int kind, std::function<void(bool watched)> done)> showRewardedVideo;
  // Adverts: an interstitial at a placement ("win", "lose", "home").
  std::function<void(const std::string& placement)> showInterstitial;
  // Tutorial: a stage has started and not ended (its overlay may be on show).
  std::function<bool()> guideStepShowing;
  // Star meter: stars a won level just earned, to fly into the lobby's meter.
  std::function<void(int count)> addSaveStar;
  // Wall clock: the play time of the current level, in seconds, and its reset at a
  // level's start (no clock: no play time counted).
  std::function<float()> playTime;
  std::function<void()> resetPlayTime;
};

LevelLinks& levelLinks();
void ResetLevelLinks();  // tests

// Safe callers.
bool GoalReportsDue();
float PraiseTimeLeft();
void ShowRewardedVideo(int kind, std::function<void(bool)> done);
void ShowInterstitial(const std::string& placement);
void AddSaveStar(int count);
