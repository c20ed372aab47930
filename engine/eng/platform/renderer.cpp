#include "eng/platform/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <vector>

#include "eng/core/log.hpp"
#include "eng/platform/internal/sprite_cache.hpp"
#include "eng/platform/internal/text_cache.hpp"
#include "eng/platform/internal/texture_pool.hpp"

namespace eng {
namespace {

uint8_t channel8(float c) { return uint8_t(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f); }
SDL_Color toSdl(Color c) { return {channel8(c.r), channel8(c.g), channel8(c.b), channel8(c.a)}; }
SDL_BlendMode toSdl(BlendMode m) { return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Opaque untextured geometry under alpha blending replaces what is below: drawn without
// blending it gives the same pixels, and the software renderer fills instead of blending.
bool opaque(const SDL_Vertex* v, int n) {
  for (int i = 0; i < n; ++i)
    if (v[i].color.a < 255) return false;
  return true;
}

SDL_Rect roundRect(Rect r) {
  const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
  return {x0, y0, int(std::lround(r.x + r.w)) - x0, int(std::lround(r.y + r.h)) - y0};
}

}  // namespace

struct Renderer::Impl {
  Impl(SDL_Renderer* s, PackStore& p) : sdl(s), pool(s), sprites(pool, p, stats), texts(pool, p, stats) {}

  SDL_Renderer* sdl;
  RenderStats stats;
  detail::TexturePool pool;  // before the caches: they release into it when destroyed
  detail::SpriteCache sprites;
  detail::TextCache texts;
  std::vector<SDL_Vertex> verts;
  std::vector<SDL_Rect> clips;  // [0] is the canvas area
  bool clipEmpty = false;
  uint64_t frame = 0;
  int draws = 0, triangles = 0;
  bool warnedClip = false;

  void applyClip() {
    const SDL_Rect& top = clips.back();
    clipEmpty = top.w <= 0 || top.h <= 0;
    if (!clipEmpty) SDL_RenderSetClipRect(sdl, &top);
  }
};

Renderer::Renderer(SDL_Renderer* sdl, PackStore& packs) : impl_(std::make_unique<Impl>(sdl, packs)) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl, &w, &h);
  setOutputSize(w, h);
}

Renderer::~Renderer() = default;

void Renderer::setOutputSize(int widthPx, int heightPx) { canvas_.setOutputSize(widthPx, heightPx); }

// ---- Frame ----

void Renderer::begin(Color clear) {
  Impl& m = *impl_;
  ++m.frame;
  m.draws = m.triangles = 0;
  SDL_RenderSetClipRect(m.sdl, nullptr);
  SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_NONE);
  const SDL_Rect area = roundRect(canvas_.canvasPixelRect());
  const SDL_Color c = toSdl(clear);
  const Vec2 out = outputSize();
  if (area.x <= 0 && area.y <= 0 && area.w >= int(out.x) && area.h >= int(out.y)) {
    SDL_SetRenderDrawColor(m.sdl, c.r, c.g, c.b, c.a);  // no bars: one pass
    SDL_RenderClear(m.sdl);
  } else {
    SDL_SetRenderDrawColor(m.sdl, 0, 0, 0, 255);
    SDL_RenderClear(m.sdl);
    SDL_SetRenderDrawColor(m.sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(m.sdl, &area);
  }
  m.clips.assign(1, area);
  m.applyClip();
  blend_ = BlendMode::Alpha;
}

void Renderer::end() {
  Impl& m = *impl_;
  if (m.clips.size() > 1 && !m.warnedClip) {
    log::warning("renderer: pushClip without popClip at the end of a frame");
    m.warnedClip = true;
  }
  if (!m.clips.empty()) m.clips.resize(1);
  SDL_RenderFlush(m.sdl);
  m.stats.drawCalls = m.draws;
  m.stats.triangles = m.triangles;
}

void Renderer::setBlendMode(BlendMode mode) { blend_ = mode; }

// ---- Drawing ----

void Renderer::drawTriangles(TextureId tex, const Vertex* v, int n, const int* indices, int ni) {
  Impl& m = *impl_;
  if (n <= 0 || ni < 3 || m.clipEmpty) return;
  if (m.verts.size() < size_t(n)) m.verts.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    const Vec2 p = canvas_.canvasToPixel(v[i].pos);
    m.verts[i] = SDL_Vertex{{p.x, p.y}, toSdl(v[i].color), {v[i].uv.x, v[i].uv.y}};
  }
  submit(tex, m.verts.data(), n, indices, ni);
}

void Renderer::submit(TextureId tex, const SDL_Vertex* v, int n, const int* indices, int ni) {
  Impl& m = *impl_;
  SDL_Texture* t = nullptr;
  if (!tex.isWhite() && !(t = m.pool.get(tex))) return;
  if (t) SDL_SetTextureBlendMode(t, toSdl(blend_));
  else SDL_SetRenderDrawBlendMode(m.sdl, opaque(v, n) && blend_ == BlendMode::Alpha ? SDL_BLENDMODE_NONE : toSdl(blend_));
  SDL_RenderGeometry(m.sdl, t, v, n, indices, ni - ni % 3);
  ++m.draws;
  m.triangles += ni / 3;
}

void Renderer::drawQuad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint) {
  if (impl_->clipEmpty) return;
  // Pixel order top-left, top-right, bottom-right, bottom-left, split on the TL-BR
  // diagonal: the software renderer recognises that pair as a rectangle and blits it.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  const float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
  const SDL_Color c = toSdl(tint);
  Vec2 p[4] = {canvas_.canvasToPixel(corners[3]), canvas_.canvasToPixel(corners[2]),
               canvas_.canvasToPixel(corners[1]), canvas_.canvasToPixel(corners[0])};
  const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                       corners[0].x == corners[3].x && corners[1].x == corners[2].x;
  if (upright) {
    // Whole pixels, keeping the rounded size: a texture drawn at its own pixel size is
    // copied 1:1 wherever it lands.
    const float x0 = std::round(p[0].x), y0 = std::round(p[0].y);
    const float x1 = x0 + std::round(p[1].x - p[0].x), y1 = y0 + std::round(p[3].y - p[0].y);
    p[0] = {x0, y0}, p[1] = {x1, y0}, p[2] = {x1, y1}, p[3] = {x0, y1};
    if (tex.isWhite()) {
      // A plain fill: the software renderer would turn this quad into one but always
      // blend it normally (no additive), and blend even when opaque.
      const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
      const bool replace = c.a == 255 && blend_ == BlendMode::Alpha;
      SDL_SetRenderDrawBlendMode(impl_->sdl, replace ? SDL_BLENDMODE_NONE : toSdl(blend_));
      SDL_SetRenderDrawColor(impl_->sdl, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(impl_->sdl, &r);
      ++impl_->draws;
      impl_->triangles += 2;
      return;
    }
  }
  const SDL_Vertex v[4] = {
      {{p[0].x, p[0].y}, c, {u0, v0}},
      {{p[1].x, p[1].y}, c, {u1, v0}},
      {{p[2].x, p[2].y}, c, {u1, v1}},
      {{p[3].x, p[3].y}, c, {u0, v1}},
  };
  submit(tex, v, 4, kIndices, 6);
}

void Renderer::drawTexture(TextureId tex, Rect d, Color tint) {
  const Vec2 corners[4] = {{d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
  drawQuad(tex, corners, Rect{0, 0, 1, 1}, tint);
}

void Renderer::drawRect(Rect r, Color color) { drawTexture(kWhiteTexture, r, color); }

void Renderer::drawNineSlice(TextureId tex, Rect d, Insets b, Insets ub, Color tint) {
  // Borders wider than the rectangle shrink evenly so the corners meet.
  const float sx = (b.left + b.right > d.w && b.left + b.right > 0) ? d.w / (b.left + b.right) : 1.f;
  const float sy = (b.top + b.bottom > d.h && b.top + b.bottom > 0) ? d.h / (b.top + b.bottom) : 1.f;
  const float xs[4] = {d.x, d.x + b.left * sx, d.x + d.w - b.right * sx, d.x + d.w};
  const float ys[4] = {d.y + d.h, d.y + d.h - b.top * sy, d.y + b.bottom * sy, d.y};  // top to bottom
  const float us[4] = {0, ub.left, 1 - ub.right, 1};
  const float vs[4] = {0, ub.top, 1 - ub.bottom, 1};
  Vertex v[16];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) v[row * 4 + col] = {{xs[col], ys[row]}, tint, {us[col], vs[row]}};
  // Each cell top-left, top-right, bottom-right, bottom-left: blitted as a rectangle by
  // the software renderer (see drawQuad).
  static const auto kIndices = [] {
    std::array<int, 54> idx{};
    int k = 0;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        const int tl = row * 4 + col, tr = tl + 1, br = tl + 5, bl = tl + 4;
        for (int i : {tl, tr, br, tl, br, bl}) idx[k++] = i;
      }
    return idx;
  }();
  drawTriangles(tex, v, 16, kIndices.data(), 54);
}

void Renderer::pushClip(Rect canvasRect) {
  Impl& m = *impl_;
  if (m.clips.empty()) return;  // outside begin..end
  const SDL_Rect want = roundRect(canvas_.canvasRectToPixels(canvasRect));
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&m.clips.back(), &want, &out)) out = {0, 0, 0, 0};
  m.clips.push_back(out);
  m.applyClip();
}

void Renderer::popClip() {
  Impl& m = *impl_;
  if (m.clips.size() <= 1) return;
  m.clips.pop_back();
  m.applyClip();
}

// ---- Sprites ----

SpriteId Renderer::spriteId(std::string_view pack, std::string_view name) { return impl_->sprites.resolve(pack, name); }

TextureId Renderer::sprite(SpriteId id, int pixelW, int pixelH) {
  return impl_->sprites.texture(id, pixelW, pixelH, impl_->frame);
}

TextureId Renderer::sprite(std::string_view pack, std::string_view name, int pixelW, int pixelH) {
  return sprite(spriteId(pack, name), pixelW, pixelH);
}

Vec2 Renderer::spriteSize(SpriteId id) { return impl_->sprites.naturalSize(id); }
Vec2 Renderer::spriteSize(std::string_view pack, std::string_view name) { return spriteSize(spriteId(pack, name)); }
bool Renderer::spriteExists(SpriteId id) { return impl_->sprites.exists(id); }

// ---- Text ----

TextImage Renderer::text(const TextStyle& style, std::string_view utf8) {
  if (utf8.empty()) return {};
  const float ppu = pixelsPerUnit();
  const TextImage* img = impl_->texts.get(impl_->texts.key(style, ppu), utf8);
  if (!img) return {};
  TextImage out = *img;
  out.size = out.size / ppu;
  out.outlineSize = out.outlineSize / ppu;
  return out;
}

Vec2 Renderer::measure(const TextStyle& style, std::string_view utf8) {
  if (utf8.empty()) return {};
  const float ppu = pixelsPerUnit();
  int w = 0, h = 0;
  if (!impl_->texts.measure(impl_->texts.key(style, ppu), utf8, w, h)) return {};
  return Vec2{float(w), float(h)} / ppu;
}

void Renderer::setTextCacheLimits(int maxEntries, size_t maxBytes) { impl_->texts.setLimits(maxEntries, maxBytes); }

// ---- Textures and output ----

Vec2 Renderer::textureSize(TextureId tex) const { return impl_->pool.size(tex); }

bool Renderer::savePNG(const std::string& path) {
  const int w = int(outputSize().x), h = int(outputSize().y);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) log::error("cannot save screenshot " + path + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

Color Renderer::readPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= int(outputSize().x) || y >= int(outputSize().y)) return Color::clear();
  const SDL_Rect r{x, y, 1, 1};
  uint32_t px = 0;
  if (SDL_RenderReadPixels(impl_->sdl, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return Color::clear();
  return Color::rgba8(uint8_t(px >> 16), uint8_t(px >> 8), uint8_t(px), uint8_t(px >> 24));
}

void Renderer::clearCaches() {
  impl_->sprites.clear();
  impl_->texts.clear();
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

}  // namespace eng
