// Owner of every texture the renderer makes (sprites, texts), handed out as
// generation-checked TextureIds: a released slot's generation moves on, so an old id
// reads as missing. Pixels live in memory (texture.hpp); nothing is uploaded anywhere.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "eng/platform/internal/texture.hpp"
#include "eng/platform/renderer.hpp"

namespace eng::detail {

class TexturePool {
 public:
  TexturePool() = default;
  TexturePool(const TexturePool&) = delete;
  TexturePool& operator=(const TexturePool&) = delete;

  // Converts any SDL surface (the surface stays the caller's) to premultiplied RGBA;
  // kNoTexture on failure.
  TextureId fromSurface(SDL_Surface* surface);
  TextureId add(Texture texture);
  // A texture of w x h whose pixels come later (decoded elsewhere): it has its size at
  // once, and reads as missing (draws nothing) until fill() gives it its pixels.
  TextureId reserve(int w, int h);
  void fill(TextureId id, Texture texture);  // ignores ids that are not reserved (released since)
  void release(TextureId id);  // ignores white, missing and stale ids
  const Texture* get(TextureId id) const;  // null for white, missing, stale and unfilled ids
  Vec2 size(TextureId id) const;           // pixels; {1,1} for white, {0,0} when missing
  size_t bytes(TextureId id) const;        // 4 per pixel
  int alive() const { return alive_; }
  // Counts releases: a recorded frame naming a released id would now draw differently.
  uint64_t releases() const { return releases_; }

 private:
  struct Slot {
    Texture tex;
    bool used = false;
    bool reserved = false;  // pixels not there yet
    uint32_t generation = 1;
  };
  const Slot* slot(TextureId id) const;

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  int alive_ = 0;
  uint64_t releases_ = 0;
};

// Any SDL surface (the caller's still) as a premultiplied texture; nullopt (logged) when
// it cannot be converted.
std::optional<Texture> textureFromSurface(SDL_Surface* surface);

}  // namespace eng::detail
