// The sign-in provider of a desktop build: one local account per installation. Its user
// identifier is made on the first full sign-in and kept in <folder>/account.json, so it
// is the same after a restart; the nickname is the operating system's user name. A file
// that is damaged, or holds an identifier that is not 1-128 printable characters, counts
// as no account and is moved aside ("account.json.corrupt-N") before a new one is written. A phone
// build puts its platform's sign-in plug-in behind the same interface.
//
//   LocalAccountProvider accounts(dataDir);
//   accounts.SignIn(3, [](const AccountCredential& c) { ... }, [](const std::string& why) { ... });
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct AccountCredential {
  std::string user;      // the stable user identifier
  std::string nickname;  // the full name's nickname
  std::string email;
};

enum class CredentialState { Revoked = 0, Authorized = 1, NotFound = 2 };

class AccountProvider {
 public:
  using Success = std::function<void(const AccountCredential&)>;
  using Failure = std::function<void(const std::string& why)>;
  virtual ~AccountProvider() = default;
  virtual void GetCredentialState(const std::string& user, std::function<void(CredentialState)> done,
                                  Failure fail) = 0;
  virtual void QuickLogin(Success success, Failure fail) = 0;  // only an account signed in before
  virtual void SignIn(int options, Success success, Failure fail) = 0;  // makes the account when needed
};

class LocalAccountProvider : public AccountProvider {
 public:
  explicit LocalAccountProvider(std::string folder) : folder_(std::move(folder)) {}
  void GetCredentialState(const std::string& user, std::function<void(CredentialState)> done, Failure fail) override;
  void QuickLogin(Success success, Failure fail) override;
  void SignIn(int options, Success success, Failure fail) override;

  static std::string SystemUserName();  // "player" when the system does not say
  std::string StoredUser() const;       // empty before the first sign-in
  // The installation's identifier for a player who is not signed in; made on first use.
  std::string InstallId();

 private:
  std::string Read(const std::string& key) const;
  bool Write(const std::string& key, const std::string& value);
  std::string FilePath() const { return folder_ + "/account.json"; }
  std::string folder_;
};

// 32 random hexadecimal digits.
std::string NewAccountId();
// An identifier the account file may hold: 1 to kMaxAccountIdBytes printable ASCII
// characters. A file holding any other is damaged (kept aside when a new one is written).
inline constexpr std::size_t kMaxAccountIdBytes = 128;
bool IsValidAccountId(std::string_view id);
