#include "game/lobby/player_manager.hpp"

#include "eng/core/clock.hpp"
#include "game/level/level_links.hpp"

void PlayerManager::Init() {
  SingleManager<PlayerManager>::Init();
  mStarHelper = std::make_unique<StarHelper>();
  levelLinks().addSaveStar = [](int count) {
    if (PlayerManager::HasInstance() && PlayerManager::instance().HasStarHelper())
      PlayerManager::instance().GetStarHelper().AddSaveStar(count);
  };
  mUpdateLock = false;
}

void PlayerManager::update(float) {
  if (mUpdateLock) return;
  eng::clock().setTimeScale(_timeScale);
}

void PlayerManager::onDestroy() { levelLinks().addSaveStar = nullptr; }
