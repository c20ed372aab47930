// The social-network sign-in. This build ships no social-network SDK: every operation
// answers "not done" and changes nothing.
#pragma once
#include <functional>
#include <string>

class FacebookUtil {
 public:
  static FacebookUtil& GetInstance();
  static void Initialize() {}
  static bool Login(const std::function<void()>& = nullptr) { return false; }
  static bool AutoLogin() { return false; }
  static bool LogOut() { return false; }
  static bool Share() { return false; }
  static std::string GetUserID() { return {}; }
  static void GetUserInfo();  // logs that there is nothing to ask
  static int GetApplinkGameID() { return 1; }
  static void ReadApplinkStatus() {}
  static void FBShare() {}
  static void InitCallback() {}
  static void OnHideUnity(bool) {}

  int ApplinkGameID() const { return m_applinkGameID; }
  int ApplinkStatus() const { return m_applinkStatus; }

 private:
  int m_applinkGameID = 1;
  int m_applinkStatus = 0;
};
