// HouseAdProvider: the advert network of the desktop build. It serves our own creatives
// (a level or a feature of the game) instead of a third-party network, behind the same
// operations and events a network SDK offers, so the placement rules above it run unchanged.
//
//   HouseAdProvider p; p.listener = &network; p.Init("5f3c9a1e");
//   p.LoadRewardedVideo(); p.ShowRewardedVideo();   // opened, started ... (on Tick)
//   p.Tick(dt);                                     // count-down; at 0: ended, rewarded
//   p.Close();                                      // the close button: closed
//
// Events follow a network's order: availability(true) once a video is loaded; on show
// opened then started; at the end of the count-down ended then rewarded; on close, closed
// (an early close skips ended and rewarded). Interstitials: ready once loaded; on show,
// show-succeeded then opened; on close, closed. Showing while nothing is ready raises the
// show-failed event. Availability is a setting: "always", "never" or "every:N" (only every
// N-th load request produces an advert).
// Not supported: several adverts on screen at once (a show while one runs fails).
#pragma once
#include <optional>
#include <string>

enum class AdKind { None, Rewarded, Interstitial };

// What the network reports; AdNetworkManager implements it.
class AdNetworkEvents {
 public:
  virtual ~AdNetworkEvents() = default;
  virtual void RewardedVideoAvailabilityChangedEvent(bool available) = 0;
  virtual void RewardedVideoAdOpenedEvent() = 0;
  virtual void RewardedVideoAdStartedEvent() = 0;
  virtual void RewardedVideoAdEndedEvent() = 0;
  virtual void RewardedVideoAdRewardedEvent(const std::string& rewardName, int amount) = 0;
  virtual void RewardedVideoAdClosedEvent() = 0;
  virtual void RewardedVideoAdShowFailedEvent(const std::string& error) = 0;
  virtual void InterstitialAdReadyEvent() = 0;
  virtual void InterstitialAdLoadFailedEvent(const std::string& error) = 0;
  virtual void InterstitialAdShowSucceededEvent() = 0;
  virtual void InterstitialAdShowFailedEvent(const std::string& error) = 0;
  virtual void InterstitialAdOpenedEvent() = 0;
  virtual void InterstitialAdClosedEvent() = 0;
  virtual void BannerAdLoadedEvent() = 0;
};

struct AdAvailability {
  int every = 1;  // 0: never; 1: always; N: every N-th load request
  // "always", "never" or "every:N" with N from 1; anything else: nullopt.
  static std::optional<AdAvailability> FromText(const std::string& text);
  static AdAvailability Parse(const std::string& text);  // unknown text: always
};

class HouseAdProvider {
 public:
  static constexpr float kAdvertSeconds = 5.f;

  AdNetworkEvents* listener = nullptr;
  AdAvailability availability;

  void Init(const std::string& appKey);
  const std::string& AppKey() const { return appKey_; }

  void LoadRewardedVideo();
  bool IsRewardedVideoAvailable() const { return videoReady_; }
  void ShowRewardedVideo();
  void LoadInterstitial();
  bool IsInterstitialReady() const { return insReady_; }
  void ShowInterstitial(const std::string& placement);
  void LoadBanner();
  void DisplayBanner() { bannerVisible_ = bannerLoaded_; }
  void HideBanner() { bannerVisible_ = false; }
  void DestroyBanner() { bannerVisible_ = bannerLoaded_ = false; }
  bool BannerVisible() const { return bannerVisible_; }
  void OnApplicationPause(bool paused) { paused_ = paused; }

  // The advert on screen: its kind, its creative, the seconds left of its count-down.
  AdKind Showing() const { return showing_; }
  int Creative() const { return creative_; }
  float SecondsLeft() const { return secondsLeft_; }
  // The count-down runs while the application is not paused.
  void Tick(float dt);
  // The close button: live from the start; a rewarded video closed early grants nothing.
  void Close();

 private:
  bool Fill();  // one load request: whether it produces an advert

  std::string appKey_;
  int requests_ = 0;
  int creativeCounter_ = 0;
  bool videoReady_ = false, insReady_ = false;
  bool bannerLoaded_ = false, bannerVisible_ = false;
  bool paused_ = false;
  AdKind showing_ = AdKind::None;
  int creative_ = 0;
  float secondsLeft_ = 0;
  bool ended_ = false;
};
