// PNG encoding into memory, so a screenshot reaches the disk in one checked atomic write
// instead of through SDL_image's file stream, which drops write and close errors.
#pragma once
#include <SDL.h>

#include <string>

namespace eng::detail {

// Appends the PNG form of `surface` to `out`; false with `error` set when encoding fails.
bool encodePng(SDL_Surface* surface, std::string& out, std::string& error);

}  // namespace eng::detail
