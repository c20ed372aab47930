// Strip renderers: eng::LineRenderer (a polyline through given points), eng::TrailRenderer
// (the recent path of its own object) and eng::ParticleBurst (a burst of sprites).
//
//   LineRenderer* line = seg->addComponent<LineRenderer>();
//   line->setPoints({a, b});  line->startWidth = line->endWidth = 16;
//   line->startColor = {1, 1, 1, 1}; line->endColor = {1, 1, 1, 0.2f}; line->setSprite("effect/line");
//
// LineRenderer: points in the object's local space (or canvas/world units with
// useWorldSpace); width from startWidth to endWidth along the length, or sampled from
// widthCurve (evenly spaced samples over the length) when it is not empty; colour from
// startColor to endColor along the length, times the CanvasGroup alpha. The texture is
// stretched once over the whole length (Stretch) or repeated every `tileLength` units
// (Tile). Joints are mitred (the miter is limited to twice the width); roundCaps adds a
// half-disc at each end. Width is in canvas units and does not follow the object's scale.
//
// TrailRenderer: records its object's world position each frame (lateUpdate, scaled time)
// when it has moved at least minVertexDistance; points older than `time` seconds fall off.
// The head (newest) uses startWidth/startColor, the tail end endWidth/endColor. clear()
// forgets the path (call it when a pooled effect is reused). emitting=false stops adding
// points. At most kMaxPoints points are kept.
//
// ParticleBurst: emit() (and, with emitOnEnable, every enable) spawns `count` sprites at
// the object's origin with random direction, speed, spin and start scale (eng::cosmeticRandom(), never the game's generator),
// each living `lifetime` seconds under `gravity`, scaling from its start scale times
// endScale and fading from startAlpha to endAlpha. Particles live in the object's local
// space. Storage is sized at the first emit and reused. countScale() scales every burst's
// count (rounded, at least one particle when count > 0): the game's reduced-motion setting.
// All three draw through Renderer::drawTriangles in one call each and allocate nothing in a
// steady frame. Not supported: line loops, per-point colours, trail width curves,
// particle collisions, sub-emitters, shapes other than a point.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/math.hpp"
#include "eng/core/registry.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/ui/ui_behaviour.hpp"
#include "eng/ui/ui_enums.hpp"

namespace eng {

// A sprite name resolved and rasterised once per renderer and pixel size.
class SpriteRef {
 public:
  void set(std::string_view packSlashName);
  const std::string& name() const { return name_; }
  void invalidate() { epoch_ = 0; }
  // kWhiteTexture when no sprite is named; kNoTexture when it is missing.
  TextureId texture(DrawContext& ctx, int pixelW, int pixelH);
  Vec2 naturalSize(DrawContext& ctx);

 private:
  void resolve(DrawContext& ctx);
  std::string name_;
  uint32_t epoch_ = 0;
  SpriteId id_;
  bool missing_ = false;
  TextureId tex_ = kNoTexture;
  int w_ = 0, h_ = 0;
};

template <> struct FieldCodec<SpriteRef> {
  static bool read(SpriteRef& out, const nlohmann::json& j, FieldReader&) {
    std::string s;
    if (!detail::readJson(j, s)) return false;
    out.set(s);
    return true;
  }
  static void copy(const SpriteRef& src, SpriteRef& dst, const RefMap&) { dst.set(src.name()); }
};

// Builds a strip of quads along a polyline into reusable vertex/index buffers.
class StripBuilder {
 public:
  StripBuilder() { verts_.reserve(256), idx_.reserve(384); }
  void clear() { verts_.clear(), idx_.clear(); }
  // Widths, colours and texture u per point. usOut (optional) is the u the strip leaves a
  // point with, when it differs from the u it arrives with (a tile boundary: 1 in, 0 out).
  void build(const Vec2* pts, int n, const float* widths, const Color* colors, const float* us, bool roundCaps,
             const float* usOut = nullptr);
  void draw(Renderer& r, TextureId tex) const;
  int vertexCount() const { return int(verts_.size()); }

 private:
  void cap(Vec2 at, Vec2 dir, float halfWidth, Color c, float u);
  std::vector<Vertex> verts_;
  std::vector<int> idx_;
};

class LineRenderer : public UiBehaviour {
 public:
  LineRenderer() : UiBehaviour(kDraws) {}
  bool useWorldSpace = false;
  float startWidth = 10, endWidth = 10;
  std::vector<float> widthCurve;
  Color startColor = Color::white(), endColor = Color::white();
  LineTextureMode textureMode = LineTextureMode::Stretch;
  float tileLength = 64;
  bool roundCaps = false;
  bool additive = false;

  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(const std::vector<Vec2>& points) { points_.assign(points.begin(), points.end()); }
  void setPoints(const Vec2* points, int n) { points_.assign(points, points + n); }
  void setPosition(int index, Vec2 p);     // grows the list when index == size
  int positionCount() const { return int(points_.size()); }
  void setPositionCount(int n) { points_.resize(std::size_t(std::max(0, n))); }
  void setSprite(std::string_view packSlashName) { sprite_.set(packSlashName); }
  float widthAt(float fraction) const;     // 0 start .. 1 end

  void draw(DrawContext& ctx) override;
  static void describe(FieldList<LineRenderer>& f);

 protected:
  void awake() override { sprite_.invalidate(); }

 private:
  std::vector<Vec2> points_;
  SpriteRef sprite_;
  // per-draw scratch, capacity kept
  std::vector<Vec2> world_;
  std::vector<float> widths_, us_, usOut_;
  std::vector<Color> colors_;
  StripBuilder strip_;
  void tile(float total);  // inserts points at every tileLength along world_
};

class TrailRenderer : public UiBehaviour {
 public:
  static constexpr int kMaxPoints = 256;
  TrailRenderer() : UiBehaviour(kDraws) {}
  float time = 0.5f;                 // seconds a point lives
  float minVertexDistance = 4;       // canvas units
  float startWidth = 12, endWidth = 0;
  Color startColor = Color::white(), endColor = {1, 1, 1, 0};
  bool emitting = true;
  bool roundCaps = false;
  bool additive = false;

  void clear();
  int pointCount() const { return count_; }
  Vec2 point(int i) const;           // 0 = oldest
  void setSprite(std::string_view packSlashName) { sprite_.set(packSlashName); }

  void draw(DrawContext& ctx) override;
  static void describe(FieldList<TrailRenderer>& f);

 protected:
  void awake() override;
  void onEnable() override { clear(); }
  void lateUpdate(float dt) override;

 private:
  struct Sample {
    Vec2 pos;
    double born = 0;
  };
  const Sample& at(int i) const { return ring_[std::size_t((head_ + i) % kMaxPoints)]; }
  std::vector<Sample> ring_;
  int head_ = 0, count_ = 0;
  Vec2 last_;
  bool hasLast_ = false;
  SpriteRef sprite_;
  std::vector<Vec2> pts_;
  std::vector<float> widths_, us_;
  std::vector<Color> colors_;
  StripBuilder strip_;
};

class ParticleBurst : public UiBehaviour {
 public:
  ParticleBurst() : UiBehaviour(kDraws) {}
  int count = 12;
  float lifetime = 0.6f;             // seconds
  float speedMin = 200, speedMax = 500;   // canvas units per second
  float spinMin = -360, spinMax = 360;    // degrees per second
  float scaleMin = 0.6f, scaleMax = 1.2f; // start scale
  float endScale = 0.2f;             // multiplier at the end of life
  float startAlpha = 1, endAlpha = 0;
  Vec2 gravity{0, -900};             // canvas units per second squared
  Vec2 size{32, 32};                 // sprite size at scale 1
  Color color = Color::white();
  bool emitOnEnable = true;
  bool additive = true;

  void emit();
  int aliveCount() const;
  int emitCount() const;  // count after the shared scale
  static void setCountScale(float scale);  // 0..1, 1 by default
  static float countScale();
  void setSprite(std::string_view packSlashName) { sprite_.set(packSlashName); }

  void draw(DrawContext& ctx) override;
  static void describe(FieldList<ParticleBurst>& f);

 protected:
  void awake() override { sprite_.invalidate(); }
  void onEnable() override { if (emitOnEnable) emit(); }
  void update(float dt) override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float angle = 0, spin = 0, scale = 1, age = 0;
    bool alive = false;
  };
  std::vector<Particle> particles_;
  SpriteRef sprite_;
  std::vector<Vertex> verts_;
  std::vector<int> idx_;
};

}  // namespace eng
