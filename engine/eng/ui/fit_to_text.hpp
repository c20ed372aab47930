// eng::FitToText: sizes its object (a pill, a bubble) to a text inside it, with padding.
//
//   {"type": "FitToText", "text": "Pill/Label", "padding": [36, 18], "minSize": [160, 80],
//    "maxWidth": 900}
//
// The object's rectangle becomes the text's one-line size plus padding on each side; a
// text wider than maxWidth (minus the padding) is given that width and its height as
// wrapped lines, so the text should wrap and fill the object less the padding (anchors
// stretched, size -2 x padding). minSize keeps short texts from a stub of a pill. Worked
// out again only when the text's string or size changes. maxWidth 0: no limit.
// Not supported: fitting to images or several texts; growing from an edge (the pivot stays).
#pragma once
#include <string>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/text.hpp"

namespace eng {

class FitToText : public Component {
 public:
  Weak<Text> text;
  Vec2 padding{24, 12};  // canvas units on each side
  Vec2 minSize{0, 0};
  float maxWidth = 0;

  static void describe(FieldList<FitToText>& f);
  void fit();  // now, whatever changed

 protected:
  void update(float dt) override;

 private:
  std::string fitted_;
  float fittedFont_ = 0;
};

}  // namespace eng
