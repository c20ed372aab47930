// The platform's own account sign-in, on an AccountProvider (the local account on the
// desktop). Until Start gives it a provider, automatic sign-in does nothing and a sign-in
// request fails. A signed-in account's identifier and nickname go to the stored
// preferences "LocalKey_Apple_UserID" and "Localkey_Apple_Name".
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/core/singleton.hpp"
#include "game/data/pref_keys.hpp"
#include "game/services/local_account.hpp"

class IOSLoginManager : public SingleTon<IOSLoginManager> {
 public:
  static inline const std::string& LOCAL_KEY_APPLE_USERID = PrefKeys::APPLE_USER_ID;
  static inline const std::string& LOCAL_KEY_APPLE_NAME = PrefKeys::APPLE_NAME;
  static constexpr int kFullNameAndEmail = 3;  // the options of a full sign-in

  static IOSLoginManager& getInstance() { return instance(); }
  void Start(std::unique_ptr<AccountProvider> provider) { appleAuthManager = std::move(provider); }
  AccountProvider* Provider() { return appleAuthManager.get(); }

  void AutoLogin();  // signs in again when the stored account is revoked or not found
  void Login(std::function<void()> successCallback, std::function<void()> failCallback);
  void QuickLogin(std::function<void()> successCallback, std::function<void()> failCallback);
  void SignInApple(std::function<void()> successCallback, std::function<void()> failCallback);
  void GetUserInfo() {}

 private:
  void Store(const AccountCredential& credential);
  std::unique_ptr<AccountProvider> appleAuthManager;
};
