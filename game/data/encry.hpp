// Encry: the repeating-key XOR that keeps the save files from being plain text. It is
// not encryption; it only stops casual editing. The same call scrambles and unscrambles.
//
//   Encry e;                      // the configured key (built-in default unless set)
//   e.DoEncry(bytes);             // in place, key position restarting at 0
//
// A key is 42 ASCII letters and digits, so ASCII input stays ASCII. Files written with
// one key read back only with the same key: changing the built-in default makes every
// existing save unreadable (it would be moved aside and replaced by defaults).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

class Encry {
 public:
  static constexpr std::size_t kKeyLength = 42;

  static const std::string& BuiltInKey();
  static bool IsValidKey(std::string_view key);
  // The key new Encry objects use; a distribution may set its own before start-up.
  // Returns false (and keeps the old key) when `key` is not valid.
  static bool SetConfiguredKey(const std::string& key);
  static const std::string& ConfiguredKey();

  Encry() : Encry(ConfiguredKey()) {}
  explicit Encry(std::string key);  // throws std::invalid_argument on an invalid key

  // Scrambles the first `len` bytes in place (-1: all of them).
  void DoEncry(std::string& data, long len = -1) const;
  void DoEncry(unsigned char* data, std::size_t len) const;
  // Copies `appendBytes` into `baseBytes` from `startIdx`, growing it when needed.
  static void AppendBytes(std::string& baseBytes, std::string_view appendBytes, std::size_t startIdx);
  // The first `len` bytes of `baseBytes` (all of them when shorter).
  static std::string GetBytes(std::string_view baseBytes, std::size_t len);

  const std::string& key() const { return key_; }

 private:
  std::string key_;
};
