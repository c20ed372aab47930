#include "eng/platform/internal/texture_pool.hpp"

#include <string>

#include "eng/core/log.hpp"

namespace eng::detail {
namespace {

// value = generation << 20 | (index + 1): index + 1 keeps 0 free for the white texture.
constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;

uint32_t indexOf(TextureId id) { return (id.value & kIndexMask) - 1; }
uint32_t generationOf(TextureId id) { return id.value >> kIndexBits; }

}  // namespace

TexturePool::~TexturePool() {
  for (Slot& s : slots_)
    if (s.tex) SDL_DestroyTexture(s.tex);
}

TextureId TexturePool::fromSurface(SDL_Surface* surface) {
  SDL_Texture* tex = surface ? SDL_CreateTextureFromSurface(sdl_, surface) : nullptr;
  if (!tex) {
    log::error(std::string("cannot create texture: ") + SDL_GetError());
    return kNoTexture;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.tex = tex;
  s.w = surface->w;
  s.h = surface->h;
  ++alive_;
  return TextureId{(s.generation << kIndexBits) | (index + 1)};
}

const TexturePool::Slot* TexturePool::slot(TextureId id) const {
  if (id.isWhite() || id == kNoTexture) return nullptr;
  const uint32_t index = indexOf(id);
  if (index >= slots_.size()) return nullptr;
  const Slot& s = slots_[index];
  return (s.tex && s.generation == generationOf(id)) ? &s : nullptr;
}

void TexturePool::release(TextureId id) {
  if (!slot(id)) return;
  const uint32_t index = indexOf(id);
  Slot& s = slots_[index];
  SDL_DestroyTexture(s.tex);
  s.tex = nullptr;
  // Skip generation 0 and the all-ones value of kNoTexture's generation.
  s.generation = (s.generation + 1) & kGenerationMask;
  if (s.generation == 0 || s.generation == kGenerationMask) s.generation = 1;
  free_.push_back(index);
  --alive_;
}

SDL_Texture* TexturePool::get(TextureId id) const {
  const Slot* s = slot(id);
  return s ? s->tex : nullptr;
}

Vec2 TexturePool::size(TextureId id) const {
  if (id.isWhite()) return {1, 1};
  const Slot* s = slot(id);
  return s ? Vec2{float(s->w), float(s->h)} : Vec2{};
}

size_t TexturePool::bytes(TextureId id) const {
  const Slot* s = slot(id);
  return s ? size_t(s->w) * size_t(s->h) * 4 : 0;
}

}  // namespace eng::detail
