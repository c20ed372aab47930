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

TexturePool::TexturePool(SDL_Renderer* sdl) : sdl_(sdl), scaleMode_(SDL_ScaleModeLinear) {
  // The software renderer scales with blending through a temporary surface per draw
  // when filtering is linear; nearest is direct. Sprites are rasterised near the size
  // they are drawn at, so the difference is barely visible.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) scaleMode_ = SDL_ScaleModeNearest;
}

TexturePool::~TexturePool() {
  for (Slot& s : slots_)
    if (s.tex) SDL_DestroyTexture(s.tex);
}

TextureId TexturePool::fromSurface(SDL_Surface* surface) {
  // Textures in the output's own format: the software renderer blends ARGB onto ARGB
  // several times faster than any other pair (SDL_image hands out RGBA).
  SDL_Surface* converted = nullptr;
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    surface = converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Texture* tex = surface ? SDL_CreateTextureFromSurface(sdl_, surface) : nullptr;
  const int w = surface ? surface->w : 0, h = surface ? surface->h : 0;
  SDL_FreeSurface(converted);
  if (!tex) {
    log::error(std::string("cannot create texture: ") + SDL_GetError());
    return kNoTexture;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, scaleMode_);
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
  s.w = w;
  s.h = h;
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
