/*
 * Routes sign-in work by one stored number, the login channel, and turns named native messages
 * into calls of stored callbacks. Login, AutoLogin, GetUserInfo and GetUserID each read the
 * channel afresh from the preferences, so it must be stored before they can reach the right
 * wrapper. In the other direction, Deliver looks a message up in handlers_ and the handler runs
 * whatever callback is set at that moment. Advert callbacks serve one message and are then
 * cleared; the share, sign-in and sign-out callbacks stay set.
 */
#include "game/services/sdk_manager.hpp"

#include <utility>

#include "eng/platform/prefs.hpp"
#include "game/data/pref_keys.hpp"
#include "game/services/facebook_util.hpp"
#include "game/services/ios_login_manager.hpp"

namespace {

// Takes the callback out before running it, so a callback that sets a new one keeps it.
void RunOnce(std::function<void()>& slot) {
  std::function<void()> f = std::exchange(slot, nullptr);
  if (f) f();
}

}  // namespace

SdkManager::SdkManager() {
  // The lambdas hold this, so they stay bound to this one object; a copy's table would still call
  // the original.
  handlers_ = {
      {"OnDidOpenVedio", [this](const std::string& t) { OnDidOpenVedio(t); }},
      {"OnAdsComplateCallback", [this](const std::string& t) { OnAdsComplateCallback(t); }},
      {"OnInterstitialClose", [this](const std::string& t) { OnInterstitialClose(t); }},
      {"OnShareSuccess", [this](const std::string& t) { OnShareSuccess(t); }},
      {"OnComplateLogin", [this](const std::string& t) { OnComplateLogin(t); }},
      {"OnComplateLoginOut", [this](const std::string& t) { OnComplateLoginOut(t); }},
      {"OnGetUserInfo", [this](const std::string& t) { OnGetUserInfo(t); }},
  };
}

int SdkManager::GetLoginChanel() const { return eng::prefs().getInt(PrefKeys::LOGIN_CHANEL, 0); }

void SdkManager::SetLoginChanel(int chanel) {
  eng::prefs().setInt(PrefKeys::LOGIN_CHANEL, chanel);
  PersistPrefs();
}

void SdkManager::SetLoginChanel(const std::string& msg) {
  // Text that matches no known name leaves the channel at local, so an unknown sign-in result is
  // stored as 0.
  int chanel = static_cast<int>(LoginChanel::local);
  if (msg == "facebook") chanel = static_cast<int>(LoginChanel::facebook);
  else if (msg == "ios") chanel = static_cast<int>(LoginChanel::ios);
  else if (msg == "google") chanel = static_cast<int>(LoginChanel::google);
  SetLoginChanel(chanel);
}

int SdkManager::GetChannelId() const {
  const int chanel = GetLoginChanel();
  // A stored 3 gives 3, while a stored 7 or -1 gives 0.
  return chanel >= 1 && chanel <= 3 ? chanel : 0;
}

void SdkManager::Login(LoginChanel chenel, std::function<void()> callfunc) {
  // Only ios and facebook start a request here; for another channel nothing happens and callfunc
  // is not run.
  if (chenel == LoginChanel::ios) {
    // An empty handler replaces the earlier one, so an OnComplateLogin message arriving now stores
    // its channel without running a leftover callback.
    OnLoginHandle = [] {};
    IOSLoginManager::getInstance().Login(
        [this, callfunc] {
          LogOut();
          // Stored before callfunc and GetUserInfo, because GetUserInfo picks its wrapper from the
          // stored channel.
          SetLoginChanel(std::string("ios"));
          if (callfunc) callfunc();
          GetUserInfo();
        },
        nullptr);
  } else if (chenel == LoginChanel::facebook) {
    LogOut();
    FacebookUtil::Login([this, callfunc] {
      if (callfunc) callfunc();
      GetUserInfo();
    });
  }
}

void SdkManager::AutoLogin() {
  const int chanel = GetLoginChanel();
  if (chanel == static_cast<int>(LoginChanel::ios)) IOSLoginManager::getInstance().AutoLogin();
  else if (chanel == static_cast<int>(LoginChanel::facebook)) FacebookUtil::AutoLogin();
  GetUserInfo();
}

void SdkManager::LogOut() {
  const int chanel = GetLoginChanel();
  if (chanel == static_cast<int>(LoginChanel::ios)) {
    SetLoginChanel(std::string("ios"));
  } else if (chanel == static_cast<int>(LoginChanel::facebook)) {
    FacebookUtil::LogOut();
    SetLoginChanel(std::string("facebook"));
  }
}

void SdkManager::GetUserInfo() {
  const int chanel = GetLoginChanel();
  if (chanel == static_cast<int>(LoginChanel::ios)) IOSLoginManager::getInstance().GetUserInfo();
  else if (chanel == static_cast<int>(LoginChanel::facebook)) FacebookUtil::GetUserInfo();
}

std::string SdkManager::GetUserID() {
  const int chanel = GetLoginChanel();
  if (chanel == static_cast<int>(LoginChanel::ios)) return eng::prefs().getString(PrefKeys::APPLE_USER_ID, "null");
  if (chanel == static_cast<int>(LoginChanel::facebook)) return FacebookUtil::GetUserID();
  // Reached for local and google alike; before deviceId is set the result is an empty string.
  return deviceId ? deviceId() : std::string();
}

void SdkManager::OnDidOpenVedio(const std::string&) {
  if (OnAdsMaskHandle) OnAdsMaskHandle(false);
}

void SdkManager::OnAdsComplateCallback(const std::string& msg) {
  // Both callbacks are taken out before either runs, so one that starts the next advert can set a
  // new pair without losing it here. The one not chosen is dropped.
  std::function<void()> complete = std::exchange(OnAdsComplateHandle, nullptr);
  std::function<void()> cancel = std::exchange(OnAdsCancelHandle, nullptr);
  // Cleared before the callback, which may open another advert and set the flag again.
  NativeAds = false;
  // Any text other than "complete" counts as a cancel, the empty text included.
  if (msg == "complete") {
    if (complete) complete();
  } else if (cancel) {
    cancel();
  }
}

void SdkManager::OnInterstitialClose(const std::string&) {
  NativeAds = false;
  RunOnce(OnInterstitialHandle);
}

void SdkManager::OnShareSuccess(const std::string&) {
  if (OnShareHandle) OnShareHandle();
}

void SdkManager::OnComplateLogin(const std::string& msg) {
  SetLoginChanel(msg);
  if (OnLoginHandle) OnLoginHandle();
}

void SdkManager::OnComplateLoginOut(const std::string&) {
  SetLoginChanel(static_cast<int>(LoginChanel::local));
  if (OnLogOutHandle) OnLogOutHandle();
}

bool SdkManager::Deliver(const std::string& name, const std::string& text) {
  const auto it = handlers_.find(name);
  if (it == handlers_.end()) return false;
  NativeHandler handler = it->second;  // a handler may replace itself while it runs
  handler(text);
  return true;
}

void SdkManager::SetNativeHandler(const std::string& name, NativeHandler handler) {
  // An empty handler removes the name, built-in messages included, and Deliver then answers false
  // for it.
  if (handler) handlers_[name] = std::move(handler);
  else handlers_.erase(name);
}
