/*
 * Plays one advert at a time and reports each step to the listener. Loading sets a ready flag,
 * showing uses it up and starts the count-down, Tick runs that down and Close takes the advert
 * off. Videos and interstitials share the count-down and the request counter. State changes before
 * the listener is called, so a handler that calls back in sees the new state.
 */
#include "game/services/house_ad_provider.hpp"

#include <charconv>
#include <string_view>

std::optional<AdAvailability> AdAvailability::FromText(const std::string& text) {
  if (text == "always") return AdAvailability{1};
  if (text == "never") return AdAvailability{0};
  constexpr std::string_view kEvery = "every:";
  if (text.rfind(kEvery, 0) != 0) return std::nullopt;
  const char* first = text.data() + kEvery.size();
  const char* last = text.data() + text.size();
  int n = 0;
  const auto [end, error] = std::from_chars(first, last, n);
  // The whole rest must be a number from 1: "every:3" gives 3, while "every:", "every:0" and
  // "every:3x" are refused.
  if (error != std::errc() || end != last || first == last || n < 1) return std::nullopt;
  return AdAvailability{n};
}

AdAvailability AdAvailability::Parse(const std::string& text) { return FromText(text).value_or(AdAvailability{1}); }

void HouseAdProvider::Init(const std::string& appKey) { appKey_ = appKey; }

bool HouseAdProvider::Fill() {
  if (availability.every <= 0) return false;
  // Both kinds of advert count together: with every at 2, a video load as request 1 gets nothing
  // and an interstitial load as request 2 is filled.
  ++requests_;
  return requests_ % availability.every == 0;
}

void HouseAdProvider::LoadRewardedVideo() {
  // The ready test comes first so that a needless load does not use up a request.
  if (videoReady_ || !Fill()) return;
  videoReady_ = true;
  if (listener) listener->RewardedVideoAvailabilityChangedEvent(true);
}

void HouseAdProvider::LoadInterstitial() {
  if (insReady_) return;
  if (!Fill()) {
    if (listener) listener->InterstitialAdLoadFailedEvent("no fill");
    return;
  }
  insReady_ = true;
  if (listener) listener->InterstitialAdReadyEvent();
}

void HouseAdProvider::LoadBanner() {
  if (bannerLoaded_) return;
  bannerLoaded_ = true;
  if (listener) listener->BannerAdLoadedEvent();
}

void HouseAdProvider::ShowRewardedVideo() {
  // A show refused because another advert is running leaves videoReady_ set, so the video can be
  // shown later.
  if (!videoReady_ || showing_ != AdKind::None) {
    if (listener) listener->RewardedVideoAdShowFailedEvent("no video ready");
    return;
  }
  videoReady_ = false;
  showing_ = AdKind::Rewarded;
  creative_ = creativeCounter_++;
  secondsLeft_ = kAdvertSeconds;
  ended_ = false;
  if (listener) listener->RewardedVideoAvailabilityChangedEvent(false);
  if (listener) listener->RewardedVideoAdOpenedEvent();
  if (listener) listener->RewardedVideoAdStartedEvent();
}

void HouseAdProvider::ShowInterstitial(const std::string& /*placement*/) {
  if (!insReady_ || showing_ != AdKind::None) {
    if (listener) listener->InterstitialAdShowFailedEvent("no interstitial ready");
    return;
  }
  insReady_ = false;
  showing_ = AdKind::Interstitial;
  creative_ = creativeCounter_++;
  secondsLeft_ = kAdvertSeconds;
  ended_ = false;
  if (listener) listener->InterstitialAdShowSucceededEvent();
  if (listener) listener->InterstitialAdOpenedEvent();
}

void HouseAdProvider::Tick(float dt) {
  // ended_ keeps the reward to one per showing, since the advert stays up until Close.
  if (showing_ == AdKind::None || paused_ || ended_) return;
  secondsLeft_ -= dt;
  if (secondsLeft_ > 0) return;
  secondsLeft_ = 0;
  ended_ = true;
  if (showing_ == AdKind::Rewarded && listener) {
    listener->RewardedVideoAdEndedEvent();
    listener->RewardedVideoAdRewardedEvent("Revive", 1);
  }
}

void HouseAdProvider::Close() {
  // The kind is remembered and cleared first, so a closed handler can start the next advert.
  // Closing with nothing on screen raises no event.
  const AdKind was = showing_;
  showing_ = AdKind::None;
  if (!listener) return;
  if (was == AdKind::Rewarded) listener->RewardedVideoAdClosedEvent();
  else if (was == AdKind::Interstitial) listener->InterstitialAdClosedEvent();
}
