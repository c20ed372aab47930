/*
 * Feeds newly earned stars to the star meter and reapplies the time scale each frame.
 */
#include "game/lobby/player_manager.hpp"

#include "eng/core/clock.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/level_links.hpp"

void PlayerManager::Init() {
  SingleManager<PlayerManager>::Init();
  mStarHelper = std::make_unique<StarHelper>();
  // Stars already saved form the baseline, so they do not count as a gain.
  mCountedStars = DataManager::instance().playerInfo.StarCount();
  levelLinks().addSaveStar = [](int count) {
    if (PlayerManager::HasInstance() && PlayerManager::instance().HasStarHelper()) PlayerManager::instance().AddSaveStar(count);
  };
  mUpdateLock = false;
}

void PlayerManager::AddSaveStar(int count) {
  mStarHelper->AddSaveStar(count);
  // Counted here so the next frame's check does not add them again.
  mCountedStars += count;
}

void PlayerManager::TakeStoredStars() {
  if (!DataManager::HasInstance()) return;
  const int total = DataManager::instance().playerInfo.StarCount();
  // With 10 counted and a total of 13, the meter gets 3.
  if (total > mCountedStars) mStarHelper->AddSaveStar(total - mCountedStars);
  mCountedStars = total;
}

void PlayerManager::update(float) {
  if (mUpdateLock) return;
  TakeStoredStars();
  eng::clock().setTimeScale(_timeScale);
}

void PlayerManager::onDestroy() { levelLinks().addSaveStar = nullptr; }
