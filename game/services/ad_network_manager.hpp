// AdNetworkManager: the game's side of the advert network. It owns the provider, asks it
// for videos, interstitials and the banner, and turns its events into the game's reactions:
// analytics reports, the player's AdNum, the stored video callbacks.
//
//   AdNetworkManager::instance().Init();                       // start-up: key, first loads
//   AdNetworkManager::instance().ShowVedio(VedioType::VEDIO_RELIFE, onWatched, onCancelled);
//   AdNetworkManager::instance().ShowInsAd(InsType::Ins_Succ, "insert_pass_normal");
//
// One rewarded video is in flight at a time: a new request replaces the stored callbacks;
// a request the provider cannot serve leaves them waiting for the next video's events.
// The callbacks live in SdkManager (OnAdsComplateHandle, OnAdsCancelHandle), the one place
// a native completion message also reaches: the reward event runs the success through
// SdkManager::OnAdsComplateCallback("complete"), a close without a reward the cancel, and
// whichever comes first clears both, so a video pays out once whoever reports its end.
// An interstitial's close runs SdkManager::OnInterstitialClose (its finish callback).
// The provider's count-down runs on this component's frame update.
// Interstitials: shown only when one is ready, otherwise a load is started. The banner is
// loaded at start-up and hidden as soon as it arrives.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/core/single_manager.hpp"
#include "game/services/house_ad_provider.hpp"

enum class VedioType : std::uint8_t {
  GOLD_RELIFE = 0, VEDIO_RELIFE = 1, VEDIO_BUYSKILL1 = 2, VEDIO_BUYSKILL2 = 3, VEDIO_BUYSKILL3 = 4,
  VEDIO_HEART = 5, VEDIO_GOID = 6, VEDIO_STARBOX = 7, VEDIO_SHOPCOIN = 8, VEDIO_RETRYCOIN = 9,
  VEDIO_PROCOIN = 10, VEDIO_VORNCOUNT = 11, VEDIO_LEVELBOX = 12,
};
enum class InsType : std::uint8_t { Ins_Succ = 0, Ins_Fail = 1, Ins_ExitGame = 2 };

namespace AdsPlacement {
inline constexpr const char* INSERT_PASS_NORMAL = "insert_pass_normal";
inline constexpr const char* INSERT_FAILED_NORMAL = "insert_failed_normal";
inline constexpr const char* INSERT_BACK_NORMAL = "insert_back_normal";
inline constexpr const char* REWARD_LEVEL_REWARD = "LevelBox";
inline constexpr const char* REWARD_STAR_REWARD = "StarBox";
inline constexpr const char* REWARD_REVIVAL_REWARD = "AdRevive";
}  // namespace AdsPlacement

// The analytics location of a video kind: kinds 1..12 have a label, others the empty text.
std::string GetAdLiByVedioType(VedioType type);

// The application key handed to the provider.
inline constexpr const char* kAdAppKey = "5f3c9a1e";
// Preference that selects the provider's availability ("always", "never", "every:N").
inline constexpr const char* kAdAvailabilityKey = "AdAvailability";

class AdNetworkManager : public SingleManager<AdNetworkManager>, public AdNetworkEvents {
 public:
  // The fill setting from the command line, over the stored preference (nullopt: none).
  static void SetAvailabilityOverride(std::optional<std::string> mode);
  void Init() override;
  void LoadAd();
  void LoadBanner();
  void LoadVedio() { provider.LoadRewardedVideo(); }
  bool IsVedioReady() const { return provider.IsRewardedVideoAvailable(); }
  void ShowVedio(VedioType _type, std::function<void()> _succ, std::function<void()> _fail);
  void ShowInsAd(InsType _insType, const std::string& _name);
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  // "insert_pass_normal" "Home", "insert_failed_normal" "Retry", anything else "Home".
  std::string GetStrInsLocation() const;
  void OnApplicationPause(bool paused);

  // The advert window's close button.
  void CloseAdvert() { provider.Close(); }
  // Every advert that has closed, interstitial or video (screens and tests follow it).
  int ClosedCount() const { return closedCount; }

  HouseAdProvider provider;
  bool isReward = false;
  VedioType _vedioType = VedioType::GOLD_RELIFE;
  InsType insType = InsType::Ins_Succ;
  std::string _insName;
  bool IsLoadBanner = false;

  // Provider events.
  void RewardedVideoAvailabilityChangedEvent(bool available) override;
  void RewardedVideoAdOpenedEvent() override;
  void RewardedVideoAdStartedEvent() override;
  void RewardedVideoAdEndedEvent() override;
  void RewardedVideoAdRewardedEvent(const std::string& rewardName, int amount) override;
  void RewardedVideoAdClosedEvent() override;
  void RewardedVideoAdShowFailedEvent(const std::string& error) override;
  void InterstitialAdReadyEvent() override;
  void InterstitialAdLoadFailedEvent(const std::string& error) override;
  void InterstitialAdShowSucceededEvent() override;
  void InterstitialAdShowFailedEvent(const std::string& error) override;
  void InterstitialAdOpenedEvent() override;
  void InterstitialAdClosedEvent() override;
  void BannerAdLoadedEvent() override;

 protected:
  void update(float dt) override { provider.Tick(dt); }

 private:
  int closedCount = 0;
};
