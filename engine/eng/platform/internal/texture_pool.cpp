/*
 * Stores textures in reusable slots and hands out ids that join a slot's index with its
 * generation. Releasing a texture advances the generation, so ids given out earlier stop resolving
 * even after the slot is reused. A texture can also be reserved by size and filled later; until
 * then its size and byte count are known but get() returns null.
 */
#include "eng/platform/internal/texture_pool.hpp"

#include <string>

#include "eng/core/log.hpp"

namespace eng::detail {
namespace {

// value = generation << 20 | (index + 1): index + 1 keeps 0 free for the white texture.
constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;

// Index 4 in generation 3 is stored as 0x300005: the low 20 bits give 5, less 1 is 4, and the
// shift gives 3.
uint32_t indexOf(TextureId id) { return (id.value & kIndexMask) - 1; }
uint32_t generationOf(TextureId id) { return id.value >> kIndexBits; }

}  // namespace

// The surface stays the caller's; its pixels are copied, so it may be freed afterwards.
std::optional<Texture> textureFromSurface(SDL_Surface* surface) {
  if (!surface) {
    log::error("cannot convert a surface to a texture: no surface");
    return std::nullopt;
  }
  // The formats SVGs and texts come in are read where they are; any other is converted
  // first. A colour key or RLE needs SDL's conversion.
  const Uint32 format = surface->format->format;
  if ((format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_BGRA32) && !SDL_HasColorKey(surface) &&
      !SDL_MUSTLOCK(surface))
    return textureFromStraight(static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
                               format == SDL_PIXELFORMAT_RGBA32 ? ByteOrder::Rgba : ByteOrder::Bgra);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    log::error(std::string("cannot convert a surface to a texture: ") + SDL_GetError());
    return std::nullopt;
  }
  std::optional<Texture> t;
  // If the lock fails, t stays empty and the converted copy is still freed below.
  if (!SDL_MUSTLOCK(rgba) || SDL_LockSurface(rgba) == 0) {
    t = textureFromStraight(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return t;
}

TextureId TexturePool::fromSurface(SDL_Surface* surface) {
  std::optional<Texture> t = textureFromSurface(surface);
  return t ? add(std::move(*t)) : kNoTexture;
}

// The placeholder carries dimensions but no pixels or rows, so it must not be drawn; the reserved
// flag makes get() withhold it.
TextureId TexturePool::reserve(int w, int h) {
  Texture placeholder;
  placeholder.w = w;
  placeholder.h = h;
  const TextureId id = add(std::move(placeholder));
  slots_[indexOf(id)].reserved = true;
  return id;
}

// Ignored when the id was released in the meantime or has already been filled, so a late decode
// cannot overwrite another texture that took over the slot.
void TexturePool::fill(TextureId id, Texture texture) {
  if (!slot(id) || !slots_[indexOf(id)].reserved) return;
  Slot& s = slots_[indexOf(id)];
  s.tex = std::move(texture);
  s.reserved = false;
}

TextureId TexturePool::add(Texture texture) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  // The generation is left as release() set it, which is what tells this id from earlier ones for
  // the same slot.
  Slot& s = slots_[index];
  s.tex = std::move(texture);
  s.used = true;
  ++alive_;
  return TextureId{(s.generation << kIndexBits) | (index + 1)};
}

const TexturePool::Slot* TexturePool::slot(TextureId id) const {
  if (id.isWhite() || id == kNoTexture) return nullptr;
  const uint32_t index = indexOf(id);
  // An id whose index bits are 0 wraps round to a huge index and is turned away here too.
  if (index >= slots_.size()) return nullptr;
  const Slot& s = slots_[index];
  return (s.used && s.generation == generationOf(id)) ? &s : nullptr;
}

// A stale or repeated release returns early, so a slot is not listed as free twice.
void TexturePool::release(TextureId id) {
  if (!slot(id)) return;
  const uint32_t index = indexOf(id);
  Slot& s = slots_[index];
  ++releases_;
  s.tex = Texture{};
  s.used = false;
  s.reserved = false;
  // Skip generation 0 and the all-ones value of kNoTexture's generation.
  s.generation = (s.generation + 1) & kGenerationMask;
  // Generation 4094 would step to 4095, the all-ones value, and goes to 1 instead.
  if (s.generation == 0 || s.generation == kGenerationMask) s.generation = 1;
  free_.push_back(index);
  --alive_;
}

const Texture* TexturePool::get(TextureId id) const {
  const Slot* s = slot(id);
  return s && !s->reserved ? &s->tex : nullptr;
}

Vec2 TexturePool::size(TextureId id) const {
  if (id.isWhite()) return {1, 1};
  const Slot* s = slot(id);
  return s ? Vec2{float(s->tex.w), float(s->tex.h)} : Vec2{};
}

// Worked out from the dimensions, so a reserved texture counts at full size before its pixels
// arrive. An unknown id counts as 0.
size_t TexturePool::bytes(TextureId id) const {
  const Slot* s = slot(id);
  return s ? size_t(s->tex.w) * size_t(s->tex.h) * 4 : 0;
}

}  // namespace eng::detail
