/*
 * Wraps SDL's loader so that a failed open or lookup gives null and a logged warning; findSymbol()
 * accepts the null handle of a failed open, so both calls can be chained.
 */
#include "eng/platform/shared_library.hpp"

#include <SDL_error.h>
#include <SDL_loadso.h>

#include <string>

#include "eng/core/log.hpp"

namespace eng {

void* openSharedLibrary(const char* name) {
  void* lib = SDL_LoadObject(name);
  if (!lib) log::warning(std::string("cannot load ") + name + ": " + SDL_GetError());
  return lib;
}

void* findSymbol(void* handle, const char* symbol, const char* library) {
  void* found = handle ? SDL_LoadFunction(handle, symbol) : nullptr;
  if (!found) log::warning(std::string("no ") + symbol + " in " + library);
  return found;
}

}  // namespace eng
