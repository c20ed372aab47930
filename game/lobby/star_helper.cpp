#include "game/lobby/star_helper.hpp"

#include "eng/core/log.hpp"
#include "game/data/data_manager.hpp"
#include "game/lobby/chest_manager.hpp"
#include "game/ui/ui_manager.hpp"

// A meter saved full holds stars that never flew in (the game closed before the lobby
// showed them): they fly at the next main page, whose landings make the chest.
StarHelper::StarHelper()
    : mCurStar(DataManager::instance().playerInfo.StarMeter()),
      mSaveStar(mCurStar >= LIMIT_STAR ? mCurStar - LIMIT_STAR + 1 : 0) {}

void StarHelper::AddSaveStar(int count) {
  eng::log::info("增加星星");
  mCurStar += count;
  mSaveStar += count;
  // Saved now so a star still in flight is not lost when the game closes before it lands.
  DataManager::instance().playerInfo.StarMeter(mCurStar);
}

void StarHelper::AddStar(int count) {
  mCurStar += count;
  CheckStarFull();
}

void StarHelper::GetSaveStar(int& count) {
  count = mSaveStar;
  mSaveStar = 0;
}

void StarHelper::CheckStarFull() {
  if (mCurStar >= LIMIT_STAR) {
    // Subtracting keeps the surplus: 23 stars give a chest and leave 3. It happens before the
    // events, so a listener that asks GetStarCount sees 3.
    mCurStar -= LIMIT_STAR;
    ChestManager::instance().AddStarChestCount();
    UIManager::instance().UIevents.NotifyEvent(UIEventID::PLAYER_STAR_FULL, true);
  }
  OnStarChange();
}

void StarHelper::OnStarChange() {
  DataManager::instance().playerInfo.StarMeter(mCurStar);
  UIManager::instance().UIevents.NotifyEvent(UIEventID::PLAYER_STAR_CHANGE);
}
