/*
 * Simulates and draws a one-shot spray of sprite quads. emit() fills a pool of particles with
 * random motion, update() ages and moves them, and draw() turns the living ones into one triangle
 * batch. All three share the pool, whose positions are local to the object, so moving the object
 * carries living particles along. A process-wide scale thins out later bursts.
 */
#include <algorithm>
#include <cmath>

#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/ui/line_renderer.hpp"

namespace eng {

void ParticleBurst::describe(FieldList<ParticleBurst>& f) {
  f.field("count", &ParticleBurst::count)
      .field("lifetime", &ParticleBurst::lifetime)
      .field("speedMin", &ParticleBurst::speedMin)
      .field("speedMax", &ParticleBurst::speedMax)
      .field("spinMin", &ParticleBurst::spinMin)
      .field("spinMax", &ParticleBurst::spinMax)
      .field("scaleMin", &ParticleBurst::scaleMin)
      .field("scaleMax", &ParticleBurst::scaleMax)
      .field("endScale", &ParticleBurst::endScale)
      .field("startAlpha", &ParticleBurst::startAlpha)
      .field("endAlpha", &ParticleBurst::endAlpha)
      .field("gravity", &ParticleBurst::gravity)
      .field("size", &ParticleBurst::size)
      .field("color", &ParticleBurst::color)
      .field("emitOnEnable", &ParticleBurst::emitOnEnable)
      .field("additive", &ParticleBurst::additive)
      .field("sprite", &ParticleBurst::sprite_);
}

namespace {
float gCountScale = 1.f;
}  // namespace

void ParticleBurst::setCountScale(float scale) { gCountScale = std::clamp(scale, 0.f, 1.f); }
float ParticleBurst::countScale() { return gCountScale; }

// The scale never silences a burst that has a positive count: 10 at scale 0.25 rounds 2.5 up to 3,
// and at scale 0 one particle remains.
int ParticleBurst::emitCount() const {
  if (count <= 0) return 0;
  return std::max(1, int(std::lround(float(count) * gCountScale)));
}

void ParticleBurst::emit() {
  const std::size_t n = std::size_t(emitCount());
  // The pool grows but does not shrink, so the loop below runs over every slot and switches off
  // those beyond n. A new burst therefore replaces whatever was still alive from the last one.
  if (particles_.size() < n) particles_.resize(n);
  Random& rng = cosmeticRandom();  // never the game's generator: effects must not change play
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.alive = i < n;
    if (!p.alive) continue;
    const float dir = rng.range(0.f, 2 * kPi);
    const float speed = rng.range(speedMin, speedMax);
    p.pos = {};
    p.vel = {std::cos(dir) * speed, std::sin(dir) * speed};
    p.angle = rng.range(0.f, 360.f);
    p.spin = rng.range(spinMin, spinMax);
    p.scale = rng.range(scaleMin, scaleMax);
    p.age = 0;
  }
}

int ParticleBurst::aliveCount() const {
  return int(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

void ParticleBurst::update(float dt) {
  for (Particle& p : particles_) {
    if (!p.alive) continue;
    p.age += dt;
    // With a lifetime of 0 the particle dies on its first update; draw() guards its own division
    // for the time before that.
    if (p.age >= lifetime) {
      p.alive = false;
      continue;
    }
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
    p.angle += p.spin * dt;
  }
}

void ParticleBurst::draw(DrawContext& ctx) {
  verts_.clear(), idx_.clear();
  const Affine& m = object()->worldMatrix();
  for (const Particle& p : particles_) {
    if (!p.alive) continue;
    const float life = lifetime > 0 ? p.age / lifetime : 1;
    // Linear from 1 to endScale over the life: with endScale 0.5, a half-aged particle is drawn at
    // 0.75 of its own scale.
    const float s = p.scale * (1 + (endScale - 1) * life);
    Color c = color;
    c.a *= (startAlpha + (endAlpha - startAlpha) * life) * ctx.alpha;
    if (c.a <= 0) continue;
    const Affine q = m * Affine::trs(p.pos, p.angle, {s, s});
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // Indices count from this quad's first vertex, since all quads share one vertex array.
    const int b = int(verts_.size());
    verts_.push_back({q.apply({-hx, -hy}), c, {0, 1}});
    verts_.push_back({q.apply({hx, -hy}), c, {1, 1}});
    verts_.push_back({q.apply({hx, hy}), c, {1, 0}});
    verts_.push_back({q.apply({-hx, hy}), c, {0, 0}});
    idx_.insert(idx_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  if (idx_.empty()) return;
  const float ppu = ctx.renderer.pixelsPerUnit();
  // The texture is requested at the pixel size of the largest starting scale, as one texture
  // serves the whole batch.
  const TextureId tex = sprite_.texture(ctx, int(std::ceil(size.x * scaleMax * ppu)), int(std::ceil(size.y * scaleMax * ppu)));
  if (tex == kNoTexture) return;
  const BlendMode before = ctx.renderer.blendMode();
  if (additive) ctx.renderer.setBlendMode(BlendMode::Additive);
  ctx.renderer.drawTriangles(tex, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
  if (additive) ctx.renderer.setBlendMode(before);
}

}  // namespace eng
