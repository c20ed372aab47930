// Image drawing: simple and filled quads, radial fills as a fan, mask holes as a grid of
// the rectangle minus the holes. Geometry is built in the image's local space and
// transformed by its world matrix, so rotation and scale apply to every kind alike.
#include "eng/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "eng/platform/canvas.hpp"
#include "eng/ui/canvas.hpp"

namespace eng {

namespace {

std::vector<Vertex>& scratchVertices() {
  static std::vector<Vertex> v = [] { std::vector<Vertex> s; s.reserve(512); return s; }();
  return v;
}
std::vector<int>& scratchIndices() {
  static std::vector<int> v = [] { std::vector<int> s; s.reserve(768); return s; }();
  return v;
}

Vec2 uvOf(Rect r, Vec2 p) { return {(p.x - r.x) / r.w, 1.f - (p.y - r.y) / r.h}; }

// Point on the boundary of the square [-1,1]^2 in direction `degrees`.
Vec2 squarePoint(float degrees) {
  const float a = degrees * (kPi / 180.f);
  const float c = std::cos(a), s = std::sin(a);
  const float m = std::max(std::abs(c), std::abs(s));
  return {c / m, s / m};
}

// Rounded, as the renderer asks: an upright quad of that many pixels is copied 1:1.
void sortSmall(float* v, int n) {  // insertion sort: at most ten edges
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && v[j - 1] > v[j]; --j) std::swap(v[j - 1], v[j]);
}

int pixels(float units) { return std::max(1, int(std::lround(units))); }

}  // namespace

void Image::describe(FieldList<Image>& f) {
  f.inherit<Graphic>()
      .field("sprite", &Image::sprite_)
      .field("imageType", &Image::type)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillAmount", &Image::fillAmount)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect)
      .field("additive", &Image::additive)
      .field("holes", &Image::holesFlag_)
      .field("feather", &Image::featherField_)
      .field("border", &Image::border);
}

void Image::awake() {
  spriteDirty_ = true;
  if (holesFlag_) material_.kind = ImageMaterial::Holes;
  if (featherField_ > 0) material_.feather = featherField_;
}

void Image::setSprite(std::string_view packSlashName) {
  if (packSlashName == sprite_) return;
  sprite_ = packSlashName;
  spriteDirty_ = true;
}

void Image::setSprite(std::string_view pack, std::string_view name) {
  std::string s;
  s.reserve(pack.size() + name.size() + 1);
  s.append(pack).append("/").append(name);
  setSprite(s);
}

void Image::setNativeSize() {
  Renderer* r = ui::activeRenderer();
  if (!r) {
    nativeSizePending_ = !sprite_.empty();
    return;
  }
  DrawContext ctx{*r, 1, ui::activeEpoch()};
  applyNativeSize(ctx);
}

void Image::applyNativeSize(DrawContext& ctx) {
  nativeSizePending_ = false;
  if (sprite_.empty()) return;
  texture(ctx, {1, 1});  // resolves the sprite id
  const Vec2 natural = spriteId_ ? ctx.renderer.spriteSize(spriteId_) : Vec2{};
  if (natural.x > 0 && natural.y > 0) object()->setRectSize(natural);
}

TextureId Image::texture(DrawContext& ctx, Vec2 sizeUnits) {
  if (sprite_.empty()) return kWhiteTexture;
  if (spriteDirty_ || epoch_ != ctx.epoch) {
    const std::size_t slash = sprite_.find('/');
    const std::string_view all(sprite_);
    spriteId_ = slash == std::string::npos ? ctx.renderer.spriteId("", all)
                                           : ctx.renderer.spriteId(all.substr(0, slash), all.substr(slash + 1));
    epoch_ = ctx.epoch;
    spriteDirty_ = false;
    texW_ = texH_ = 0;
    texture_ = kNoTexture;
    if (!ctx.renderer.spriteExists(spriteId_)) texW_ = -1;
  }
  if (texW_ < 0) return kNoTexture;  // missing sprite: logged once by the renderer, never asked again
  const Vec2 s = object()->worldScale();
  const float ppu = ctx.renderer.pixelsPerUnit();
  const int w = pixels(sizeUnits.x * std::abs(s.x) * ppu), h = pixels(sizeUnits.y * std::abs(s.y) * ppu);
  if (w != texW_ || h != texH_ || ctx.renderer.textureSize(texture_).x == 0) {
    texture_ = ctx.renderer.sprite(spriteId_, w, h);
    texW_ = w, texH_ = h;
  }
  return texture_;
}

Rect Image::drawRect(DrawContext& ctx) {
  Rect r = object()->localRect();
  if (!preserveAspect || sprite_.empty() || !spriteId_) return r;
  const Vec2 n = ctx.renderer.spriteSize(spriteId_);
  if (n.x <= 0 || n.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  const Vec2 pivot = object()->pivot();
  const float spriteRatio = n.x / n.y, rectRatio = r.w / r.h;
  if (rectRatio > spriteRatio) {
    const float w = r.h * spriteRatio;
    r.x += (r.w - w) * pivot.x;
    r.w = w;
  } else {
    const float h = r.w / spriteRatio;
    r.y += (r.h - h) * pivot.y;
    r.h = h;
  }
  return r;
}

void Image::draw(DrawContext& ctx) {
  if (nativeSizePending_) applyNativeSize(ctx);
  const Color c = drawColor(ctx);
  if (c.a <= 0) return;
  if (material_.kind == ImageMaterial::Holes) {
    if (material_.feather > 0) drawSoftHoles(ctx, object()->localRect(), c);
    else drawHoles(ctx, object()->localRect(), c);
    return;
  }
  Rect r = object()->localRect();
  if (r.w <= 0 || r.h <= 0) return;
  // A picture wholly off the canvas (a lobby page out of view) is not drawn, so its
  // sprite is not decoded until it comes into view.
  const float grow = material_.kind == ImageMaterial::Outline ? std::max(r.w, r.h) * std::max(0.f, material_.outlineScale - 1) : 0;
  if (whollyOffCanvas(object()->worldMatrix(), r, grow + 1)) return;
  if (type == ImageType::Sliced && drawSliced(ctx, r, c)) return;
  const TextureId tex = texture(ctx, {r.w, r.h});
  if (tex == kNoTexture) return;
  r = drawRect(ctx);
  const BlendMode before = ctx.renderer.blendMode();
  if (additive) ctx.renderer.setBlendMode(BlendMode::Additive);
  if (material_.kind == ImageMaterial::Outline) {
    const float k = material_.outlineScale;
    const Rect big{r.x - r.w * (k - 1) * 0.5f, r.y - r.h * (k - 1) * 0.5f, r.w * k, r.h * k};
    const Color oc = material_.outlineColor;
    drawQuadLocal(ctx, tex, big, {0, 0, 1, 1}, {oc.r, oc.g, oc.b, oc.a * c.a});
  }
  if (type == ImageType::Filled && fillAmount < 1) drawFilled(ctx, tex, r, c);
  else drawQuadLocal(ctx, tex, r, {0, 0, 1, 1}, c);
  if (additive) ctx.renderer.setBlendMode(before);
}

void Image::drawQuadLocal(DrawContext& ctx, TextureId tex, Rect r, Rect uv, Color c) {
  const Affine& m = object()->worldMatrix();
  const Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
                           m.apply({r.x, r.y + r.h})};
  ctx.renderer.drawQuad(tex, corners, uv, c);
}

void Image::drawFilled(DrawContext& ctx, TextureId tex, Rect r, Color c) {
  const float a = std::clamp(fillAmount, 0.f, 1.f);
  if (a <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    const bool fromRight = fillOrigin == 1;
    const Rect part{fromRight ? r.x + r.w * (1 - a) : r.x, r.y, r.w * a, r.h};
    drawQuadLocal(ctx, tex, part, {fromRight ? 1 - a : 0, 0, a, 1}, c);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    const bool fromTop = fillOrigin == 1;
    const Rect part{r.x, fromTop ? r.y + r.h * (1 - a) : r.y, r.w, r.h * a};
    drawQuadLocal(ctx, tex, part, {0, fromTop ? 0 : 1 - a, 1, a}, c);
    return;
  }
  // Radial360: a fan from the centre over the boundary, in a square space where the
  // corners sit at 45 degrees, so a quarter fill is one whole quadrant at any aspect.
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  const float dir = fillClockwise ? -1.f : 1.f;
  float t = kStart[std::clamp(fillOrigin, 0, 3)];
  float remaining = a * 360.f;
  const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  const Affine& m = object()->worldMatrix();
  auto& v = scratchVertices();
  auto& idx = scratchIndices();
  v.clear(), idx.clear();
  auto push = [&](Vec2 sq) {
    const Vec2 local{centre.x + sq.x * r.w * 0.5f, centre.y + sq.y * r.h * 0.5f};
    v.push_back({m.apply(local), c, uvOf(r, local)});
  };
  v.push_back({m.apply(centre), c, uvOf(r, centre)});
  push(squarePoint(t));
  while (remaining > 0) {
    const float k = dir > 0 ? std::floor((t - 45.f) / 90.f) + 1 : std::ceil((t - 45.f) / 90.f) - 1;
    const float corner = 45.f + 90.f * k;
    const float delta = std::abs(corner - t);
    if (delta >= remaining) break;
    push(squarePoint(corner));
    t = corner;
    remaining -= delta;
  }
  push(squarePoint(t + dir * remaining));
  for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  ctx.renderer.drawTriangles(tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void Image::drawHoles(DrawContext& ctx, Rect r, Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  Rect holes[ImageMaterial::kMaxHoles];
  const int n = holeRects(holes);
  float xs[2 + 2 * ImageMaterial::kMaxHoles], ys[2 + 2 * ImageMaterial::kMaxHoles];
  int nx = 0, ny = 0;
  xs[nx++] = r.x, xs[nx++] = r.x + r.w, ys[ny++] = r.y, ys[ny++] = r.y + r.h;
  for (int i = 0; i < n; ++i) {
    const Rect& hr = holes[i];
    for (float x : {hr.x, hr.x + hr.w}) xs[nx++] = std::clamp(x, r.x, r.x + r.w);
    for (float y : {hr.y, hr.y + hr.h}) ys[ny++] = std::clamp(y, r.y, r.y + r.h);
  }
  sortSmall(xs, nx), sortSmall(ys, ny);
  auto inHole = [&](Vec2 p) {
    for (int i = 0; i < n; ++i)
      if (p.x > holes[i].x && p.x < holes[i].x + holes[i].w && p.y > holes[i].y && p.y < holes[i].y + holes[i].h) return true;
    return false;
  };
  const Affine& m = object()->worldMatrix();
  auto& v = scratchVertices();
  auto& idx = scratchIndices();
  v.clear(), idx.clear();
  auto quad = [&](float x0, float y0, float x1, float y1) {
    const int b = int(v.size());
    for (Vec2 p : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}) v.push_back({m.apply(p), c, {0, 0}});
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  };
  for (int j = 0; j + 1 < ny; ++j) {
    if (ys[j + 1] <= ys[j]) continue;
    const float cy = (ys[j] + ys[j + 1]) * 0.5f;
    int runStart = -1;
    for (int i = 0; i + 1 < nx; ++i) {
      const bool solid = xs[i + 1] > xs[i] && !inHole({(xs[i] + xs[i + 1]) * 0.5f, cy});
      const bool empty = xs[i + 1] <= xs[i];
      if (empty) continue;
      if (solid && runStart < 0) runStart = i;
      if (!solid && runStart >= 0) quad(xs[runStart], ys[j], xs[i], ys[j + 1]), runStart = -1;
    }
    if (runStart >= 0) quad(xs[runStart], ys[j], xs[nx - 1], ys[j + 1]);
  }
  if (!idx.empty()) ctx.renderer.drawTriangles(kWhiteTexture, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// The holes in the image's local space, as rectangles; returns how many.
int Image::holeRects(Rect* out) const {
  Canvas* canvas = Canvas::of(object());
  const Object* co = canvas ? canvas->object() : nullptr;
  int n = 0;
  for (int i = 0; i < ImageMaterial::kMaxHoles; ++i) {
    const Vec4 h = material_.hole(i);
    if (h == Vec4{}) continue;
    Vec2 a{h.x - h.z, h.y - h.w}, b{h.x + h.z, h.y + h.w};
    if (co) a = co->localToWorld(a), b = co->localToWorld(b);
    a = object()->worldToLocal(a), b = object()->worldToLocal(b);
    out[n++] = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  return n;
}

// Soft holes: a grid whose lines run along every hole's edges and through its fade band
// (edge + feather/2, edge + feather); each grid point gets the darkness of its distance to
// the nearest hole, and the renderer blends the vertex colours between them. Inside a hole
// the darkness is 0, a feather or more away from every hole it is the full colour. The
// extra line in the middle of the band rounds the corners.
void Image::drawSoftHoles(DrawContext& ctx, Rect r, Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  constexpr int kLines = 2 + 6 * ImageMaterial::kMaxHoles;
  Rect holes[ImageMaterial::kMaxHoles];
  const int n = holeRects(holes);
  const float f = material_.feather;
  float xs[kLines], ys[kLines];
  int nx = 0, ny = 0;
  xs[nx++] = r.x, xs[nx++] = r.x + r.w, ys[ny++] = r.y, ys[ny++] = r.y + r.h;
  for (int i = 0; i < n; ++i) {
    const Rect& h = holes[i];
    for (float x : {h.x - f, h.x - f * 0.5f, h.x, h.x + h.w, h.x + h.w + f * 0.5f, h.x + h.w + f})
      xs[nx++] = std::clamp(x, r.x, r.x + r.w);
    for (float y : {h.y - f, h.y - f * 0.5f, h.y, h.y + h.h, h.y + h.h + f * 0.5f, h.y + h.h + f})
      ys[ny++] = std::clamp(y, r.y, r.y + r.h);
  }
  sortSmall(xs, nx), sortSmall(ys, ny);
  nx = int(std::unique(xs, xs + nx) - xs), ny = int(std::unique(ys, ys + ny) - ys);
  auto darkness = [&](Vec2 p) {
    float k = 1;
    for (int i = 0; i < n; ++i) {
      const Rect& h = holes[i];
      const float dx = std::max({h.x - p.x, 0.f, p.x - h.x - h.w});
      const float dy = std::max({h.y - p.y, 0.f, p.y - h.y - h.h});
      const float t = std::min(1.f, std::sqrt(dx * dx + dy * dy) / f);
      k = std::min(k, t * t * (3 - 2 * t));  // smoothstep: no visible band at either end
    }
    return k;
  };
  const Affine& m = object()->worldMatrix();
  auto& v = scratchVertices();
  auto& idx = scratchIndices();
  v.clear(), idx.clear();
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const Vec2 p{xs[i], ys[j]};
      v.push_back({m.apply(p), {c.r, c.g, c.b, c.a * darkness(p)}, {0, 0}});
    }
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      const int a = j * nx + i, b = a + 1, d = a + nx, e = d + 1;
      if (v[a].color.a <= 0 && v[b].color.a <= 0 && v[d].color.a <= 0 && v[e].color.a <= 0) continue;
      idx.insert(idx.end(), {a, b, e, a, e, d});
    }
  if (!idx.empty()) ctx.renderer.drawTriangles(kWhiteTexture, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// 9-slice over the upright bounding box of the rectangle's world corners; the sprite is
// rasterised at its natural size (times the world scale) so the borders stay crisp.
// The sprite is rasterised at its natural size and its edges drawn at their width in the
// world; edges wider than the rectangle shrink in proportion so they meet without overlap.
// False when there is nothing to slice (no border or no sprite): the plain image is drawn.
bool Image::drawSliced(DrawContext& ctx, Rect r, Color c) {
  auto at = [&](std::size_t i) { return i < border.size() ? std::max(0.f, border[i]) : 0.f; };
  if (sprite_.empty() || at(0) + at(1) + at(2) + at(3) <= 0) return false;
  if (spriteDirty_ || epoch_ != ctx.epoch) texture(ctx, {1, 1});  // resolves the sprite's name
  if (!spriteId_) return false;
  const Vec2 natural = ctx.renderer.spriteSize(spriteId_);
  if (natural.x <= 0 || natural.y <= 0) return false;
  const TextureId tex = texture(ctx, natural);
  if (tex == kNoTexture) return true;
  const Affine& m = object()->worldMatrix();
  const Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.w, r.y + r.h});
  const Rect dest{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  const Vec2 s = object()->worldScale();
  float l = at(0) * std::abs(s.x), rt = at(1) * std::abs(s.x), t = at(2) * std::abs(s.y), bt = at(3) * std::abs(s.y);
  if (l + rt > dest.w && l + rt > 0) { const float k = dest.w / (l + rt); l *= k; rt *= k; }
  if (t + bt > dest.h && t + bt > 0) { const float k = dest.h / (t + bt); t *= k; bt *= k; }
  const Insets uv{at(0) / natural.x, at(1) / natural.x, at(2) / natural.y, at(3) / natural.y};
  ctx.renderer.drawNineSlice(tex, dest, {l, rt, t, bt}, uv, c);
  return true;
}

bool Image::hitFilter(Vec2 local) const {
  if (material_.kind != ImageMaterial::Holes) return true;
  Canvas* canvas = Canvas::of(object());
  Vec2 p = object()->localToWorld(local);
  if (canvas) p = canvas->object()->worldToLocal(p);
  return !material_.inHole(p);
}

}  // namespace eng
