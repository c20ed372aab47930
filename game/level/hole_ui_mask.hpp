// HoleUIMask: the booster mask. While a booster is armed it darkens the screen except two
// holes, one around the chosen booster's button (a tap there disarms it) and one over the
// board (a tap there reaches the tile the booster waits for), and shows the booster's
// name, description and icon; a tap on the dark part raises GC_CancelUseItem.
// ShowItemMask shows it, HideItemMask hides it. The image must use the holes material
// (template "holes": true); the holes are "_center0" (button) and "_center1" (board) in
// the local units of the image's canvas, and pointer rays pass through both.
// Template fields: m_mask (the holes image), m_btn, m_board (the board's rectangle),
// labTips, txt_name, img_icon.
#pragma once
#include <string>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"

class HoleUIMask : public eng::Component {
 public:
  eng::Weak<eng::Image> m_mask;
  eng::Weak<eng::Button> m_btn;
  eng::Weak<eng::Object> m_board;
  eng::Weak<eng::Text> labTips, txt_name;
  eng::Weak<eng::Image> img_icon;

  static void describe(eng::FieldList<HoleUIMask>& f);
  void ShowTarget(eng::Image* img, std::string tips, std::string name, std::string iconName);
  void Show();
  void Hide();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  bool m_listening = false;
};
