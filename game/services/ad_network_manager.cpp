/*
 * Passes the game's advert requests to the provider and turns the provider's events into
 * callbacks, analytics and reloads. Init registers this object as listener, and later results
 * arrive through the event methods. A rewarded video reports through the two handlers held by
 * SdkManager, while the type or placement name remembered at the request labels the analytics sent
 * afterwards. The reward flag links the reward event to the close event that follows it.
 */
#include "game/services/ad_network_manager.hpp"

#include "eng/core/log.hpp"
#include "eng/platform/prefs.hpp"
#include "game/data/data_manager.hpp"
#include "game/services/analytics.hpp"
#include "game/services/sdk_manager.hpp"

// Types start at 1, so the label sits one place lower: 7 reads labels[6], "StarBox". The range
// check keeps other values from indexing outside the table.
std::string GetAdLiByVedioType(VedioType type) {
  static const char* const labels[] = {"AdRevive", "Prop1", "Prop2", "Prop3", "AddLife", "", "StarBox",
                                       "Coins100", "FailCoin", "PropCoin", "StarReward", "LevelBox"};
  const int v = static_cast<int>(type);
  return v >= 1 && v <= 12 ? labels[v - 1] : "";
}

namespace {
// The texts the provider's video end sends down the native completion path.
constexpr const char* kVideoComplete = "complete";
constexpr const char* kVideoClosed = "closed";

// Held in a function-local static, so it can be set before the manager exists. Init reads it once;
// a later change has no effect until Init runs again.
std::optional<std::string>& AvailabilityOverride() {
  static std::optional<std::string> mode;
  return mode;
}
}  // namespace

void AdNetworkManager::SetAvailabilityOverride(std::optional<std::string> mode) { AvailabilityOverride() = std::move(mode); }

void AdNetworkManager::Init() {
  eng::log::info("AdNetworkManager: initialising the advert network");
  // Set before the provider starts, so events raised during initialising or loading already have a
  // receiver.
  provider.listener = this;
  const std::optional<std::string>& mode = AvailabilityOverride();
  // The override wins over the stored preference, and "always" applies when neither is present.
  provider.availability = AdAvailability::Parse(mode ? *mode : eng::prefs().getString(kAdAvailabilityKey, "always"));
  provider.Init(kAdAppKey);
  provider.LoadRewardedVideo();
  LoadAd();
}

void AdNetworkManager::LoadAd() {
  provider.LoadInterstitial();
  LoadBanner();
}

void AdNetworkManager::LoadBanner() { provider.LoadBanner(); }

// Handlers and type are stored before the show call because the events that use them may follow at
// once. There is one pair of handlers, so a new request replaces the previous pair.
void AdNetworkManager::ShowVedio(VedioType _type, std::function<void()> _succ, std::function<void()> _fail) {
  SdkManager& sdk = SdkManager::instance();
  sdk.OnAdsComplateHandle = std::move(_succ);
  sdk.OnAdsCancelHandle = std::move(_fail);
  _vedioType = _type;
  provider.ShowRewardedVideo();
}

void AdNetworkManager::ShowInsAd(InsType _insType, const std::string& _name) {
  // When nothing is ready, this call only starts a load and shows nothing. The remembered name and
  // type stay those of the last interstitial that was shown.
  if (!provider.IsInterstitialReady()) {
    provider.LoadInterstitial();
    return;
  }
  _insName = _name;
  insType = _insType;
  provider.ShowInterstitial(_name);
}

void AdNetworkManager::ShowBanner() {
  eng::log::info("ShowBanner");
  if (!IsLoadBanner) LoadBanner();
  provider.DisplayBanner();
}

void AdNetworkManager::HideBanner() {
  eng::log::info("HideBanner");
  provider.HideBanner();
}

void AdNetworkManager::DestroyBanner() {
  provider.HideBanner();
  provider.DestroyBanner();
  // Makes the next ShowBanner request a fresh load.
  IsLoadBanner = false;
}

// Depends on the name from the last ShowInsAd that got through; every name but the failed-level
// placement counts as "Home".
std::string AdNetworkManager::GetStrInsLocation() const {
  if (_insName == AdsPlacement::INSERT_FAILED_NORMAL) return "Retry";
  return "Home";
}

void AdNetworkManager::OnApplicationPause(bool paused) {
  eng::log::info(std::string("AdNetworkManager: application ") + (paused ? "paused" : "resumed"));
  provider.OnApplicationPause(paused);
}

void AdNetworkManager::RewardedVideoAvailabilityChangedEvent(bool available) {
  eng::log::info(std::string("RewardedVideoAvailabilityChangedEvent ") + (available ? "true" : "false"));
}

void AdNetworkManager::RewardedVideoAdOpenedEvent() {
  eng::log::info("RewardedVideoAdOpenedEvent");
  AnalyticsAd(GetAdLiByVedioType(_vedioType), "Ad_Show");
}

void AdNetworkManager::RewardedVideoAdStartedEvent() { eng::log::info("RewardedVideoAdStartedEvent"); }
void AdNetworkManager::RewardedVideoAdEndedEvent() { eng::log::info("RewardedVideoAdEndedEvent"); }

// Runs the success handler here, before the video is closed. The amount is only logged: a reward
// of 5 still raises the advert count by 1.
void AdNetworkManager::RewardedVideoAdRewardedEvent(const std::string& rewardName, int amount) {
  eng::log::info("RewardedVideoAdRewardedEvent " + std::to_string(amount) + " " + rewardName);
  isReward = true;
  AnalyticsAd(GetAdLiByVedioType(_vedioType), "Ad_Reward");
  PlayerInfo& player = DataManager::instance().playerInfo;
  player.AdNum(player.AdNum() + 1);
  SdkManager::instance().OnAdsComplateCallback(kVideoComplete);
}

void AdNetworkManager::RewardedVideoAdClosedEvent() {
  eng::log::info("RewardedVideoAdClosedEvent");
  ++closedCount;
  // After a reward both callbacks are gone already; without one the cancel runs and clears both.
  if (!isReward) SdkManager::instance().OnAdsComplateCallback(kVideoClosed);
  // Cleared for the next video; left set, it would make a later unrewarded close skip the cancel
  // handler.
  isReward = false;
  provider.LoadRewardedVideo();
}

void AdNetworkManager::RewardedVideoAdShowFailedEvent(const std::string& error) {
  eng::log::info("RewardedVideoAdShowFailedEvent " + error);
  provider.LoadRewardedVideo();
}

void AdNetworkManager::InterstitialAdReadyEvent() { eng::log::info("InterstitialAdReadyEvent"); }
void AdNetworkManager::InterstitialAdLoadFailedEvent(const std::string& error) {
  eng::log::info("InterstitialAdLoadFailedEvent " + error);
}

void AdNetworkManager::InterstitialAdShowSucceededEvent() {
  eng::log::info("InterstitialAdShowSucceededEvent");
  AnalyticsInterstitial("InsertAD_Show", GetStrInsLocation());
}

void AdNetworkManager::InterstitialAdShowFailedEvent(const std::string& error) {
  eng::log::info("InterstitialAdShowFailedEvent " + error);
}

void AdNetworkManager::InterstitialAdOpenedEvent() { eng::log::info("InterstitialAdOpenedEvent"); }

// The placement name is still that of the advert just closed, so show and close events carry the
// same location. The next interstitial is requested before SdkManager is told, so loading has
// begun by the time the game carries on.
void AdNetworkManager::InterstitialAdClosedEvent() {
  eng::log::info("InterstitialAdClosedEvent");
  ++closedCount;
  AnalyticsInterstitial("InsertAD_Close", GetStrInsLocation());
  eng::prefs().setInt("QNW2DIsFirstShowInsAd", 1);
  provider.LoadInterstitial();
  SdkManager::instance().OnInterstitialClose("");
}

void AdNetworkManager::BannerAdLoadedEvent() {
  // Lets later ShowBanner calls display without loading again, until DestroyBanner clears it.
  IsLoadBanner = true;
  eng::log::info("BannerAdLoadedEvent");
  provider.HideBanner();
}
