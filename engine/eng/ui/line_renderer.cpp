// Strip geometry for lines and trails, and the sprite reference they share.
#include "eng/ui/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"

namespace eng {

namespace {

Vec2 normalized(Vec2 v, Vec2 fallback) {
  const float l = v.length();
  return l > 1e-6f ? v / l : fallback;
}
Vec2 perp(Vec2 d) { return {-d.y, d.x}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Scratch for tiled lines, shared by every line (drawing is single-threaded).
std::vector<Vec2>& tiledPoints() {
  static std::vector<Vec2> v;
  return v;
}
std::vector<float>& tiledDistances() {
  static std::vector<float> v;
  return v;
}

}  // namespace

// ---- SpriteRef ----

void SpriteRef::set(std::string_view name) {
  if (name == name_) return;
  name_ = name;
  // Epoch 0 marks the name as unresolved, so the next texture() or naturalSize() looks it up
  // again; this relies on ctx.epoch not being 0.
  epoch_ = 0;
}

void SpriteRef::resolve(DrawContext& ctx) {
  if (epoch_ == ctx.epoch) return;
  // Stored before the early return, so an empty name is also settled once per epoch. Zeroing the
  // size makes texture() ask again, since it requests at least 1 by 1.
  epoch_ = ctx.epoch;
  w_ = h_ = 0;
  tex_ = kNoTexture;
  missing_ = false;
  if (name_.empty()) return;
  const std::size_t slash = name_.find('/');
  const std::string_view all(name_);
  id_ = slash == std::string::npos ? ctx.renderer.spriteId("", all) : ctx.renderer.spriteId(all.substr(0, slash), all.substr(slash + 1));
  missing_ = !ctx.renderer.spriteExists(id_);
}

TextureId SpriteRef::texture(DrawContext& ctx, int w, int h) {
  resolve(ctx);
  if (name_.empty()) return kWhiteTexture;
  if (missing_) return kNoTexture;
  w = std::max(1, w), h = std::max(1, h);
  // One size is cached, and a different one replaces it. A zero width from textureSize() is taken
  // to mean the renderer no longer holds the texture.
  if (w != w_ || h != h_ || ctx.renderer.textureSize(tex_).x == 0) {
    tex_ = ctx.renderer.sprite(id_, w, h);
    w_ = w, h_ = h;
  }
  return tex_;
}

Vec2 SpriteRef::naturalSize(DrawContext& ctx) {
  resolve(ctx);
  return name_.empty() || missing_ ? Vec2{} : ctx.renderer.spriteSize(id_);
}

// ---- StripBuilder ----

void StripBuilder::build(const Vec2* p, int n, const float* widths, const Color* colors, const float* us, bool roundCaps,
                         const float* usOut) {
  clear();
  if (n < 2) return;
  // prevDir carries the last usable direction through repeated points, so a zero-length segment
  // does not twist the strip.
  Vec2 prevDir = normalized(p[1] - p[0], {1, 0});
  int prevOut = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 in = i > 0 ? normalized(p[i] - p[i - 1], prevDir) : normalized(p[1] - p[0], prevDir);
    const Vec2 out = i + 1 < n ? normalized(p[i + 1] - p[i], in) : in;
    // The summed directions bisect the corner; on a full reversal they cancel and the incoming
    // direction is used.
    const Vec2 dir = normalized(in + out, in);
    const Vec2 nrm = perp(dir);
    const float hw = widths[i] * 0.5f;
    // This is the cosine of half the turn. Dividing by it keeps both segments at full width: a 90
    // degree turn with half-width 8 offsets by 8 / 0.707 = 11.3. The floor of 0.5 takes hold past
    // 120 degrees and holds the offset at 16.
    const float cosHalf = std::max(0.5f, dot(nrm, perp(in)));  // miter limited to twice the width
    const Vec2 off = nrm * (hw / cosHalf);
    const int arrive = int(verts_.size());
    verts_.push_back({p[i] + off, colors[i], {us[i], 0}});
    verts_.push_back({p[i] - off, colors[i], {us[i], 1}});
    int leave = arrive;
    // A second pair at the same place carries the new u. No triangles join the two pairs, so the
    // texture restarts without being squeezed in between.
    if (usOut && usOut[i] != us[i]) {
      leave = int(verts_.size());
      verts_.push_back({p[i] + off, colors[i], {usOut[i], 0}});
      verts_.push_back({p[i] - off, colors[i], {usOut[i], 1}});
    }
    if (i > 0) {
      const int a = prevOut, b = a + 1, c = arrive, d = c + 1;
      idx_.insert(idx_.end(), {a, b, d, a, d, c});
    }
    prevOut = leave;
    prevDir = out;
  }
  if (roundCaps) {
    // Caps point away from the line. The first takes the u the strip leaves with and the last the
    // u it arrives with, matching the edge each one touches.
    cap(p[0], normalized(p[0] - p[1], {-1, 0}), widths[0] * 0.5f, colors[0], usOut ? usOut[0] : us[0]);
    cap(p[n - 1], normalized(p[n - 1] - p[n - 2], {1, 0}), widths[n - 1] * 0.5f, colors[n - 1], us[n - 1]);
  }
}

void StripBuilder::cap(Vec2 at, Vec2 dir, float hw, Color c, float u) {
  if (hw <= 0) return;
  constexpr int kSteps = 6;
  const int centre = int(verts_.size());
  verts_.push_back({at, c, {u, 0.5f}});
  const Vec2 side = perp(dir);
  for (int k = 0; k <= kSteps; ++k) {
    // Seven rim points in 30 degree steps make six triangles round the centre; k = 3 is the tip
    // along dir.
    const float a = kPi * float(k) / kSteps;  // from +side round the front to -side
    const Vec2 v = side * std::cos(a) + dir * std::sin(a);
    verts_.push_back({at + v * hw, c, {u, 0.5f}});
    if (k > 0) idx_.insert(idx_.end(), {centre, centre + k, centre + k + 1});
  }
}

void StripBuilder::draw(Renderer& r, TextureId tex) const {
  if (!idx_.empty()) r.drawTriangles(tex, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
}

// ---- LineRenderer ----

void LineRenderer::describe(FieldList<LineRenderer>& f) {
  f.field("points", &LineRenderer::points_)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("startWidth", &LineRenderer::startWidth)
      .field("endWidth", &LineRenderer::endWidth)
      .field("widthCurve", &LineRenderer::widthCurve)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .field("textureMode", &LineRenderer::textureMode)
      .field("tileLength", &LineRenderer::tileLength)
      .field("roundCaps", &LineRenderer::roundCaps)
      .field("additive", &LineRenderer::additive)
      .field("sprite", &LineRenderer::sprite_);
}

void LineRenderer::setPosition(int index, Vec2 p) {
  if (index < 0 || index > int(points_.size())) return;
  if (index == int(points_.size())) points_.push_back(p);
  else points_[std::size_t(index)] = p;
}

float LineRenderer::widthAt(float f) const {
  f = std::clamp(f, 0.f, 1.f);
  if (widthCurve.empty()) return startWidth + (endWidth - startWidth) * f;
  if (widthCurve.size() == 1) return widthCurve[0];
  const float x = f * float(widthCurve.size() - 1);
  // The limit of size - 2 keeps i + 1 valid when f is 1. With samples 0, 10, 4 and f = 0.75, x is
  // 1.5, so the result is halfway from 10 to 4: 7.
  const std::size_t i = std::min(widthCurve.size() - 2, std::size_t(x));
  return widthCurve[i] + (widthCurve[i + 1] - widthCurve[i]) * (x - float(i));
}

void LineRenderer::tile(float total) {
  // The renderer clamps texture coordinates, so a tiled strip restarts u at every
  // boundary: a point there arrives with u = 1 and leaves with u = 0.
  const float step = std::max(1.f, tileLength);
  const std::size_t n = world_.size();
  std::vector<Vec2>& pts = tiledPoints();
  pts.clear(), usOut_.clear();
  std::vector<float>& ds = tiledDistances();
  ds.clear();
  // next is not reset between segments, so tiles run on round corners. With step 64, a straight
  // 150 unit line gets points at 0, 64, 128 and 150.
  float walked = 0, next = step;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) {
      const float len = Vec2::distance(world_[i - 1], world_[i]);
      // Boundaries within 0.001 of the total are left out, because the end point already stands
      // there. The len test also keeps the division below valid.
      while (len > 0 && next < walked + len - 1e-3f && next < total - 1e-3f) {
        pts.push_back(Vec2::lerp(world_[i - 1], world_[i], (next - walked) / len));
        ds.push_back(next);
        next += step;
      }
      walked += len;
    }
    pts.push_back(world_[i]);
    ds.push_back(walked);
  }
  world_.assign(pts.begin(), pts.end());
  us_.resize(ds.size()), usOut_.resize(ds.size());
  for (std::size_t i = 0; i < ds.size(); ++i) {
    const float tiles = ds[i] / step;
    const float frac = tiles - std::floor(tiles);
    const bool onBoundary = frac < 1e-4f;
    // On that 150 unit line the arriving u is 0, 1, 1, 0.34 and the leaving u is 0, 0, 0, 0.34.
    // The first point is excluded from u = 1 because no tile ends there.
    us_[i] = onBoundary && i > 0 ? 1.f : frac;
    usOut_[i] = onBoundary ? 0.f : frac;
  }
}

void LineRenderer::draw(DrawContext& ctx) {
  const int count = int(points_.size());
  if (count < 2) return;
  world_.resize(std::size_t(count));
  const Affine& m = object()->worldMatrix();
  float total = 0;
  for (int i = 0; i < count; ++i) {
    world_[i] = useWorldSpace ? points_[i] : m.apply(points_[i]);
    if (i > 0) total += Vec2::distance(world_[i], world_[i - 1]);
  }
  const bool tiled = textureMode == LineTextureMode::Tile && !sprite_.name().empty();
  if (tiled) tile(total);
  // Read again, since tile() may have added points.
  const int n = int(world_.size());
  widths_.resize(std::size_t(n)), colors_.resize(std::size_t(n));
  if (!tiled) us_.resize(std::size_t(n));
  float walked = 0, maxWidth = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0) walked += Vec2::distance(world_[i], world_[i - 1]);
    // When the points coincide and total is 0, the index sets the fraction instead; having at
    // least two points keeps the divisor above 0.
    const float f = total > 0 ? walked / total : float(i) / float(n - 1);
    widths_[i] = widthAt(f);
    maxWidth = std::max(maxWidth, widths_[i]);
    Color c = Color::lerp(startColor, endColor, f);
    c.a *= ctx.alpha;
    colors_[i] = c;
    if (!tiled) us_[i] = f;
  }
  const float ppu = ctx.renderer.pixelsPerUnit();
  // Covers one tile, or the whole line when stretched; a stretched line that changes length
  // therefore requests a new texture when its rounded pixel width changes.
  const int pw = int(std::ceil((tiled ? tileLength : total) * ppu));
  const TextureId tex = sprite_.texture(ctx, pw, int(std::ceil(maxWidth * ppu)));
  if (tex == kNoTexture) return;
  strip_.build(world_.data(), n, widths_.data(), colors_.data(), us_.data(), roundCaps, tiled ? usOut_.data() : nullptr);
  const BlendMode before = ctx.renderer.blendMode();
  if (additive) ctx.renderer.setBlendMode(BlendMode::Additive);
  strip_.draw(ctx.renderer, tex);
  if (additive) ctx.renderer.setBlendMode(before);
}

// ---- TrailRenderer ----

void TrailRenderer::describe(FieldList<TrailRenderer>& f) {
  f.field("time", &TrailRenderer::time)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .field("startWidth", &TrailRenderer::startWidth)
      .field("endWidth", &TrailRenderer::endWidth)
      .field("startColor", &TrailRenderer::startColor)
      .field("endColor", &TrailRenderer::endColor)
      .field("emitting", &TrailRenderer::emitting)
      .field("roundCaps", &TrailRenderer::roundCaps)
      .field("additive", &TrailRenderer::additive)
      .field("sprite", &TrailRenderer::sprite_);
}

void TrailRenderer::awake() {
  ring_.resize(kMaxPoints);
  // One more than the ring holds, because draw() may append the object's current position.
  pts_.reserve(kMaxPoints + 1), widths_.reserve(kMaxPoints + 1), us_.reserve(kMaxPoints + 1), colors_.reserve(kMaxPoints + 1);
  sprite_.invalidate();
}

void TrailRenderer::clear() {
  head_ = count_ = 0;
  // Lets the next emitting lateUpdate() record a point whatever the distance, so a moved object is
  // not joined to its old path.
  hasLast_ = false;
}

Vec2 TrailRenderer::point(int i) const { return at(i).pos; }

void TrailRenderer::lateUpdate(float) {
  // Samples are stored oldest first, so expiry can stop at the first young one. It runs before the
  // emitting check, so a stopped trail still runs out.
  const double now = eng::clock().time();
  while (count_ > 0 && now - at(0).born > time) head_ = (head_ + 1) % kMaxPoints, --count_;
  if (!emitting) return;
  const Vec2 p = object()->position();
  // Measured from the last point added, even once it has expired: a trail at rest stays empty.
  if (hasLast_ && Vec2::distance(last_, p) < minVertexDistance) return;
  last_ = p, hasLast_ = true;
  // A full ring drops its oldest sample to make room. The write slot wraps: head 250 with 10
  // samples gives 260 % 256 = 4.
  if (count_ == kMaxPoints) head_ = (head_ + 1) % kMaxPoints, --count_;
  ring_[std::size_t((head_ + count_) % kMaxPoints)] = {p, now};
  ++count_;
}

void TrailRenderer::draw(DrawContext& ctx) {
  if (count_ == 0) return;
  const double now = eng::clock().time();
  pts_.clear(), widths_.clear(), us_.clear(), colors_.clear();
  auto add = [&](Vec2 p, double born) {
    // A point 0.2 s old with time 0.5 has age 0.4, so widths 12 to 0 give 7.2 there.
    const float age = time > 0 ? std::clamp(float((now - born) / time), 0.f, 1.f) : 0.f;  // 0 head .. 1 tail
    pts_.push_back(p);
    widths_.push_back(startWidth + (endWidth - startWidth) * age);
    Color c = Color::lerp(startColor, endColor, age);
    c.a *= ctx.alpha;
    colors_.push_back(c);
    us_.push_back(age);
  };
  for (int i = 0; i < count_; ++i) add(at(i).pos, at(i).born);
  const Vec2 head = object()->position();
  // Samples wait for minVertexDistance, so this point bridges the gap to the object; the 0.01 test
  // avoids a near-zero last segment.
  if (emitting && Vec2::distance(head, pts_.back()) > 0.01f) add(head, now);  // the head follows the object
  if (pts_.size() < 2) return;
  const float ppu = ctx.renderer.pixelsPerUnit();
  // The texture's length is fixed at 64 pixels, so a trail that grows or shrinks does not request
  // a new size.
  const TextureId tex = sprite_.texture(ctx, 64, int(std::ceil(std::max(startWidth, endWidth) * ppu)));
  if (tex == kNoTexture) return;
  strip_.build(pts_.data(), int(pts_.size()), widths_.data(), colors_.data(), us_.data(), roundCaps);
  const BlendMode before = ctx.renderer.blendMode();
  if (additive) ctx.renderer.setBlendMode(BlendMode::Additive);
  strip_.draw(ctx.renderer, tex);
  if (additive) ctx.renderer.setBlendMode(before);
}

}  // namespace eng
