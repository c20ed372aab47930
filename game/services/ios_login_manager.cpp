/*
 * Signs the player in through the installed provider, trying the cheapest way first: AutoLogin
 * checks the stored account, QuickLogin reuses an existing one and SignInApple makes the full
 * request when that fails. Either successful route stores the credential before telling the
 * caller.
 */
#include "game/services/ios_login_manager.hpp"

#include "eng/platform/prefs.hpp"
#include "game/data/pref_keys.hpp"

void IOSLoginManager::Store(const AccountCredential& c) {
  eng::prefs().setString(LOCAL_KEY_APPLE_USERID, c.user);
  eng::prefs().setString(LOCAL_KEY_APPLE_NAME, c.nickname);
  PersistPrefs();
}

void IOSLoginManager::AutoLogin() {
  if (!appleAuthManager) return;
  appleAuthManager->GetCredentialState(
      eng::prefs().getString(LOCAL_KEY_APPLE_USERID, ""),
      [this](CredentialState state) {
        // On a fresh local installation the state is NotFound, QuickLogin finds no account and the
        // full sign-in creates one, without any caller callback.
        if (state == CredentialState::Revoked || state == CredentialState::NotFound) QuickLogin(nullptr, nullptr);
      },
      nullptr);
}

void IOSLoginManager::Login(std::function<void()> successCallback, std::function<void()> failCallback) {
  QuickLogin(std::move(successCallback), std::move(failCallback));
}

void IOSLoginManager::QuickLogin(std::function<void()> success, std::function<void()> fail) {
  if (!appleAuthManager) {
    if (fail) fail();
    return;
  }
  appleAuthManager->QuickLogin(
      [this, success](const AccountCredential& c) {
        Store(c);
        // Runs after Store, so the callback can already read the new identifier from the
        // preferences.
        if (success) success();
      },
      [this, success, fail](const std::string&) { SignInApple(success, fail); });
}

void IOSLoginManager::SignInApple(std::function<void()> success, std::function<void()> fail) {
  if (!appleAuthManager) {
    if (fail) fail();
    return;
  }
  appleAuthManager->SignIn(
      kFullNameAndEmail,
      [this, success](const AccountCredential& c) {
        Store(c);
        if (success) success();
      },
      [fail](const std::string&) {
        if (fail) fail();
      });
}
