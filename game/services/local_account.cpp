#include "game/services/local_account.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "eng/core/json_parse.hpp"
#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"

namespace {

// The account file as an object, and whether what is there is damaged: unreadable, not an
// object, or holding an identifier the game would not make (not printable, too long).
struct AccountFile {
  nlohmann::json doc = nlohmann::json::object();
  bool damaged = false;
};

AccountFile ReadAccountFile(const std::string& path) {
  AccountFile out;
  const eng::files::FileRead file = eng::files::readRegularFile(path);
  if (file.status == eng::files::FileRead::Status::Missing) return out;
  std::optional<nlohmann::json> j = file.ok() ? eng::parseJson<nlohmann::json>(file.bytes, nullptr) : std::nullopt;
  out.damaged = !j || !j->is_object();
  if (out.damaged) return out;
  for (const char* key : {"user", "install"})
    if (j->contains(key) && !((*j)[key].is_string() && IsValidAccountId((*j)[key].get<std::string>())))
      out.damaged = true;
  if (!out.damaged) out.doc = std::move(*j);
  return out;
}

}  // namespace

std::string NewAccountId() {
  std::random_device device;
  std::ostringstream out;
  out << std::hex;
  for (int i = 0; i < 4; ++i) {
    out.width(8);
    out.fill('0');
    out << static_cast<std::uint32_t>(device());
  }
  return out.str();
}

std::string LocalAccountProvider::SystemUserName() {
  for (const char* var : {"USER", "LOGNAME", "USERNAME"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "player";
}

bool IsValidAccountId(std::string_view id) {
  if (id.empty() || id.size() > kMaxAccountIdBytes) return false;
  for (const char c : id)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

std::string LocalAccountProvider::Read(const std::string& key) const {
  const nlohmann::json j = ReadAccountFile(FilePath()).doc;
  if (!j.contains(key)) return {};
  return j[key].get<std::string>();
}

// A damaged file is kept beside the new one ("account.json.corrupt-N"): the identity it
// held may still matter to support staff, so it is never silently written over.
bool LocalAccountProvider::Write(const std::string& key, const std::string& value) {
  AccountFile file = ReadAccountFile(FilePath());
  if (file.damaged) {
    const std::string aside = eng::files::moveAside(FilePath());
    if (aside.empty()) {
      eng::log::error("the account file " + FilePath() + " is damaged and cannot be moved aside; it is left as it is");
      return false;
    }
    eng::log::error("the account file " + FilePath() + " is damaged; kept as " + aside + ", a new one is made");
  }
  nlohmann::json& j = file.doc;
  j[key] = value;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // The one atomic write of the game's files: a crash leaves the old identifier, never
  // half a file, and the browser build stores it as soon as it is complete.
  return eng::files::writeAtomic(FilePath(), j.dump());
}

std::string LocalAccountProvider::StoredUser() const { return Read("user"); }

std::string LocalAccountProvider::InstallId() {
  std::string id = Read("install");
  if (id.empty()) {
    id = NewAccountId();
    Write("install", id);
  }
  return id;
}

void LocalAccountProvider::GetCredentialState(const std::string& user, std::function<void(CredentialState)> done,
                                              Failure) {
  const std::string stored = StoredUser();
  if (stored.empty()) done(CredentialState::NotFound);
  else done(stored == user ? CredentialState::Authorized : CredentialState::Revoked);
}

void LocalAccountProvider::QuickLogin(Success success, Failure fail) {
  const std::string user = StoredUser();
  if (user.empty()) {
    if (fail) fail("no account on this installation yet");
    return;
  }
  if (success) success({user, SystemUserName(), ""});
}

void LocalAccountProvider::SignIn(int, Success success, Failure fail) {
  std::string user = StoredUser();
  if (user.empty()) {
    user = NewAccountId();
    if (!Write("user", user)) {
      if (fail) fail("cannot store the account in " + folder_);
      return;
    }
  }
  if (success) success({user, SystemUserName(), ""});
}
