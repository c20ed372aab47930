/*
 * Advert requests from the game are forwarded to AdNetworkManager, while the ShowInsert methods
 * first decide whether an interstitial is due. playingLevel and levelRunning are hooks that may be
 * unset, in which case the adverts depending on them are not requested. A pause listener, held
 * from awake to onDestroy, drives the interstitial on return to the game.
 */
#include "game/services/ads_manager.hpp"

#include "eng/ui/application.hpp"
#include "game/services/sdk_manager.hpp"

namespace {
AdNetworkManager& Network() { return AdNetworkManager::instance(); }
}  // namespace

// The result is always false and does not tell whether a video was shown; the outcome arrives
// through the callbacks.
bool AdsManager::ShowHxRewardAds(VedioType placement, std::function<void()> finishCallback,
                                 std::function<void()> cancelCallback) {
  Network().ShowVedio(placement, std::move(finishCallback), std::move(cancelCallback));
  return false;
}

bool AdsManager::IsHxRewardAdLoaded() const { return Network().IsVedioReady(); }

bool AdsManager::ShowHxIntertitialAd(const std::string& placement, std::function<void()> finishCallback) {
  Network().ShowInsAd(InsType::Ins_Succ, placement);
  SdkManager::instance().OnInterstitialHandle = std::move(finishCallback);
  return false;
}

void AdsManager::ShowHxBannerAds() { Network().ShowBanner(); }

void AdsManager::ShowInsertSuccess() {
  // Counting from 0, the first success gives 1 and returns, the second gives 2 and asks for an
  // advert. The counter restarts even if no interstitial was ready.
  if (++callNum < 2) return;
  callNum = 0;
  ShowHxIntertitialAd(AdsPlacement::INSERT_PASS_NORMAL, nullptr);
}

void AdsManager::ShowInsertFailed() {
  // Only odd levels qualify: level 7 asks for an advert, level 8 does not.
  if (playingLevel && playingLevel() % 2 == 1) ShowHxIntertitialAd(AdsPlacement::INSERT_FAILED_NORMAL, nullptr);
}

void AdsManager::ShowInsertBackGame() {
  if (playingLevel && playingLevel() % 2 == 1) ShowHxIntertitialAd(AdsPlacement::INSERT_BACK_NORMAL, nullptr);
}

void AdsManager::ShowRewardLevelBox(std::function<void()> success, std::function<void()> cancel) {
  ShowHxRewardAds(VedioType::VEDIO_LEVELBOX, std::move(success), std::move(cancel));
}

void AdsManager::ShowRewardStarBox(std::function<void()> success, std::function<void()> cancel) {
  ShowHxRewardAds(VedioType::VEDIO_STARBOX, std::move(success), std::move(cancel));
}

void AdsManager::OnApplicationPause(bool paused) {
  Network().OnApplicationPause(paused);
  // Runs on resume only, and the odd-level rule still applies afterwards.
  if (!paused && levelRunning && levelRunning()) ShowInsertBackGame();
}

void AdsManager::awake() {
  pauseListener_ = eng::application().onPause.addListener([this](bool paused) { OnApplicationPause(paused); });
}

void AdsManager::onDestroy() {
  // The listener captures this, so it must be removed before the component goes away; 0 marks that
  // none is registered.
  if (pauseListener_) eng::application().onPause.removeListener(pauseListener_);
  pauseListener_ = 0;
}
