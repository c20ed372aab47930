#include "game/data/curl_library.hpp"

#include "eng/core/log.hpp"
#include "eng/platform/shared_library.hpp"

namespace {

// Debian's run-time name of libcurl 4 (the ABI the headers describe).
constexpr const char* kLibraryName = "libcurl.so.4";

template <class F>
bool find(void* lib, const char* name, F& slot) {
  slot = reinterpret_cast<F>(eng::findSymbol(lib, name, kLibraryName));
  return slot != nullptr;
}

bool load(CurlLibrary& c) {
  void* lib = eng::openSharedLibrary(kLibraryName);
  if (!lib) return false;
  const bool all =
      find(lib, "curl_global_init", c.global_init) && find(lib, "curl_multi_init", c.multi_init) &&
      find(lib, "curl_multi_cleanup", c.multi_cleanup) && find(lib, "curl_multi_wakeup", c.multi_wakeup) &&
      find(lib, "curl_multi_add_handle", c.multi_add_handle) &&
      find(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
      find(lib, "curl_multi_perform", c.multi_perform) && find(lib, "curl_multi_info_read", c.multi_info_read) &&
      find(lib, "curl_multi_poll", c.multi_poll) && find(lib, "curl_easy_init", c.easy_init) &&
      find(lib, "curl_easy_cleanup", c.easy_cleanup) && find(lib, "curl_easy_setopt", c.easy_setopt) &&
      find(lib, "curl_easy_getinfo", c.easy_getinfo) && find(lib, "curl_easy_strerror", c.easy_strerror) &&
      find(lib, "curl_slist_append", c.slist_append) && find(lib, "curl_slist_free_all", c.slist_free_all);
  if (!all) return false;
  if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    eng::log::warning(std::string(kLibraryName) + " cannot start");
    return false;
  }
  return true;
}

}  // namespace

const CurlLibrary* curlLibrary() {
  // A function-local static: the first caller loads it, callers on other threads wait.
  static CurlLibrary table;
  static const bool loaded = load(table);
  return loaded ? &table : nullptr;
}
