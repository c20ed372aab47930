// StartLevelUI: window "startlevel", a plain level title ("LEVEL_1") with stars and a
// start button that only plays its click sound.
#pragma once
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/ui/base_ui.hpp"

namespace eng {
class Button;
class Text;
}  // namespace eng

class StartLevelUI : public BaseUI {
 public:
  eng::Weak<eng::Text> levelTxt;
  std::vector<eng::Weak<eng::Object>> stars;
  eng::Weak<eng::Button> startBtn;

  static void describe(eng::FieldList<StartLevelUI>& f);

  void OnInitView() override;
  void InitStars(int star);  // star objects below `star` on, the rest off
};
