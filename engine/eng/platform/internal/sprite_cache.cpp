#include "eng/platform/internal/sprite_cache.hpp"

#include <SDL.h>

#include <algorithm>

#include "eng/core/log.hpp"
#include "eng/platform/internal/hash.hpp"
#include "eng/platform/internal/image_library.hpp"
#include "eng/platform/internal/png_memory.hpp"
#include "eng/platform/internal/svg_size.hpp"
#include "eng/platform/packs.hpp"

namespace eng::detail {
namespace {

// Past this many sizes of one sprite, sizes unused this frame are replaced.
constexpr size_t kSizesKept = size_t(Renderer::kSpriteSizesKept);

// IMG_LoadSizedSVG_RW leaves its source open. SDL_image is loaded here, on the first SVG
// rasterised at run time.
SDL_Surface* rasteriseSvg(const std::string& svg, int w, int h) {
  const ImageLibrary* image = imageLibrary();
  if (!image) {
    SDL_SetError("SDL_image is not available");
    return nullptr;
  }
  SDL_RWops* src = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SDL_Surface* surf = image->LoadSizedSVG_RW(src, w, h);
  SDL_RWclose(src);
  return surf;
}

bool isSvgPath(const std::string& path) {
  return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

}  // namespace

int spriteBucket(int px) {
  px = std::clamp(px, 1, 4096);
  const int step = px > 256 ? 32 : 8;
  return std::min((px + step - 1) / step * step, 4096);
}

SpriteId SpriteCache::resolve(std::string_view pack, std::string_view name) {
  const uint64_t key = Hash().add(pack).add(name).value();
  auto [first, last] = byKey_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    const Sprite& s = sprites_[it->second];
    if (s.pack == pack && s.name == name) return SpriteId{it->second + 1};
  }
  Sprite s;
  s.pack = pack;
  s.name = name;
  sprites_.push_back(std::move(s));
  const uint32_t index = uint32_t(sprites_.size() - 1);
  byKey_.emplace(key, index);
  return SpriteId{index + 1};
}

SpriteCache::Sprite* SpriteCache::get(SpriteId id) {
  if (!id || id.value > sprites_.size()) return nullptr;
  Sprite& s = sprites_[id.value - 1];
  if (!s.loaded && !s.missing && !load(s)) {
    s.missing = true;
    log::warning("sprite " + s.name + " not found in pack " + s.pack);
  }
  return s.missing ? nullptr : &s;
}

bool SpriteCache::load(Sprite& s) {
  const std::string path = packs_.pathOf(s.pack, s.name, AssetKind::Sprite);
  if (path.empty()) return false;
  std::optional<std::string> bytes = packs_.read(s.pack, s.name, AssetKind::Sprite);
  if (!bytes) return false;
  if (!isSvgPath(path)) return loadPng(s, *bytes);
  s.svg = true;
  s.svgSource = std::move(*bytes);
  if (auto size = svgNaturalSize(s.svgSource)) {
    s.natural = *size;
  } else {
    // No usable width/height/viewBox: let the rasteriser pick its own size once.
    SDL_Surface* surf = rasteriseSvg(s.svgSource, 0, 0);
    if (!surf) return false;
    s.natural = {float(surf->w), float(surf->h)};
    SDL_FreeSurface(surf);
  }
  s.loaded = true;
  return true;
}

bool SpriteCache::loadPng(Sprite& s, const std::string& bytes) {
  Texture decoded;
  std::string problem;
  if (!decodePng(bytes, decoded, problem)) {
    log::error("cannot decode sprite " + s.name + " in pack " + s.pack + ": " + problem);
    return false;
  }
  ++stats_.spriteRasterisations;
  s.natural = {float(decoded.w), float(decoded.h)};
  const TextureId tex = pool_.add(std::move(decoded));
  s.sizes.push_back({0, 0, int(s.natural.x), int(s.natural.y), tex, 0});
  ++stats_.spriteTextures;
  s.loaded = true;
  return true;
}

TextureId SpriteCache::texture(SpriteId id, int pixelW, int pixelH, uint64_t frame) {
  Sprite* s = get(id);
  if (!s) return kNoTexture;
  if (!s->svg) {
    s->sizes[0].lastUse = frame;
    return s->sizes[0].tex;
  }
  const int w = std::clamp(pixelW, 1, 4096), h = std::clamp(pixelH, 1, 4096);
  const int bw = spriteBucket(w), bh = spriteBucket(h);
  for (Size& size : s->sizes)
    if (size.bucketW == bw && size.bucketH == bh) return lookup(*s, size, w, h, frame);
  const TextureId tex = rasterise(*s, w, h);
  if (tex != kNoTexture) keep(*s, {bw, bh, w, h, tex, frame});
  return tex;
}

TextureId SpriteCache::lookup(Sprite& s, Size& size, int w, int h, uint64_t frame) {
  size.lastUse = frame;
  if (w == size.w && h == size.h) {
    size.streak = 0;
    return size.tex;
  }
  if (w == size.wantW && h == size.wantH) {
    ++size.streak;
  } else {
    size.wantW = w;
    size.wantH = h;
    size.streak = 1;
  }
  if (size.streak < kSpriteSettleRequests) return size.tex;
  const TextureId tex = rasterise(s, w, h);
  if (tex == kNoTexture) return size.tex;
  pool_.release(size.tex);
  size.tex = tex;
  size.w = w;
  size.h = h;
  size.streak = 0;
  return tex;
}

// The file the build rasterised of this sprite for w x h, if it did.
std::optional<std::string> SpriteCache::baked(const Sprite& s, int w, int h) {
  if (!useBaked_) return std::nullopt;
  return packs_.read(s.pack, rasterName(s.name, w, h), AssetKind::Raster);
}

// A raster is decoded on a worker when its header names its size (the texture has it at
// once); the frame waits for it in finishDecodes(). One that does not decode falls back to
// the SVG: that is still there.
TextureId SpriteCache::rasterise(Sprite& s, int w, int h) {
  std::optional<std::string> bytes = baked(s, w, h);
  int rw = 0, rh = 0;
  if (bytes && decodes_.threaded() && pngSize(*bytes, rw, rh)) {
    ++stats_.spriteRasterisations;
    const TextureId tex = pool_.reserve(rw, rh);
    pending_.push_back({tex, uint32_t(&s - sprites_.data()), w, h, decodes_.decode(std::move(*bytes))});
    return tex;
  }
  Texture decoded;
  std::string problem;
  if (bytes && decodePng(*bytes, decoded, problem)) {
    ++stats_.spriteRasterisations;
    return pool_.add(std::move(decoded));
  }
  if (bytes) log::warning("cannot decode the raster of sprite " + s.name + " in pack " + s.pack + ": " + problem);
  std::optional<Texture> svg = fromSvg(s, w, h);
  return svg ? pool_.add(std::move(*svg)) : kNoTexture;
}

std::optional<Texture> SpriteCache::fromSvg(Sprite& s, int w, int h) {
  SDL_Surface* surf = rasteriseSvg(s.svgSource, w, h);
  if (!surf) {
    log::error("cannot rasterise sprite " + s.name + " in pack " + s.pack + ": " + SDL_GetError());
    return std::nullopt;
  }
  ++stats_.svgRasterisations;
  // The sizes a run rasterises from SVG are the ones worth making at build time.
  log::info("sprite " + s.pack + "/" + s.name + " rasterised from SVG at " + std::to_string(w) + "x" +
            std::to_string(h));
  ++stats_.spriteRasterisations;
  std::optional<Texture> t = textureFromSurface(surf);
  SDL_FreeSurface(surf);
  return t;
}

void SpriteCache::finishDecodes() {
  if (pending_.empty()) return;
  decodes_.helpOut();
  for (Pending& p : pending_) {
    DecodeQueue::Result r = p.result.get();
    if (r.ok) {
      pool_.fill(p.tex, std::move(r.texture));
      continue;
    }
    Sprite& s = sprites_[p.sprite];
    log::warning("cannot decode the raster of sprite " + s.name + " in pack " + s.pack + ": " + r.error);
    std::optional<Texture> svg = fromSvg(s, p.w, p.h);
    if (svg) pool_.fill(p.tex, std::move(*svg));
    // Else the texture stays empty: it draws nothing, as a sprite that does not rasterise.
  }
  pending_.clear();
}

void SpriteCache::keep(Sprite& s, Size size) {
  if (s.sizes.size() >= kSizesKept) {
    auto oldest = std::min_element(s.sizes.begin(), s.sizes.end(),
                                   [](const Size& a, const Size& b) { return a.lastUse < b.lastUse; });
    // Sizes drawn this frame stay, so one frame never rasterises a size twice.
    if (oldest->lastUse < size.lastUse) {
      pool_.release(oldest->tex);
      *oldest = size;
      return;
    }
  }
  s.sizes.push_back(size);
  ++stats_.spriteTextures;
}

Vec2 SpriteCache::naturalSize(SpriteId id) {
  const Sprite* s = get(id);
  return s ? s->natural : Vec2{};
}

bool SpriteCache::exists(SpriteId id) { return get(id) != nullptr; }

void SpriteCache::clear() {
  pending_.clear();  // their textures go with the rest; the workers finish unheeded
  for (Sprite& s : sprites_) {
    for (const Size& size : s.sizes) pool_.release(size.tex);
    stats_.spriteTextures -= int(s.sizes.size());
    s.sizes.clear();
    s.svgSource.clear();
    s.loaded = s.missing = s.svg = false;
  }
}

}  // namespace eng::detail
