// SdkManager: the account channel the player is signed in through, the sign-in requests
// forwarded to that channel's wrapper, and the completion messages the native side sends
// by name (advert completion, interstitial close, share, sign-in and sign-out results).
//
//   SdkManager::instance().OnAdsComplateHandle = [] { ... };   // before showing a video
//   SdkManager::instance().Deliver("OnAdsComplateCallback", "complete");
//
// Deliver is the one way in for a native message: the platform layer (and the automation
// command "native") name the message and give its text. Other modules add messages of
// their own with SetNativeHandler; a handler of the same name replaces the old one.
// The advert callbacks are held here and nowhere else: AdNetworkManager stores a video's
// OnAdsComplateHandle / OnAdsCancelHandle and AdsManager an interstitial's
// OnInterstitialHandle, and the house provider's own events end in OnAdsComplateCallback
// and OnInterstitialClose as a native message would.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/core/singleton.hpp"

enum class LoginChanel { local = 0, facebook = 1, ios = 2, google = 3 };

class SdkManager : public SingleTon<SdkManager> {
 public:
  using NativeHandler = std::function<void(const std::string& text)>;

  bool NativeAds = false;
  std::function<void()> OnAdsComplateHandle, OnAdsCancelHandle, OnInterstitialHandle, OnShareHandle, OnLoginHandle,
      OnLogOutHandle;
  std::function<void(bool)> OnAdsMaskHandle;

  int GetLoginChanel() const;
  void SetLoginChanel(int chanel);
  void SetLoginChanel(const std::string& msg);  // "facebook" 1, "ios" 2, "google" 3, else 0
  int GetChannelId() const;                     // the stored channel when 1..3, else 0

  void Login(LoginChanel chenel, std::function<void()> callfunc);
  void AutoLogin();
  void LogOut();
  void GetUserInfo();
  std::string GetUserID();

  void OpenNativeAds() { NativeAds = true; }
  void CloseNativeAds() { NativeAds = false; }

  // Native messages.
  void OnDidOpenVedio(const std::string& msg);
  void OnAdsComplateCallback(const std::string& msg);
  void OnInterstitialClose(const std::string& msg);
  void OnShareSuccess(const std::string& msg);
  void OnComplateLogin(const std::string& msg);
  void OnComplateLoginOut(const std::string& msg);
  void OnGetUserInfo(const std::string&) {}

  // Runs the handler named `name` with `text`; false when no message has that name.
  bool Deliver(const std::string& name, const std::string& text);
  void SetNativeHandler(const std::string& name, NativeHandler handler);
  bool HasNativeHandler(const std::string& name) const { return handlers_.count(name) != 0; }

  // The identifier for a player who is not signed in (set at start-up; empty until then).
  std::function<std::string()> deviceId;

 private:
  friend class SingleTon<SdkManager>;
  SdkManager();
  std::map<std::string, NativeHandler> handlers_;
};
