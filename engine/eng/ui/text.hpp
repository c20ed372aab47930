// eng::Text: a UTF-8 label placed inside the object's rectangle.
//
//   Text* t = obj->addComponent<Text>();
//   t->setText("Level 12"); t->setFontSize(48); t->setAlignment(TextAnchor::MiddleCenter);
//   t->setOutline(Color::black(), 3);  t->setShadow({0, 0, 0, 0.5f}, {2, -2});
//
// Font "pack/name" (default "fonts/DejaVuSans"), size in canvas units, colour, 9-way
// alignment, wrap (lines broken at the rectangle's width; otherwise one line, "\n" still
// breaks), bold, an outline (colour and width, drawn under the glyphs) and a shadow
// (colour and offset in canvas units, drawn under everything). Overflow: text that does
// not fit spills out of the rectangle (it is never truncated), unless best fit is on:
// then the font shrinks, a unit at a time down to minFontSize, until the laid-out text
// (wrapped, when wrap is on) fits the rectangle's width and height.
//
// The text is rasterised through the renderer's text cache only when the string, the
// style or the wrap width changed (or the cache evicted it); a steady frame only draws.
// A text that lies wholly outside the canvas (a lobby page out of view) is laid out but
// not rasterised until a frame draws it on the canvas.
// Not supported: rich text tags, line spacing, per-character colours, vertical
// truncation, growing past fontSize.
#pragma once
#include <string>
#include <string_view>

#include "eng/platform/renderer.hpp"
#include "eng/ui/graphic.hpp"
#include "eng/ui/ui_enums.hpp"

namespace eng {

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string_view utf8);
  const std::string& font() const { return font_; }
  void setFont(std::string_view packSlashName);  // "fonts/DejaVuSans"
  float fontSize() const { return fontSize_; }
  void setFontSize(float units);                 // usually 24..96
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a);
  bool wrap() const { return wrap_; }
  void setWrap(bool wrap);
  bool bestFit() const { return bestFit_; }
  void setBestFit(bool on, float minFontSize = 16);
  float minFontSize() const { return minFontSize_; }
  // The size drawn: fontSize, or with best fit the size that fits (after a draw or
  // preferredSize()).
  float fittedFontSize() const { return style_.size > 0 && bestFit_ ? style_.size : fontSize_; }
  bool bold() const { return bold_; }
  void setBold(bool bold);
  void setOutline(Color color, float width);     // width 0 removes it
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void setShadow(Color color, Vec2 offset);      // alpha 0 removes it
  Color shadowColor() const { return shadowColor_; }
  Vec2 shadowOffset() const { return shadowOffset_; }

  // Size of the laid-out text in canvas units (needs a live SceneRenderer; {0,0} otherwise).
  Vec2 preferredSize();
  // Size the text would take at fontSize broken at `wrapWidth` (0: one line), whatever
  // the rectangle; {0,0} without a live SceneRenderer.
  Vec2 measureLines(float wrapWidth) const;
  int rasterisations() const { return rasterisations_; }  // times this label was (re)made

  void draw(DrawContext& ctx) override;
  static void describe(FieldList<Text>& f);

 protected:
  void awake() override { changed(); }

 private:
  // Style, best-fit size and the laid-out size for the present inputs. `drawing`: the
  // text is drawn next, so best fit may rasterise it; otherwise single-line text is only
  // measured (wrapped text is measured by laying its lines out).
  void layout(DrawContext& ctx, bool drawing);
  void refresh(DrawContext& ctx);  // layout, then the image when it no longer shows it
  void changed() { dirty_ = true, ++changes_; }
  bool offCanvas(DrawContext& ctx);
  TextStyle style() const;
  float FitSize(DrawContext& ctx, TextStyle s, bool drawing, Vec2& measured) const;
  void quad(DrawContext& ctx, TextureId tex, Vec2 size, Vec2 lowerLeft, Color c);

  std::string text_;
  std::string font_ = "fonts/DejaVuSans";
  float fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = false, bold_ = false, bestFit_ = false;
  float minFontSize_ = 16;
  Color outlineColor_ = Color::clear();
  float outlineWidth_ = 0;
  Color shadowColor_ = Color::clear();
  Vec2 shadowOffset_{2, -2};

  bool dirty_ = true;
  uint32_t changes_ = 0;  // counts changes of what the text looks like
  struct {
    uint32_t changes = ~0u, epoch = 0;
    float wrapWidth = 0;
    Vec2 size;
  } boundOf_;  // the size bound offCanvas() placed the text at, and what it was worked out for
  uint32_t epoch_ = 0;
  float wrapWidth_ = 0;
  Vec2 fitRect_;  // the rectangle best fit was worked out for
  TextStyle style_;
  Vec2 laidOut_;          // size of the text in style_, canvas units; x < 0: not measured yet
  bool imageStale_ = true;  // image_ does not show style_ and text_
  TextImage image_;
  int rasterisations_ = 0;
};

}  // namespace eng
