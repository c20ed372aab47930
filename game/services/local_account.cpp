#include "game/services/local_account.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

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
  std::ifstream in(FilePath());
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return {};
  return j[key].get<std::string>();
}

bool LocalAccountProvider::Write(const std::string& key, const std::string& value) {
  std::ifstream in(FilePath());
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  in.close();
  if (!j.is_object()) j = nlohmann::json::object();
  j[key] = value;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Written beside and renamed over: a crash leaves the old identifier, never half a file.
  const std::string temp = FilePath() + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    if (!(out << j.dump())) return false;
  }
  std::filesystem::rename(temp, FilePath(), ec);
  return !ec;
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
