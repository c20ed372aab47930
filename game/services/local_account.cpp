#include "game/services/local_account.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "eng/core/json_parse.hpp"
#include "eng/platform/files.hpp"

namespace {

// The account file as an object; empty when it is missing, unreadable or not an object
// (a damaged file is replaced by the next write).
nlohmann::json ReadAccountFile(const std::string& path) {
  const std::optional<std::string> text = eng::files::read(path);
  std::optional<nlohmann::json> j = text ? eng::parseJson<nlohmann::json>(*text, nullptr) : std::nullopt;
  return j && j->is_object() ? std::move(*j) : nlohmann::json::object();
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

std::string LocalAccountProvider::Read(const std::string& key) const {
  const nlohmann::json j = ReadAccountFile(FilePath());
  if (!j.contains(key) || !j[key].is_string()) return {};
  return j[key].get<std::string>();
}

bool LocalAccountProvider::Write(const std::string& key, const std::string& value) {
  nlohmann::json j = ReadAccountFile(FilePath());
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
