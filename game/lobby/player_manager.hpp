// PlayerManager: owns the star meter and keeps the engine's time scale at its setting.
//
//   PlayerManager::instance().Init();     // start-up, after DataManager and ChestManager
//   PlayerManager::instance().GetStarHelper().AddStar(1);
//
// Init() creates the meter from the saved record and connects the win screen to it
// (stars a won level earns go to AddSaveStar). Stars can reach the saved total by other
// ways than a win (a restart stores the stars the attempt reached, and the win then adds
// none): each frame whatever the total gained beyond what the meter was given goes to
// AddSaveStar too, so every star counted once on the total lands on the meter once.
// Until Init the manager does nothing each frame.
#pragma once
#include <memory>

#include "game/core/single_manager.hpp"
#include "game/lobby/star_helper.hpp"

class PlayerManager : public SingleManager<PlayerManager> {
 public:
  void Init() override;
  StarHelper& GetStarHelper() { return *mStarHelper; }
  bool HasStarHelper() const { return mStarHelper != nullptr; }
  void InitEvent() {}
  void OnRefreshNewDay() {}

  void update(float dt) override;
  void onDestroy() override;

 private:
  void AddSaveStar(int count);  // from the win screen
  void TakeStoredStars();       // the total's gain the meter has not been given
  float _timeScale = 1;
  std::unique_ptr<StarHelper> mStarHelper;
  bool mUpdateLock = true;
  int mCountedStars = 0;  // the saved star total the meter has been given
};
