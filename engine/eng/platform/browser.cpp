/*
 * Either passes an address to SDL or appends it to one process-wide list. openedUrls returns that
 * list by reference, so clearOpenedUrls also empties it for a caller still holding the reference.
 */
#include "eng/platform/browser.hpp"

#include <SDL_error.h>
#include <SDL_misc.h>

#include "eng/core/log.hpp"
#include "eng/platform/platform.hpp"

namespace eng {
namespace {

std::vector<std::string>& recorded() {
  static std::vector<std::string> urls;
  return urls;
}

}  // namespace

bool openUrl(const std::string& url) {
  if (!platform::initialized() || platform::headless()) {
    recorded().push_back(url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  log::warning("cannot open " + url + ": " + SDL_GetError());
  return false;
}

const std::vector<std::string>& openedUrls() { return recorded(); }
void clearOpenedUrls() { recorded().clear(); }

}  // namespace eng
