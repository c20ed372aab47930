// Owner of every SDL texture the renderer makes, handed out as generation-checked
// TextureIds: a released slot's generation moves on, so an old id reads as missing.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "eng/platform/renderer.hpp"

namespace eng::detail {

class TexturePool {
 public:
  explicit TexturePool(SDL_Renderer* sdl);
  ~TexturePool();
  TexturePool(const TexturePool&) = delete;
  TexturePool& operator=(const TexturePool&) = delete;

  // Uploads an ARGB/RGBA surface (the surface stays the caller's); kNoTexture on failure.
  TextureId fromSurface(SDL_Surface* surface);
  void release(TextureId id);  // ignores white, missing and stale ids
  SDL_Texture* get(TextureId id) const;  // null for white, missing and stale ids
  Vec2 size(TextureId id) const;         // pixels; {0,0} when missing
  size_t bytes(TextureId id) const;      // 4 per pixel
  int alive() const { return alive_; }

 private:
  struct Slot {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint32_t generation = 1;
  };
  const Slot* slot(TextureId id) const;

  SDL_Renderer* sdl_;
  SDL_ScaleMode scaleMode_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  int alive_ = 0;
};

}  // namespace eng::detail
