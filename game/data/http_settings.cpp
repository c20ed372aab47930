/*
 * Each Load starts from the defaults and replaces those values for which a usable source exists.
 * The override covers only the address, and must be set before the Load that should see it.
 */
#include "game/data/http_settings.hpp"

#include "eng/core/log.hpp"
#include "game/data/pref_keys.hpp"

namespace {
std::optional<std::string>& UrlOverride() {
  static std::optional<std::string> url;
  return url;
}
}  // namespace

void HttpSettings::SetUrlOverride(std::optional<std::string> url) { UrlOverride() = std::move(url); }

bool HttpSettings::ValidKey(const std::string& key) {
  if (key.size() != 32) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

HttpSettings HttpSettings::Load() {
  HttpSettings s;
  if (UrlOverride()) s.url = *UrlOverride();
  else if (const std::string url = eng::prefs().getString(PrefKeys::HTTP_URL); !url.empty()) s.url = url;
  // A malformed stored key leaves the default in place, and the warning omits its value.
  if (const std::string key = eng::prefs().getString(PrefKeys::HTTP_KEY); !key.empty()) {
    if (ValidKey(key)) s.key = key;
    else eng::log::warning("the stored server signing key is not 32 lower-case hexadecimal characters; the built-in one is used");
  }
  // Zero stands for a missing preference; a negative time-out is ignored in the same way.
  if (const int ms = eng::prefs().getInt(PrefKeys::HTTP_TIMEOUT, 0); ms > 0) s.timeoutMs = ms;
  return s;
}
