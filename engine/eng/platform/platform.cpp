/*
 * Brings up SDL, SDL_ttf and PhysFS in that order and takes them down in reverse, with two flags
 * recording whether init() succeeded and whether video was requested.
 */
#include "eng/platform/platform.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <physfs.h>

#include <string>

#include "eng/core/log.hpp"
#include "eng/platform/packs.hpp"

namespace eng::platform {
namespace {

bool started = false;
bool noVideo = true;

bool fail(const std::string& what, const char* why) {
  log::error("cannot start " + what + ": " + why);
  return false;
}

}  // namespace

bool init(bool headless) {
  // A finger must not also arrive as a mouse click, nor a click as a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (!headless) flags |= SDL_INIT_VIDEO;
  if (SDL_InitSubSystem(flags) != 0) return fail("SDL", SDL_GetError());
  if (!TTF_WasInit() && TTF_Init() != 0) return fail("SDL_ttf", TTF_GetError());
  if (!startPhysfs())
    return fail("PhysFS", PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
  started = true;
  // Stays true only while each successful init was headless: init(true) then init(false) gives
  // false, and a further init(true) leaves it false.
  noVideo = noVideo && headless;
  return true;
}

void shutdown() {
  if (!started) return;
  // Packs go first because unmounting a folder needs PhysFS still running.
  packs().unmountAll();
  if (PHYSFS_isInit()) PHYSFS_deinit();
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
  started = false;
  noVideo = true;
}

bool initialized() { return started; }
bool headless() { return noVideo; }

}  // namespace eng::platform
