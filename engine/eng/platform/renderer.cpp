// Renderer over the software rasteriser (internal/raster.hpp): canvas units become
// pixels here, and each draw picks the cheapest raster path that gives the same pixels.
#include "eng/platform/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"
#include "eng/platform/internal/draw_list.hpp"
#include "eng/platform/internal/pixel.hpp"
#include "eng/platform/internal/png_memory.hpp"
#include "eng/platform/internal/raster.hpp"
#include "eng/platform/internal/sprite_cache.hpp"
#include "eng/platform/internal/text_cache.hpp"
#include "eng/platform/internal/texture_pool.hpp"

namespace eng {
namespace {

using detail::IRect;

// Rounds the two edges, not the size, so rectangles that share an edge still share it in pixels: x
// 0.4 with w 10.2 gives 0..11, and a neighbour starting at 10.6 also starts at 11.
IRect roundRect(Rect r) {
  const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
  return {x0, y0, int(std::lround(r.x + r.w)), int(std::lround(r.y + r.h))};
}

bool whole(float v) { return std::abs(v - std::round(v)) < 1e-3f; }

}  // namespace

// Everything behind the public class. Between begin() and end() the draw calls only append to
// `recording`; the raster, clip stack and pending clear are used by the replay in rasterise().
struct Renderer::Impl {
  Impl(PackStore& p) : sprites(pool, p, stats), texts(pool, p, stats) {}

  RenderStats stats;
  detail::TexturePool pool;  // before the caches: they release into it when destroyed
  detail::SpriteCache sprites;
  detail::TextCache texts;
  detail::DrawList recording, lastDrawn;  // this frame's draws; those of the frame in memory
  bool recordingOn = false;               // between begin() and end()
  bool skipUnchanged = false;
  bool barsContinueCanvas = false;
  bool mustDraw = true;                   // the frame in memory is not lastDrawn's (first frame, resize)
  bool changed = false;                   // the last end() rasterised
  int clipDepth = 0;                      // pushes recorded this frame
  // Premultiplied pixels, row by row from the top. The raster holds a raw pointer into this
  // buffer, so whatever reallocates it must call raster.setTarget() again.
  std::vector<uint32_t> frame;
  int frameW = 0, frameH = 0;
  detail::Raster raster;
  // Scratch for triangles(), grown and never shrunk there; entries past the current batch are
  // leftovers of earlier ones.
  std::vector<detail::RasterVertex> verts;
  std::vector<IRect> clips;  // [0] is the canvas area
  // begin() leaves the canvas area's clear for the first draw, which skips it when it
  // covers the whole area opaquely (a background) instead of filling it twice.
  std::optional<uint32_t> pendingClear;
  uint64_t frameCount = 0;
  int draws = 0, triangles = 0;
  bool warnedClip = false;

  // An empty stack, as before the first frame is rasterised, counts as an empty clip.
  bool clipEmpty() const { return clips.empty() || clips.back().empty(); }
  void applyClip() { raster.setClip(clips.empty() ? IRect{} : clips.back()); }

  // Null for the white texture; false when the id is missing or stale.
  bool lookup(TextureId id, const detail::Texture*& out) const {
    out = id.isWhite() ? nullptr : pool.get(id);
    return id.isWhite() || out;
  }

  // Runs before each draw that may leave part of the canvas area uncovered, and once more after
  // the replay. Repeated calls cost nothing because the pending colour is dropped after the first.
  void flushClear() {
    if (pendingClear) raster.clear(clips.front(), *pendingClear);
    pendingClear.reset();
  }

  // Whether drawing `dst` with `tint` replaces every pixel of the canvas area.
  bool coversCanvas(const detail::Texture* tex, IRect dst, uint32_t tint) const {
    // The clip has to be the whole area as well, since under a smaller one the pixels outside it
    // would keep the previous frame's content. With an area of 0,0..540,960, a destination of
    // -5,0..545,960 covers it, because their intersection is the area itself.
    const IRect area = clips.front();
    return raster.blend() == BlendMode::Alpha && detail::alphaOf(tint) == 255 && (!tex || tex->opaque) &&
           raster.clip() == area && dst.intersect(area) == area;
  }

  // An upright image: texels `src` of `tex` (null: white) over whole pixels `dst`.
  void drawImageRect(const detail::Texture* tex, IRect dst, Rect src, uint32_t tint) {
    // An empty destination leaves before the pending clear is looked at, so it can neither cancel
    // nor trigger it.
    if (dst.empty()) return;
    // Has to come before flushClear(), which would otherwise fill the area that this draw is about
    // to replace.
    if (pendingClear && coversCanvas(tex, dst, tint)) pendingClear.reset();
    flushClear();
    if (!tex) return raster.fill(dst, tint);
    // A 1:1 copy needs whole source texels and a source as large as the destination. A full 64x64
    // texture over 64x64 pixels is copied; over 65x64 it goes through blitScaled().
    if (whole(src.x) && whole(src.y) && std::abs(src.w - float(dst.width())) < 1e-3f &&
        std::abs(src.h - float(dst.height())) < 1e-3f) {
      const int sx = int(std::lround(src.x)), sy = int(std::lround(src.y));
      return raster.blit(*tex, {sx, sy, sx + dst.width(), sy + dst.height()}, dst.x0, dst.y0, tint);
    }
    raster.blitScaled(*tex, dst, src, tint);
  }
};

// Sets a first size at once so that the frame buffer and the raster's target exist before any
// other call.
Renderer::Renderer(PackStore& packs) : impl_(std::make_unique<Impl>(packs)) { setOutputSize(540, 960); }

Renderer::~Renderer() = default;

void Renderer::setOutputSize(int widthPx, int heightPx) {
  canvas_.setOutputSize(widthPx, heightPx);
  Impl& m = *impl_;
  const int w = int(outputSize().x), h = int(outputSize().y);
  // The same pixel size keeps the buffer and its content, so calling this every frame forces no
  // redraw.
  if (w == m.frameW && h == m.frameH) return;
  m.frame.assign(size_t(w) * size_t(h), 0);
  m.frameW = w;
  m.frameH = h;
  // assign() may have moved the buffer, so the raster is pointed at it again.
  m.raster.setTarget(m.frame.data(), w, h);
  m.applyClip();
  // The draw list cannot show this by itself: going from 540x960 to another size and back between
  // two frames gives the same header as lastDrawn, yet the pixels have been zeroed.
  m.mustDraw = true;
}

// ---- Frame ----

void Renderer::begin(Color clear) {
  Impl& m = *impl_;
  ++m.frameCount;
  // The header holds what decides the picture besides the draws: clear colour, frame size and the
  // pool's release count.
  m.recording.reset({clear, uint32_t(m.frameW), uint32_t(m.frameH), m.pool.releases()});
  m.recordingOn = true;
  m.clipDepth = 0;
  // No Blend command is recorded for this, because the replay starts in Alpha too; the two must
  // stay in step.
  blend_ = BlendMode::Alpha;
}

void Renderer::end() {
  Impl& m = *impl_;
  // Rasters of this frame decoded on workers while it was recorded.
  m.sprites.finishDecodes();
  // An end() without begin() still finishes the decodes, but leaves the frame and the last
  // frameChanged() answer alone.
  if (!m.recordingOn) return;
  m.recordingOn = false;
  // Logged once per renderer. A clip left open does not reach the next frame: begin() resets the
  // depth and the replay cuts its stack back to the canvas area.
  if (m.clipDepth > 0 && !m.warnedClip) {
    log::warning("renderer: pushClip without popClip at the end of a frame");
    m.warnedClip = true;
  }
  // A texture made while recording (a text first drawn) may have evicted another.
  m.recording.header.textureReleases = m.pool.releases();
  // The list comparison comes last, so it is made only when skipping is on and nothing else forces
  // a redraw.
  m.changed = !m.skipUnchanged || m.mustDraw || !(m.recording == m.lastDrawn);
  // lastDrawn stays as it is, since it still describes the pixels in memory; the next begin()
  // resets the unused recording.
  if (!m.changed) return;
  rasterise();
  // After rasterise(), which reads m.recording. Swapping hands the lists over without copying
  // their vertices and commands.
  std::swap(m.recording, m.lastDrawn);
  m.mustDraw = false;
  ++m.stats.framesRasterised;
}

void Renderer::setSkipUnchanged(bool skip) { impl_->skipUnchanged = skip; }
void Renderer::setBarsContinueCanvas(bool on) {
  impl_->barsContinueCanvas = on;
  // The setting is not part of the recorded list, so an otherwise equal frame has to be forced
  // through.
  impl_->mustDraw = true;
}
bool Renderer::frameChanged() const { return impl_->changed; }
void Renderer::invalidate() { impl_->mustDraw = true; }
// The pointer holds until setOutputSize() changes the size, which may move the buffer.
const uint32_t* Renderer::pixels() const { return impl_->frame.data(); }

namespace {

// The letterbox bars as the canvas area's outermost pixels repeated outwards: the side
// bars row by row, then the top and bottom bars as copies of the first and last full rows,
// so the corners take the canvas's corner pixels.
void ContinueIntoBars(uint32_t* px, int w, int h, detail::IRect area) {
  // Needs a non-empty area inside the frame, which the caller checks. With w 8 and an area from x
  // 2 to 6, pixels 0 and 1 copy pixel 2, and pixels 6 and 7 copy pixel 5.
  for (int y = area.y0; y < area.y1; ++y) {
    uint32_t* row = px + size_t(y) * size_t(w);
    std::fill(row, row + area.x0, row[area.x0]);
    std::fill(row + area.x1, row + w, row[area.x1 - 1]);
  }
  const size_t rowBytes = size_t(w) * sizeof(uint32_t);
  for (int y = 0; y < area.y0; ++y) std::memcpy(px + size_t(y) * size_t(w), px + size_t(area.y0) * size_t(w), rowBytes);
  for (int y = area.y1; y < h; ++y) std::memcpy(px + size_t(y) * size_t(w), px + size_t(area.y1 - 1) * size_t(w), rowBytes);
}

}  // namespace

// Replays the recording into the frame: the whole canvas area is drawn afresh.
void Renderer::rasterise() {
  Impl& m = *impl_;
  const detail::DrawList& list = m.recording;
  m.draws = m.triangles = 0;
  const IRect all{0, 0, m.frameW, m.frameH};
  // Rounding can put an edge outside the frame, hence the intersection.
  const IRect area = roundRect(canvas_.canvasPixelRect()).intersect(all);
  // The bars lie outside the canvas area, so the clip is opened to the whole frame before they are
  // cleared.
  m.raster.setClip(all);
  if (!(area == all)) m.raster.clear(all, 0xFF000000u);  // letterbox bars
  m.pendingClear = detail::premultiplied(list.header.clear);
  m.clips.assign(1, area);
  m.applyClip();
  m.raster.setBlend(BlendMode::Alpha);
  for (const detail::DrawCommand& c : list.commands) {
    const TextureId tex{c.texture};
    switch (c.kind) {
      case detail::DrawCommand::Triangles:
        // The indices count from the command's own first vertex, which is why the vertex pointer
        // is moved and the indices are passed on unchanged.
        triangles(tex, list.vertices.data() + c.first, int(c.count), list.indices.data() + c.firstIndex,
                  int(c.indexCount));
        break;
      case detail::DrawCommand::Quad: {
        const Vec2 corners[4] = {{c.f[0], c.f[1]}, {c.f[2], c.f[3]}, {c.f[4], c.f[5]}, {c.f[6], c.f[7]}};
        quad(tex, corners, {c.f[8], c.f[9], c.f[10], c.f[11]}, c.tint);
        break;
      }
      case detail::DrawCommand::NineSlice:
        nineSlice(tex, {c.f[0], c.f[1], c.f[2], c.f[3]}, {c.f[4], c.f[5], c.f[6], c.f[7]},
                  {c.f[8], c.f[9], c.f[10], c.f[11]}, c.tint);
        break;
      case detail::DrawCommand::PushClip:
        // Intersected with the enclosing clip, so a nested clip can only shrink what may be drawn.
        m.clips.push_back(roundRect(canvas_.canvasRectToPixels({c.f[0], c.f[1], c.f[2], c.f[3]})).intersect(m.clips.back()));
        m.applyClip();
        break;
      case detail::DrawCommand::PopClip:
        if (m.clips.size() > 1) m.clips.pop_back();
        m.applyClip();
        break;
      case detail::DrawCommand::Blend:
        // A Blend command has no texture; its mode travels in that field, as setBlendMode() stored
        // it.
        m.raster.setBlend(BlendMode(c.texture));
        break;
    }
  }
  m.clips.resize(1);
  m.applyClip();
  // A frame in which no draw touched the canvas gets its clear colour here.
  m.flushClear();
  // Last, because the bars copy the finished edge pixels of the canvas.
  if (m.barsContinueCanvas && !(area == all) && !area.empty()) ContinueIntoBars(m.frame.data(), m.frameW, m.frameH, area);
  m.stats.drawCalls = m.draws;
  m.stats.triangles = m.triangles;
}

// Takes effect on the draws recorded after it in the same frame. Outside begin() and end() only
// blend_ changes, and the next begin() sets that back to Alpha.
void Renderer::setBlendMode(BlendMode mode) {
  blend_ = mode;
  Impl& m = *impl_;
  if (!m.recordingOn) return;
  detail::DrawCommand c{};
  c.kind = detail::DrawCommand::Blend;
  c.texture = uint32_t(mode);
  m.recording.commands.push_back(c);
}

// ---- Drawing: recorded here, rasterised by the replay below ----

void Renderer::drawTriangles(TextureId tex, const Vertex* v, int n, const int* indices, int ni) {
  Impl& m = *impl_;
  if (!m.recordingOn || n <= 0 || ni < 3) return;
  detail::DrawList& list = m.recording;
  detail::DrawCommand c{};
  c.kind = detail::DrawCommand::Triangles;
  c.texture = tex.value;
  // Offsets are taken before the arrays are appended: after a batch of 4 vertices and 6 indices,
  // the next has first 4 and firstIndex 6. The data is copied, so the caller may reuse its arrays
  // on return.
  c.first = uint32_t(list.vertices.size());
  c.count = uint32_t(n);
  c.firstIndex = uint32_t(list.indices.size());
  c.indexCount = uint32_t(ni);
  list.vertices.insert(list.vertices.end(), v, v + n);
  list.indices.insert(list.indices.end(), indices, indices + ni);
  list.commands.push_back(c);
}

// Corners run bottom-left, bottom-right, top-right, top-left in canvas units, where y grows
// upwards; quad() relies on that order when it turns them into pixel order.
void Renderer::drawQuad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint) {
  Impl& m = *impl_;
  if (!m.recordingOn) return;
  detail::DrawCommand c{};
  c.kind = detail::DrawCommand::Quad;
  c.texture = tex.value;
  for (int i = 0; i < 4; ++i) c.f[2 * i] = corners[i].x, c.f[2 * i + 1] = corners[i].y;
  c.f[8] = uv.x, c.f[9] = uv.y, c.f[10] = uv.w, c.f[11] = uv.h;
  c.tint = tint;
  m.recording.commands.push_back(c);
}

void Renderer::drawTexture(TextureId tex, Rect d, Color tint) {
  const Vec2 corners[4] = {{d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
  drawQuad(tex, corners, Rect{0, 0, 1, 1}, tint);
}

void Renderer::drawRect(Rect r, Color color) { drawTexture(kWhiteTexture, r, color); }

void Renderer::drawNineSlice(TextureId tex, Rect d, Insets b, Insets ub, Color tint) {
  Impl& m = *impl_;
  if (!m.recordingOn) return;
  detail::DrawCommand c{};
  c.kind = detail::DrawCommand::NineSlice;
  c.texture = tex.value;
  // rasterise() rebuilds the rectangle and both insets from these twelve values by position, so
  // the order must change in both places together.
  const float f[12] = {d.x, d.y, d.w, d.h, b.left, b.right, b.top, b.bottom, ub.left, ub.right, ub.top, ub.bottom};
  std::copy(std::begin(f), std::end(f), c.f);
  c.tint = tint;
  m.recording.commands.push_back(c);
}

// Kept in canvas units; the replay converts it to pixels and applies the nesting.
void Renderer::pushClip(Rect canvasRect) {
  Impl& m = *impl_;
  if (!m.recordingOn) return;  // outside begin..end
  detail::DrawCommand c{};
  c.kind = detail::DrawCommand::PushClip;
  c.f[0] = canvasRect.x, c.f[1] = canvasRect.y, c.f[2] = canvasRect.w, c.f[3] = canvasRect.h;
  m.recording.commands.push_back(c);
  ++m.clipDepth;
}

void Renderer::popClip() {
  Impl& m = *impl_;
  // A pop without a matching push is not recorded, so the depth cannot fall below zero.
  if (!m.recordingOn || m.clipDepth == 0) return;
  detail::DrawCommand c{};
  c.kind = detail::DrawCommand::PopClip;
  m.recording.commands.push_back(c);
  --m.clipDepth;
}

// ---- Rasterising one recorded draw ----

void Renderer::triangles(TextureId tex, const Vertex* v, int n, const int* indices, int ni) {
  Impl& m = *impl_;
  const detail::Texture* t = nullptr;
  // A draw that is fully clipped, or whose texture is gone, leaves no pixels and is not counted in
  // the stats.
  if (m.clipEmpty() || !m.lookup(tex, t)) return;
  if (m.verts.size() < size_t(n)) m.verts.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    const Vec2 p = canvas_.canvasToPixel(v[i].pos);
    m.verts[i] = {p.x, p.y, detail::premultiplied(v[i].color), v[i].uv.x, v[i].uv.y};
  }
  m.flushClear();
  // Indices left over after the last full triple are ignored: 7 indices give two triangles.
  for (int i = 0; i + 3 <= ni; i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Checked against n and not the size of verts, which may still hold vertices of a larger
    // earlier batch.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    m.raster.triangle(t, m.verts[a], m.verts[b], m.verts[c]);
  }
  ++m.draws;
  // Counts the triples passed in, including those skipped for a bad index.
  m.triangles += ni / 3;
}

void Renderer::quad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint) {
  Impl& m = *impl_;
  const detail::Texture* t = nullptr;
  if (m.clipEmpty() || !m.lookup(tex, t)) return;
  const uint32_t c = detail::premultiplied(tint);
  // Pixel order top-left, top-right, bottom-right, bottom-left.
  const Vec2 p[4] = {canvas_.canvasToPixel(corners[3]), canvas_.canvasToPixel(corners[2]),
                     canvas_.canvasToPixel(corners[1]), canvas_.canvasToPixel(corners[0])};
  // Compared exactly in canvas units; a quad turned even slightly goes to the triangle path below.
  const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                       corners[0].x == corners[3].x && corners[1].x == corners[2].x;
  ++m.draws;
  m.triangles += 2;
  // Mirrored quads and negative or zero texture extents also take the triangle path, as the
  // rectangle path needs a positive source and edges in order.
  if (upright && p[1].x >= p[0].x && p[3].y >= p[0].y && uv.w > 0 && uv.h > 0) {
    // Whole pixels, keeping the rounded size: a texture drawn at its own pixel size is
    // copied 1:1 wherever it lands.
    const int x0 = int(std::lround(p[0].x)), y0 = int(std::lround(p[0].y));
    // Edges at 10.4 and 74.6 give 10..74, 64 pixels wide, where rounding each edge would give
    // 10..75 and force a scaled draw.
    const IRect d{x0, y0, x0 + int(std::lround(p[1].x - p[0].x)), y0 + int(std::lround(p[3].y - p[0].y))};
    const float tw = t ? float(t->w) : 1.f, th = t ? float(t->h) : 1.f;
    // drawImageRect() takes its source in texels, so the 0..1 fractions are scaled by the texture
    // size; the triangles below take the fractions as they are.
    return m.drawImageRect(t, d, {uv.x * tw, uv.y * th, uv.w * tw, uv.h * th}, c);
  }
  const float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
  m.flushClear();
  const detail::RasterVertex q[4] = {
      {p[0].x, p[0].y, c, u0, v0}, {p[1].x, p[1].y, c, u1, v0}, {p[2].x, p[2].y, c, u1, v1}, {p[3].x, p[3].y, c, u0, v1}};
  // Both triangles use the diagonal from top-left to bottom-right.
  m.raster.triangle(t, q[0], q[1], q[2]);
  m.raster.triangle(t, q[0], q[2], q[3]);
}

void Renderer::nineSlice(TextureId tex, Rect d, Insets b, Insets ub, Color tint) {
  Impl& m = *impl_;
  const detail::Texture* t = nullptr;
  if (m.clipEmpty() || !m.lookup(tex, t)) return;
  // Borders wider than the rectangle shrink evenly so the corners meet.
  const float sx = (b.left + b.right > d.w && b.left + b.right > 0) ? d.w / (b.left + b.right) : 1.f;
  const float sy = (b.top + b.bottom > d.h && b.top + b.bottom > 0) ? d.h / (b.top + b.bottom) : 1.f;
  // With a width of 30 and borders of 20 and 20, sx is 0.75: each border becomes 15, and the
  // middle column is empty and skipped by drawImageRect().
  const float xs[4] = {d.x, d.x + b.left * sx, d.x + d.w - b.right * sx, d.x + d.w};
  const float ys[4] = {d.y + d.h, d.y + d.h - b.top * sy, d.y + b.bottom * sy, d.y};  // top to bottom
  const float tw = t ? float(t->w) : 1.f, th = t ? float(t->h) : 1.f;
  // Texture borders are fractions of the texture: 0.25 of a 64-texel width is 16 texels. They are
  // not shrunk with the canvas borders, so a shrunk corner still shows its whole source.
  const float us[4] = {0, ub.left * tw, (1 - ub.right) * tw, tw};
  const float vs[4] = {0, ub.top * th, (1 - ub.bottom) * th, th};
  // Cell edges on whole pixels, shared by neighbours: no seams, no overlaps.
  int px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    // Each axis is converted with the other set to 0, which relies on the canvas mapping treating
    // x and y independently.
    px[i] = int(std::lround(canvas_.canvasToPixel({xs[i], 0}).x));
    py[i] = int(std::lround(canvas_.canvasToPixel({0, ys[i]}).y));
  }
  const uint32_t c = detail::premultiplied(tint);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      m.drawImageRect(t, {px[col], py[row], px[col + 1], py[row + 1]},
                      {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, c);
  ++m.draws;
  // Nine cells of two triangles each, a nominal figure that also counts empty cells.
  m.triangles += 18;
}

// ---- Sprites ----

SpriteId Renderer::spriteId(std::string_view pack, std::string_view name) { return impl_->sprites.resolve(pack, name); }

TextureId Renderer::sprite(SpriteId id, int pixelW, int pixelH) {
  // frameCount rises in begin() whether or not the frame is later rasterised, so requests made
  // during one recording carry the same number.
  return impl_->sprites.texture(id, pixelW, pixelH, impl_->frameCount);
}

TextureId Renderer::sprite(std::string_view pack, std::string_view name, int pixelW, int pixelH) {
  return sprite(spriteId(pack, name), pixelW, pixelH);
}

Vec2 Renderer::spriteSize(SpriteId id) { return impl_->sprites.naturalSize(id); }
Vec2 Renderer::spriteSize(std::string_view pack, std::string_view name) { return spriteSize(spriteId(pack, name)); }
bool Renderer::spriteExists(SpriteId id) { return impl_->sprites.exists(id); }

void Renderer::useBakedSprites(bool on) { impl_->sprites.useBakedRasters(on); }

// ---- Text ----

TextImage Renderer::text(const TextStyle& style, std::string_view utf8) {
  if (utf8.empty()) return {};
  const float ppu = pixelsPerUnit();
  // The scale is part of the key because the cache works in pixels: the same style at another
  // output scale is a different text.
  const TextImage* img = impl_->texts.get(impl_->texts.key(style, ppu), utf8);
  if (!img) return {};
  // Sizes are converted on a copy so that the cached image stays in pixels: 120 pixels at 2 pixels
  // per unit are returned as 60 units.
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

Vec2 Renderer::measureBound(const TextStyle& style, std::string_view utf8) {
  if (utf8.empty()) return {};
  const float ppu = pixelsPerUnit();
  int w = 0, h = 0;
  // {-1, -1} says that no bound is available, which differs from the default value returned for an
  // empty text.
  if (!impl_->texts.bound(impl_->texts.key(style, ppu), utf8, w, h)) return {-1, -1};
  // INT_MAX stands for a height without limit; dividing it by the scale would turn it into an
  // ordinary finite number.
  return {float(w) / ppu, h == INT_MAX ? std::numeric_limits<float>::infinity() : float(h) / ppu};
}

void Renderer::setTextCacheLimits(int maxEntries, size_t maxBytes) { impl_->texts.setLimits(maxEntries, maxBytes); }

// ---- Textures and output ----

Vec2 Renderer::textureSize(TextureId tex) const { return impl_->pool.size(tex); }

bool Renderer::savePNG(const std::string& path, std::string* error) {
  Impl& m = *impl_;
  m.flushClear();
  // The frame is premultiplied while PNG stores straight alpha, so the pixels are converted into a
  // second buffer and the frame stays untouched.
  std::vector<uint32_t> straight(size_t(m.frameW) * size_t(m.frameH));
  for (size_t i = 0; i < straight.size(); ++i) {
    const Color c = detail::straightColor(m.frame[i]);
    straight[i] =
        detail::packPixel(detail::channel8(c.r), detail::channel8(c.g), detail::channel8(c.b), detail::channel8(c.a));
  }
  std::string png, problem;
  const bool encoded =
      detail::encodePng(reinterpret_cast<const uint8_t*>(straight.data()), m.frameW, m.frameH, png, problem);
  if (!encoded) log::error("cannot save screenshot " + path + ": " + problem);
  // Nothing is written when encoding failed, so an existing file at that path is left alone.
  const bool ok = encoded && files::writeAtomic(path, png, &problem);  // which logs its own failure
  // `error` may be null, and it is written only on failure.
  if (!ok && error) *error = problem;
  return ok;
}

// Reads the last rasterised frame, with y counted from the top; draws recorded since begin() do
// not show yet. A position outside the frame gives the clear colour.
Color Renderer::readPixel(int x, int y) {
  Impl& m = *impl_;
  m.flushClear();
  if (x < 0 || y < 0 || x >= m.frameW || y >= m.frameH) return Color::clear();
  return detail::straightColor(m.frame[size_t(y) * m.frameW + x]);
}

// The next end() rasterises even if its draws compare equal to the last ones.
void Renderer::clearCaches() {
  impl_->mustDraw = true;
  impl_->sprites.clear();
  impl_->texts.clear();
}

// Draw and triangle counts are those of the last rasterised frame; a skipped frame leaves them as
// they were.
const RenderStats& Renderer::stats() const { return impl_->stats; }

}  // namespace eng
