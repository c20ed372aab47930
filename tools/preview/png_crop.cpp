/*
 * Loads the picture, clamps the rectangle to it, copies those pixels into a new RGBA surface and
 * saves that.
 */
#include "png_crop.hpp"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

bool CropPng(const std::string& in, const std::string& out, int x, int y, int w, int h) {
  SDL_Surface* src = IMG_Load(in.c_str());
  if (!src) return false;
  SDL_Rect r{std::max(0, x), std::max(0, y), 0, 0};
  // With x = -10 and w = 100, r.x becomes 0 and r.w at most 90, so the right edge stays put.
  r.w = std::min(w - (r.x - x), src->w - r.x);
  r.h = std::min(h - (r.y - y), src->h - r.y);
  bool ok = false;
  if (r.w > 0 && r.h > 0) {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (dst) {
      // A straight copy: blending here would darken the effect's soft edges twice.
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
      ok = SDL_BlitSurface(src, &r, dst, nullptr) == 0 && IMG_SavePNG(dst, out.c_str()) == 0;
      SDL_FreeSurface(dst);
    }
  }
  SDL_FreeSurface(src);
  return ok;
}
