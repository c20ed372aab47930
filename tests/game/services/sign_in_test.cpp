// Sign-in channels, the native completion messages and the local account.
#include "game/services/sdk_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "eng/platform/prefs.hpp"
#include "game/services/ios_login_manager.hpp"
#include "game/services/local_account.hpp"
#include "tests/game/support/temp_dir.hpp"

namespace {

// The managers are process-wide singletons, so each test removes them before and after its run;
// otherwise one test's handlers, channel or provider would show up in the next. The preferences
// move to this test's own folder first, and TearDown points them elsewhere before `dir`, a fixture
// member, is destroyed.
class SignIn : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::prefs().open(dir.file("prefs.json"));
    SdkManager::instance().Remove();
    IOSLoginManager::instance().Remove();
  }
  void TearDown() override {
    SdkManager::instance().Remove();
    IOSLoginManager::instance().Remove();
    eng::prefs().open("");
  }
  TempDir dir;
};

TEST_F(SignIn, AChannelNameStoresItsNumber) {
  // Names match exactly and in lower case: "google" gives 3, while "Google" gives 0, as the empty
  // and unknown names do.
  const std::pair<const char*, int> cases[] = {{"google", 3}, {"ios", 2}, {"facebook", 1}, {"Google", 0}, {"", 0},
                                               {"local", 0}, {"twitter", 0}};
  SdkManager& sdk = SdkManager::instance();
  for (const auto& [name, stored] : cases) {
    // Starting from 3 gives the rows that expect 0, 1 or 2 their force: a name that was merely
    // ignored would leave 3 behind.
    sdk.SetLoginChanel(3);
    sdk.SetLoginChanel(std::string(name));
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(eng::prefs().getInt("LOCALKEY_LOGIN_CHANEL", -1), stored) << name;
    EXPECT_EQ(sdk.GetChannelId(), stored) << name;
  }
  // The numeric overload keeps whatever number it is given, so GetLoginChanel returns 7, and it is
  // GetChannelId that maps a number outside the range to 0.
  sdk.SetLoginChanel(7);
  EXPECT_EQ(sdk.GetLoginChanel(), 7);
  EXPECT_EQ(sdk.GetChannelId(), 0) << "only 1..3 are channels";
}

TEST_F(SignIn, TheAdvertMessageRunsOneCallbackOnceAndClearsBoth) {
  struct Case {
    const char* text;
    int complete, cancel;
  };
  // Only the exact text "complete" counts as watched. Empty text and the capitalised "Complete"
  // both run the cancel callback, so an unexpected message never grants the reward.
  for (const Case c : {Case{"complete", 1, 0}, Case{"cancel", 0, 1}, Case{"", 0, 1}, Case{"Complete", 0, 1}}) {
    SdkManager& sdk = SdkManager::instance();
    int complete = 0, cancel = 0;
    sdk.OnAdsComplateHandle = [&] { ++complete; };
    sdk.OnAdsCancelHandle = [&] { ++cancel; };
    sdk.OpenNativeAds();
    ASSERT_TRUE(sdk.Deliver("OnAdsComplateCallback", c.text));
    EXPECT_EQ(complete, c.complete) << c.text;
    EXPECT_EQ(cancel, c.cancel) << c.text;
    EXPECT_FALSE(sdk.NativeAds);
    // Both texts are sent again because only one callback ran the first time. The sum stays 1 only
    // if the one that did not run was dropped too. Deliver still returns true, since the message
    // name is known even with no callback left.
    ASSERT_TRUE(sdk.Deliver("OnAdsComplateCallback", "complete"));
    ASSERT_TRUE(sdk.Deliver("OnAdsComplateCallback", "cancel"));
    EXPECT_EQ(complete + cancel, 1) << c.text << ": a second message finds both cleared";
  }
}

TEST_F(SignIn, NativeMessagesReachTheirHandlers) {
  SdkManager& sdk = SdkManager::instance();
  int interstitial = 0, login = 0, logout = 0;
  std::vector<bool> mask;
  sdk.OnInterstitialHandle = [&] { ++interstitial; };
  sdk.OnLoginHandle = [&] { ++login; };
  sdk.OnLogOutHandle = [&] { ++logout; };
  sdk.OnAdsMaskHandle = [&](bool on) { mask.push_back(on); };
  sdk.OpenNativeAds();
  // Two closes count once: the interstitial callback is used up by the first, and the second finds
  // nothing to run but is still a known message.
  EXPECT_TRUE(sdk.Deliver("OnInterstitialClose", ""));
  EXPECT_TRUE(sdk.Deliver("OnInterstitialClose", ""));
  EXPECT_EQ(interstitial, 1);
  EXPECT_FALSE(sdk.NativeAds);
  EXPECT_TRUE(sdk.Deliver("OnDidOpenVedio", ""));
  EXPECT_EQ(mask, std::vector<bool>{false});
  // The message text is a channel name and goes through the same mapping as SetLoginChanel, so
  // "google" is read back as 3; the logout message below puts the channel back to 0.
  EXPECT_TRUE(sdk.Deliver("OnComplateLogin", "google"));
  EXPECT_EQ(sdk.GetLoginChanel(), 3);
  EXPECT_TRUE(sdk.Deliver("OnComplateLoginOut", ""));
  EXPECT_EQ(sdk.GetLoginChanel(), 0);
  EXPECT_EQ(login, 1);
  EXPECT_EQ(logout, 1);
  // False means that no handler is registered under that name, which is different from a known
  // message whose callback is empty.
  EXPECT_FALSE(sdk.Deliver("OnNoSuchMessage", ""));
  // Another module adds a message of its own.
  std::string got;
  sdk.SetNativeHandler("OnRewardedReady", [&](const std::string& t) { got = t; });
  EXPECT_TRUE(sdk.Deliver("OnRewardedReady", "banner"));
  EXPECT_EQ(got, "banner");
}

TEST_F(SignIn, TheLocalAccountKeepsItsIdentifierAcrossARestart) {
  std::string firstId;
  {
    IOSLoginManager& ios = IOSLoginManager::getInstance();
    ios.AutoLogin();  // no provider yet: nothing happens
    EXPECT_EQ(eng::prefs().getString("LocalKey_Apple_UserID"), "");
    ios.Start(std::make_unique<LocalAccountProvider>(dir.str()));
    int ok = 0;
    // The count is checked on the next line without stepping any frames, so with this provider the
    // whole login has to finish inside the call.
    SdkManager::instance().Login(LoginChanel::ios, [&] { ++ok; });
    EXPECT_EQ(ok, 1);
    firstId = eng::prefs().getString("LocalKey_Apple_UserID");
    EXPECT_EQ(firstId.size(), 32u);
    EXPECT_EQ(eng::prefs().getString("Localkey_Apple_Name"), LocalAccountProvider::SystemUserName());
    EXPECT_EQ(SdkManager::instance().GetLoginChanel(), 2);
    EXPECT_EQ(SdkManager::instance().GetUserID(), firstId);
  }
  // A restart: fresh managers, a fresh provider on the same folder, the stored id cleared.
  IOSLoginManager::instance().Remove();
  SdkManager::instance().Remove();
  // An unrelated id replaces the remembered one, so getting firstId back below can only come from
  // the account file in the folder, not from the preferences.
  eng::prefs().setString("LocalKey_Apple_UserID", "someone-else");
  LocalAccountProvider accounts(dir.str());
  CredentialState state{};
  // The folder does hold an account, but under another id, and that is reported as Revoked. The
  // provider answers before it returns, so `state` can be read straight away.
  accounts.GetCredentialState("someone-else", [&](CredentialState s) { state = s; }, nullptr);
  EXPECT_EQ(state, CredentialState::Revoked);
  IOSLoginManager::getInstance().Start(std::make_unique<LocalAccountProvider>(dir.str()));
  IOSLoginManager::getInstance().AutoLogin();  // revoked: signs in again, quickly
  EXPECT_EQ(eng::prefs().getString("LocalKey_Apple_UserID"), firstId);
  accounts.GetCredentialState(firstId, [&](CredentialState s) { state = s; }, nullptr);
  EXPECT_EQ(state, CredentialState::Authorized);
}

TEST_F(SignIn, ANewInstallationHasNoAccountUntilItSignsIn) {
  // Nothing has been stored under this folder. The query below therefore yields NotFound, whereas
  // a folder that has an account answers Revoked for an id that is not its own.
  LocalAccountProvider accounts(dir.file("fresh"));
  CredentialState state{};
  accounts.GetCredentialState("", [&](CredentialState s) { state = s; }, nullptr);
  EXPECT_EQ(state, CredentialState::NotFound);
  std::string why;
  accounts.QuickLogin([](const AccountCredential&) { FAIL() << "no account to sign in to"; },
                      [&](const std::string& w) { why = w; });
  EXPECT_FALSE(why.empty());
  // The installation identifier does not depend on a signed-in user. A second provider on the same
  // folder must read the same value, which shows that the first call saved it.
  const std::string install = accounts.InstallId();
  EXPECT_EQ(install, LocalAccountProvider(dir.file("fresh")).InstallId());
  EXPECT_EQ(SdkManager::instance().GetUserID(), "") << "no device identifier before start-up sets one";
}

// A damaged account file (cut short, nested far deeper than any real one, or holding an
// identifier the game never makes: control characters, a megabyte, not a text) is read as
// no account: it is kept aside as it was, a new identifier is made and written whole in
// its place, and nothing crashes.
TEST_F(SignIn, ADamagedAccountFileIsKeptAsideAndGivesANewIdentifier) {
  // Some entries are broken JSON, others parse but hold unusable values. The fourth pairs an
  // acceptable user, "ok", with an install id of 1 << 20 = 1048576 characters; StoredUser must
  // still be empty, so one bad field rejects the whole file.
  const std::vector<std::string> damagedFiles = {
      R"({"install":"ab)", std::string(200000, '['), R"({"install":"ab\u0007cd"})",
      R"({"user":"ok","install":")" + std::string(1 << 20, 'a') + R"("})", R"({"install":""})", R"({"user":7})"};
  for (std::size_t i = 0; i < damagedFiles.size(); ++i) {
    const std::string folder = dir.file("damaged" + std::to_string(i));
    std::filesystem::create_directories(folder);
    TempDir::Write(folder + "/account.json", damagedFiles[i]);
    LocalAccountProvider accounts(folder);
    EXPECT_TRUE(accounts.StoredUser().empty()) << i;
    // Asking for the identifier is what has to produce a replacement. The provider built next on
    // the same folder then reads it from disk rather than from this object's memory.
    const std::string id = accounts.InstallId();
    EXPECT_EQ(id.size(), 32u) << i;
    EXPECT_EQ(LocalAccountProvider(folder).InstallId(), id) << i << ": the new identifier was written whole";
    EXPECT_EQ(TempDir::Read(folder + "/account.json.corrupt-1"), damagedFiles[i]) << i << ": kept aside as it was";
  }
}

struct AccountId {
  const char* name;
  std::string id;
  bool valid;
};

// The limit is tested on both sides, 128 accepted and 129 refused. "Made" ties the generator to
// the validator: if their rules drift apart, new identifiers would be refused on reading.
// "NotAscii" is well-formed UTF-8, yet its bytes above 0x7F are refused.
TEST(AccountIds, ArePrintableAndAtMost128Bytes) {
  for (const AccountId& c : {AccountId{"Made", NewAccountId(), true}, AccountId{"Longest", std::string(128, 'z'), true},
                             AccountId{"TooLong", std::string(129, 'z'), false}, AccountId{"Empty", "", false},
                             AccountId{"Control", "ab\ncd", false}, AccountId{"NotAscii", "Zo\xC3\xAB", false}})
    EXPECT_EQ(IsValidAccountId(c.id), c.valid) << c.name;
}

}  // namespace
