// AdsManager: the game-facing advert service and its placement rules.
//
//   AdsManager::instance().ShowHxRewardAds(VedioType::VEDIO_RELIFE, onWatched, onCancelled);
//   AdsManager::instance().ShowInsertSuccess();   // after a won level above 10
//   AdsManager::instance().ShowInsertFailed();    // the lose screen's retry, above 10
//   AdsManager::instance().ShowInsertBackGame();  // the pause panel's home button
//
// Win interstitial: every second win of the run ("insert_pass_normal"). Retry and
// back-to-game interstitials: only while an odd-numbered level is played. Resuming the
// application while a level runs shows the back-to-game one. The level's state reaches
// this low module through two links filled at start-up (defaults: level 0, not running).
// Every request leaves its callbacks with SdkManager (a video's success and cancel, an
// interstitial's finish, which runs when that interstitial closes), where the provider's
// events and a native completion message both find them.
#pragma once
#include <functional>
#include <string>

#include "game/core/single_manager.hpp"
#include "game/services/ad_network_manager.hpp"

class AdsManager : public SingleManager<AdsManager> {
 public:
  bool ShowHxRewardAds(VedioType placement, std::function<void()> finishCallback,
                       std::function<void()> cancelCallback);
  bool IsHxRewardAdLoaded() const;
  bool ShowHxIntertitialAd(const std::string& placement, std::function<void()> finishCallback);
  bool IsHxIntertitialAdLoaded() const { return true; }
  void ShowHxBannerAds();
  void ShowInsertSuccess();
  void ShowInsertFailed();
  void ShowInsertBackGame();
  void ShowRewardLevelBox(std::function<void()> success, std::function<void()> cancel);
  void ShowRewardStarBox(std::function<void()> success, std::function<void()> cancel);
  bool LoadAds() { return false; }
  void ShowNativeAds() {}
  void ShowNativeAd() {}
  void RemoveNativeAd() {}
  void SetNativeAdVisible(bool) {}
  // The application was paused or resumed (focus lost or gained); the application's pause
  // signal (eng/ui/application.hpp) calls it for as long as this manager lives.
  void OnApplicationPause(bool paused);

  int callNum = 0;
  // Links to the level flow: the number of the level being played, and whether it runs.
  std::function<int()> playingLevel;
  std::function<bool()> levelRunning;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  int pauseListener_ = 0;
};
