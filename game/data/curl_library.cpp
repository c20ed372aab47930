/*
 * Loads libcurl at run time and fills a static table of function pointers that all callers share.
 * Success needs the library, every listed function and the global set-up, checked in that order.
 * The outcome is settled once per process: a failure is remembered too, so later calls return null
 * without trying again.
 */
#include "game/data/curl_library.hpp"

#include "eng/core/log.hpp"
#include "eng/platform/shared_library.hpp"

namespace {

// Debian's run-time name of libcurl 4 (the ABI the headers describe).
constexpr const char* kLibraryName = "libcurl.so.4";

bool load(CurlLibrary& c) {
  void* lib = eng::openSharedLibrary(kLibraryName);
  const auto find = [lib](const char* name, auto& slot) { return eng::findFunction(lib, name, kLibraryName, slot); };
  if (!lib) return false;
  // The chain stops at the first name not found and leaves the later slots null, so a partly
  // filled table must not be handed out.
  const bool all =
      find("curl_global_init", c.global_init) && find("curl_multi_init", c.multi_init) &&
      find("curl_multi_cleanup", c.multi_cleanup) && find("curl_multi_wakeup", c.multi_wakeup) &&
      find("curl_multi_add_handle", c.multi_add_handle) &&
      find("curl_multi_remove_handle", c.multi_remove_handle) &&
      find("curl_multi_perform", c.multi_perform) && find("curl_multi_info_read", c.multi_info_read) &&
      find("curl_multi_poll", c.multi_poll) && find("curl_easy_init", c.easy_init) &&
      find("curl_easy_cleanup", c.easy_cleanup) && find("curl_easy_setopt", c.easy_setopt) &&
      find("curl_easy_getinfo", c.easy_getinfo) && find("curl_easy_strerror", c.easy_strerror) &&
      find("curl_slist_append", c.slist_append) && find("curl_slist_free_all", c.slist_free_all);
  if (!all) return false;
  // Called through the table, so it has to come after the check that every slot is filled.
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
