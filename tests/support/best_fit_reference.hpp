// What best fit must choose, worked out the slow way: every whole size from fontSize down
// to minFontSize is laid out in turn, and the first that fits the label's rectangle is the
// answer (minFontSize when none does). Fits: the text (plus its outline on each side, and
// for one line) within the rectangle's width, with a wrapped text's lines allowed the
// wrap width's rounding, and within its height.
//
//   EXPECT_EQ(label->fittedFontSize(), test::ExhaustiveFitSize(renderer, *label));
#pragma once
#include <algorithm>
#include <cmath>

#include "eng/platform/renderer.hpp"
#include "eng/ui/text.hpp"

namespace test {

inline float ExhaustiveFitSize(eng::Renderer& r, const eng::Text& label) {
  eng::TextStyle s;
  const std::string& font = label.font();
  const std::size_t slash = font.find('/');
  if (slash != std::string::npos) s.fontPack = font.substr(0, slash), s.fontName = font.substr(slash + 1);
  else s.fontName = font;
  s.bold = label.bold();
  s.outline = label.outlineWidth();
  const eng::Vec2 box = label.object()->rectSize();
  s.wrapWidth = label.wrap() ? std::max(1.f, box.x) : 0;
  const float h = eng::anchorX(label.alignment());
  s.align = h == 0 ? eng::TextAlign::Left : h == 1 ? eng::TextAlign::Right : eng::TextAlign::Center;
  const float outline = 2 * label.outlineWidth();
  const auto fits = [&](float size) {
    s.size = size;
    const eng::Vec2 m = r.measure(s, label.text());
    return (label.wrap() ? m.x <= box.x + 2 : m.x + outline <= box.x + 0.5f) && m.y + outline <= box.y + 0.5f;
  };
  if (fits(label.fontSize())) return label.fontSize();
  const int smallest = int(std::ceil(std::min(label.minFontSize(), label.fontSize())));
  for (int size = int(std::floor(label.fontSize())); size > smallest; --size)
    if (fits(float(size))) return float(size);
  return float(smallest);
}

}  // namespace test
