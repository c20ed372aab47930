/*
 * Each frame compares the text's string and font size with the pair last fitted, and on a
 * difference measures the text and resizes the object around it.
 */
#include "eng/ui/fit_to_text.hpp"

#include <algorithm>

#include "eng/core/object.hpp"

namespace eng {

void FitToText::describe(FieldList<FitToText>& f) {
  f.field("text", &FitToText::text)
      .field("padding", &FitToText::padding)
      .field("minSize", &FitToText::minSize)
      .field("maxWidth", &FitToText::maxWidth);
}

void FitToText::update(float) {
  const Text* t = text.get();
  if (t && (t->text() != fitted_ || t->fontSize() != fittedFont_)) fit();
}

void FitToText::fit() {
  Text* t = text.get();
  if (!t) return;
  const Vec2 line = t->measureLines(0);
  if (line.x == 0 && !t->text().empty()) return;  // no renderer yet: try again next frame
  // Stored only after a usable measurement: any earlier, update() would see no difference and not
  // retry.
  fitted_ = t->text();
  fittedFont_ = t->fontSize();
  const float inner = maxWidth > 0 ? maxWidth - 2 * padding.x : 0;
  // With maxWidth 900 and padding.x 36, inner is 828: a 1000-unit line is wrapped at 828, a
  // 500-unit one keeps its width.
  const Vec2 content = inner > 0 && line.x > inner ? Vec2{inner, t->measureLines(inner).y} : line;
  const float outline = 2 * t->outlineWidth();
  object()->setRectSize({std::max(minSize.x, content.x + outline + 2 * padding.x),
                         std::max(minSize.y, content.y + outline + 2 * padding.y)});
}

}  // namespace eng
