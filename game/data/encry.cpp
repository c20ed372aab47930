/*
 * XORs a buffer in place with a key that is validated on construction, and holds the process-wide
 * key that default-constructed objects start from. Each object keeps its own key, so
 * SetConfiguredKey affects only objects made afterwards. The two byte helpers do not involve the
 * key.
 */
#include "game/data/encry.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {
std::string& Configured() {
  static std::string key = Encry::BuiltInKey();
  return key;
}
}  // namespace

const std::string& Encry::BuiltInKey() {
  static const std::string key = "M0XvqZjxTW3xvboSRt5Mh3dAwVtRMflhbmuaptt0Az";
  return key;
}

bool Encry::IsValidKey(std::string_view key) {
  if (key.size() != kKeyLength) return false;
  for (char c : key)
    if (static_cast<unsigned char>(c) >= 128 || !std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

bool Encry::SetConfiguredKey(const std::string& key) {
  if (!IsValidKey(key)) return false;
  Configured() = key;
  return true;
}

const std::string& Encry::ConfiguredKey() { return Configured(); }

Encry::Encry(std::string key) : key_(std::move(key)) {
  // Tests key_ because key has already been moved from. DoEncry relies on this check, as it reads
  // key_[0] without testing for an empty key.
  if (!IsValidKey(key_)) throw std::invalid_argument("a save key is 42 ASCII letters and digits");
}

void Encry::DoEncry(unsigned char* data, std::size_t len) const {
  std::size_t k = 0;
  for (std::size_t i = 0; i < len; ++i) {
    data[i] ^= static_cast<unsigned char>(key_[k]);
    if (++k == key_.size()) k = 0;
  }
}

void Encry::DoEncry(std::string& data, long len) const {
  std::size_t n = len < 0 ? data.size() : std::min(static_cast<std::size_t>(len), data.size());
  DoEncry(reinterpret_cast<unsigned char*>(data.data()), n);
}

void Encry::AppendBytes(std::string& baseBytes, std::string_view appendBytes, std::size_t startIdx) {
  // Growing first keeps replace from throwing when startIdx lies past the end. With 3 bytes,
  // startIdx 5 and 2 bytes to append, the size becomes 7 and bytes 3 and 4 are zero.
  if (baseBytes.size() < startIdx + appendBytes.size()) baseBytes.resize(startIdx + appendBytes.size());
  baseBytes.replace(startIdx, appendBytes.size(), appendBytes);
}

std::string Encry::GetBytes(std::string_view baseBytes, std::size_t len) {
  return std::string(baseBytes.substr(0, len));
}
