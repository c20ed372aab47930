// Where the server client sends its requests and how it signs them. Each value comes
// from, in order: the process override (the command line's --server), the stored
// preference (PrefKeys::HTTP_URL, HTTP_KEY, HTTP_TIMEOUT), the built-in default.
// The signing key is a secret shared with the server: it is never written to the log.
#pragma once
#include <optional>
#include <string>

struct HttpSettings {
  static inline const std::string DEFAULT_URL = "http://127.0.0.1:9527/tile";
  static inline const std::string DEFAULT_KEY = "5f2b8c1e9a7d4036b1e8c2a94d7f6e13";
  static constexpr int DEFAULT_TIMEOUT_MS = 6000;

  std::string url = DEFAULT_URL;
  std::string key = DEFAULT_KEY;
  int timeoutMs = DEFAULT_TIMEOUT_MS;

  static HttpSettings Load();
  static void SetUrlOverride(std::optional<std::string> url);
  // 32 lower-case hexadecimal characters.
  static bool ValidKey(const std::string& key);
};
