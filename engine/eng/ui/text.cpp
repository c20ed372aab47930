#include "eng/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "eng/platform/canvas.hpp"

namespace eng {

void Text::describe(FieldList<Text>& f) {
  f.inherit<Graphic>()
      .field("text", &Text::text_)
      .field("font", &Text::font_)
      .field("fontSize", &Text::fontSize_)
      .field("alignment", &Text::alignment_)
      .field("wrap", &Text::wrap_)
      .field("bold", &Text::bold_)
      .field("bestFit", &Text::bestFit_)
      .field("minFontSize", &Text::minFontSize_)
      .field("outlineColor", &Text::outlineColor_)
      .field("outlineWidth", &Text::outlineWidth_)
      .field("shadowColor", &Text::shadowColor_)
      .field("shadowOffset", &Text::shadowOffset_);
}

void Text::setText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_ = utf8;
  changed();
}
void Text::setFont(std::string_view f) { if (f != font_) font_ = f, changed(); }
void Text::setFontSize(float s) { if (s != fontSize_) fontSize_ = s, changed(); }
void Text::setAlignment(TextAnchor a) { if (a != alignment_) alignment_ = a, changed(); }
void Text::setWrap(bool w) { if (w != wrap_) wrap_ = w, changed(); }
void Text::setBestFit(bool on, float minSize) {
  if (on != bestFit_ || minSize != minFontSize_) bestFit_ = on, minFontSize_ = minSize, changed();
}
void Text::setBold(bool b) { if (b != bold_) bold_ = b, changed(); }
void Text::setOutline(Color c, float width) {
  const bool had = outlineWidth_ > 0, has = width > 0;
  outlineColor_ = c;
  if (width == outlineWidth_) return;
  outlineWidth_ = width;
  if (had || has) changed();
}
void Text::setShadow(Color c, Vec2 offset) { shadowColor_ = c, shadowOffset_ = offset; }

TextStyle Text::style() const {
  TextStyle s;
  const std::size_t slash = font_.find('/');
  if (slash != std::string::npos) s.fontPack = font_.substr(0, slash), s.fontName = font_.substr(slash + 1);
  else if (!font_.empty()) s.fontName = font_;
  s.size = fontSize_;
  s.bold = bold_;
  s.outline = outlineWidth_;
  s.wrapWidth = wrap_ ? std::max(1.f, object()->rectSize().x) : 0;
  const float h = anchorX(alignment_);
  s.align = h == 0 ? TextAlign::Left : h == 1 ? TextAlign::Right : TextAlign::Center;
  return s;
}

// The largest whole size from fontSize down to minFontSize at which the text fits the
// rectangle; minFontSize when none does. `measured` is the text's size at the size chosen.
// The first measurement, at fontSize, gives a guess: widths grow in proportion to the
// size (a wrapped text's area with its square), so the guess is usually the answer or a
// size next to it, and the search walks from it one size at a time. Each size measured
// loads the glyphs at that size, which is what a measurement costs. A text about to be
// drawn (`drawing`) is rasterised at fontSize instead of measured there: most texts fit
// at their own size, and that image is then the one drawn.
float Text::FitSize(DrawContext& ctx, TextStyle s, bool drawing, Vec2& measured) const {
  const Vec2 box = object()->rectSize();
  const float outline = 2 * outlineWidth_;
  Vec2 m;
  const auto fits = [&](float size, bool rasterise = false) {
    s.size = size;
    m = rasterise ? ctx.renderer.text(s, text_).size : ctx.renderer.measure(s, text_);
    // Wrapped lines come back as wide as the wrap width (give or take a pixel's rounding).
    const float slack = wrap_ ? 2.f : 0.5f;
    return (wrap_ ? m.x : m.x + outline) <= box.x + slack && m.y + outline <= box.y + 0.5f;
  };
  if (fits(fontSize_, drawing)) return measured = m, fontSize_;
  const int lo = int(std::ceil(std::min(minFontSize_, fontSize_))), hi = int(std::floor(fontSize_));
  if (lo >= hi) return fits(float(lo)), measured = m, float(lo);
  float scale = 1;
  if (m.y > 0) scale = std::min(scale, (box.y + 0.5f - outline) / m.y);
  if (!wrap_ && m.x > 0) scale = std::min(scale, (box.x + 0.5f - outline) / m.x);
  if (wrap_) scale = std::sqrt(std::max(0.f, scale));
  int size = std::clamp(int(std::floor(fontSize_ * scale)), lo, hi);
  if (fits(float(size))) {
    measured = m;
    while (size < hi && fits(float(size + 1))) ++size, measured = m;
    return float(size);
  }
  while (size > lo)
    if (fits(float(--size))) return measured = m, float(size);
  measured = m;
  return float(lo);  // nothing fits: the smallest size, measured last
}

void Text::layout(DrawContext& ctx, bool drawing) {
  const float wrapWidth = wrap_ ? object()->rectSize().x : 0;
  const Vec2 fitRect = bestFit_ ? object()->rectSize() : Vec2{};
  if (!dirty_ && epoch_ == ctx.epoch && wrapWidth == wrapWidth_ && fitRect.x == fitRect_.x && fitRect.y == fitRect_.y)
    return;
  style_ = style();
  laidOut_ = {-1, -1};
  if (bestFit_ && !text_.empty()) style_.size = FitSize(ctx, style_, drawing, laidOut_);
  wrapWidth_ = wrapWidth;
  fitRect_ = fitRect;
  epoch_ = ctx.epoch;
  dirty_ = false;
  imageStale_ = true;
}

void Text::refresh(DrawContext& ctx) {
  layout(ctx, true);
  // An evicted texture is made again; a text that could not be made (missing font) is not
  // retried until something changes.
  const bool evicted = !text_.empty() && image_.fill != kNoTexture && ctx.renderer.textureSize(image_.fill).x == 0;
  if (!imageStale_ && !evicted) return;
  image_ = ctx.renderer.text(style_, text_);
  imageStale_ = false;
  ++rasterisations_;
}

// Whether nothing of the text, its outline or its shadow can land on the canvas (every
// draw is clipped to it). A rectangle on the canvas decides at once; otherwise the text,
// which may spill out of its rectangle, is placed as draw() places it: first at a size
// bound worked out without laying it out, then, when that may reach the canvas, at its
// laid-out size.
bool Text::offCanvas(DrawContext& ctx) {
  const float margin = outlineWidth_ + std::max(std::abs(shadowOffset_.x), std::abs(shadowOffset_.y)) + 2;
  const Affine& m = object()->worldMatrix();
  const auto outside = [&](Rect r) { return whollyOffCanvas(m, r, margin); };
  const Rect r = object()->localRect();
  if (!outside(r)) return false;
  const auto placed = [&](Vec2 size) {
    const float w = std::max(size.x, r.w), h = std::min(std::max(size.y, r.h), 1e6f);
    return Rect{r.x + (r.w - w) * anchorX(alignment_), r.y + (r.h - h) * anchorY(alignment_), w, h};
  };
  // The bound is kept while nothing it depends on changes, as a frame draws it again and
  // again. Best fit draws at fontSize at most, so that size bounds it.
  const float wrapWidth = wrap_ ? object()->rectSize().x : 0;
  if (boundOf_.changes != changes_ || boundOf_.epoch != ctx.epoch || boundOf_.wrapWidth != wrapWidth)
    boundOf_ = {changes_, ctx.epoch, wrapWidth, ctx.renderer.measureBound(style(), text_)};
  if (boundOf_.size.x >= 0 && outside(placed(boundOf_.size))) return true;
  layout(ctx, false);
  if (laidOut_.x < 0) laidOut_ = ctx.renderer.measure(style_, text_);
  const Vec2 at{r.x + (r.w - laidOut_.x) * anchorX(alignment_), r.y + (r.h - laidOut_.y) * anchorY(alignment_)};
  return outside({at.x, at.y, laidOut_.x, laidOut_.y});
}

Vec2 Text::preferredSize() {
  Renderer* r = ui::activeRenderer();
  if (!r) return {};
  DrawContext ctx{*r, 1, ui::activeEpoch()};
  refresh(ctx);
  return image_.size;
}

Vec2 Text::measureLines(float wrapWidth) const {
  Renderer* r = ui::activeRenderer();
  if (!r || text_.empty()) return {};
  TextStyle s = style();
  s.wrapWidth = std::max(0.f, wrapWidth);
  return r->measure(s, text_);
}

void Text::quad(DrawContext& ctx, TextureId tex, Vec2 size, Vec2 lowerLeft, Color c) {
  const float x = lowerLeft.x, y = lowerLeft.y;
  const Affine& m = object()->worldMatrix();
  const Vec2 corners[4] = {m.apply({x, y}), m.apply({x + size.x, y}), m.apply({x + size.x, y + size.y}),
                           m.apply({x, y + size.y})};
  ctx.renderer.drawQuad(tex, corners, {0, 0, 1, 1}, c);
}

void Text::draw(DrawContext& ctx) {
  if (text_.empty() || offCanvas(ctx)) return;
  refresh(ctx);
  const Color c = drawColor(ctx);
  if (c.a <= 0 || image_.fill == kNoTexture) return;
  // The text block sits at the alignment's corner, edge or centre of the rectangle; the
  // outline texture is centred on the glyphs.
  const Rect r = object()->localRect();
  const Vec2 at{r.x + (r.w - image_.size.x) * anchorX(alignment_), r.y + (r.h - image_.size.y) * anchorY(alignment_)};
  const bool outlined = outlineWidth_ > 0 && image_.outline != kNoTexture;
  const Vec2 outlineAt = at - (image_.outlineSize - image_.size) * 0.5f;
  const float ga = c.a / std::max(1e-6f, color.a);  // the groups' and tint's share of the alpha
  if (shadowColor_.a > 0) {
    const Color s{shadowColor_.r, shadowColor_.g, shadowColor_.b, shadowColor_.a * ga};
    if (outlined) quad(ctx, image_.outline, image_.outlineSize, outlineAt + shadowOffset_, s);
    else quad(ctx, image_.fill, image_.size, at + shadowOffset_, s);
  }
  if (outlined) {
    const Color o{outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * ga};
    quad(ctx, image_.outline, image_.outlineSize, outlineAt, o);
  }
  quad(ctx, image_.fill, image_.size, at, c);
}

}  // namespace eng
