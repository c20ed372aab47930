// Toast: the tip-layer window "toast". A toast is one line of text that rises 200 units
// from the centre over 1 s while it fades out over 1.3 s (in-cubic), then is parked for
// reuse. Several lines may be on screen at once. Requests less than 0.3 s after the last
// accepted one are dropped silently.
//
//   UIManager::Toast("Not enough gold");
//   UIManager::instance().LoadTip<Toast>("toast")->ShowToast("Reward collected");
//
// Template (tips/Toast): a full-screen root with Toast, whose `itemBase` names a hidden
// child line carrying a ToastItem (with a Text and a CanvasGroup on the line).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/ui/base_ui.hpp"

namespace eng {
class Text;
class CanvasGroup;
}

class ToastItem : public eng::Component {
 public:
  std::function<void(ToastItem*)> OnComplete;
  eng::Weak<eng::Text> mText;
  eng::Weak<eng::CanvasGroup> mGroup;

  static void describe(eng::FieldList<ToastItem>& f);
  // From the centre, full alpha: rise over `time` s, fade over `time` + 0.3 s.
  void Show(const std::string& content, float time);
};

class Toast : public BaseUI {
 public:
  static constexpr float kRise = 200;  // units a line rises

  eng::Weak<ToastItem> itemBase;
  std::vector<eng::Weak<ToastItem>> mIdleItems;
  float mClickTimer = 0;
  float mClickTime = 0.3f;

  static void describe(eng::FieldList<Toast>& f);
  void OnInitData(const Dat_UI_Param* param) override;
  void OnUpdate() override;
  bool ShowToast(const std::string& content);  // false when dropped (too soon after the last)
  ToastItem* GetOneItem();
  void OnItemShowOver(ToastItem* item);
};
