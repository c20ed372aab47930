/*
 * Holds the one table of optional callbacks through which the level screens reach other modules,
 * and wraps some of its slots in callers that cope with an empty one.
 */
#include "game/level/level_links.hpp"

LevelLinks& levelLinks() {
  // Allocated once and never deleted, so the slots remain usable while other statics are destroyed
  // at exit.
  static LevelLinks* links = new LevelLinks();
  return *links;
}

// Assigns in place, so references already taken from levelLinks() stay valid.
void ResetLevelLinks() { levelLinks() = LevelLinks{}; }

float PraiseTimeLeft() { return levelLinks().praiseTimeLeft ? levelLinks().praiseTimeLeft() : 0; }
bool GoalReportsDue() { return levelLinks().goalReportsDue && levelLinks().goalReportsDue(); }

void ShowRewardedVideo(int kind, std::function<void(bool)> done) {
  if (levelLinks().showRewardedVideo) levelLinks().showRewardedVideo(kind, std::move(done));
  else if (done) done(false);
}

void ShowInterstitial(const std::string& placement) {
  if (levelLinks().showInterstitial) levelLinks().showInterstitial(placement);
}

void AddSaveStar(int count) {
  if (levelLinks().addSaveStar) levelLinks().addSaveStar(count);
}
