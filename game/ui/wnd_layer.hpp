// WndLayer: the window layer, a stack of pop-up windows. One active window on top; the
// windows it covers are hidden, in mHideWnds in the order they were covered (last = most
// recently covered). A shared full-screen mask button lies behind the active window: its
// object is shown from the first window's opening until the last one is removed, and its
// click (which removes the active window) is enabled exactly when the active window's
// row has UIMask = 0 (otherwise it only blocks input to what lies beneath).
//
//   open X:   X active -> nothing; X covered -> cover the active one, X back on top with
//             its state (no parameter, no new Init); else cover the active one, build X.
//   remove:   the active one -> it goes, the most recently covered comes back;
//             a covered one -> it goes, the active one stays; other ids -> nothing.
// Covered windows are moved to the front of the layer's children, the active one to the
// end (drawn last). Windows are never cached: a removed window is rebuilt next time.
// A newly built window pops in: it grows from kPopFrom to its own scale over kPopSeconds
// (unscaled clock, overshooting a little); taps reach it at once.
#pragma once
#include <vector>

#include "eng/core/handle.hpp"
#include "game/ui/base_layer.hpp"

namespace eng {
class Button;
}

class WndLayer : public BaseLayer {
 public:
  eng::Weak<eng::Button> mMask;  // set in the scene
  std::vector<eng::Weak<BaseUI>> mHideWnds;
  eng::Weak<BaseUI> mActiveWnd;

  static void describe(eng::FieldList<WndLayer>& f);

  void Init() override;  // binds the mask's click to RemoveCurUI
  void LoadUI(const TUIConfig& config, const Dat_UI_Param* param) override;
  void RemoveUI(const TUIConfig& config) override;
  void RemoveCurUI();
  void RemoveAllWnd();
  static constexpr float kPopFrom = 0.8f, kPopSeconds = 0.25f;
  void ShowAni(BaseUI* window);

  bool MaskShown() const;
  bool MaskClickable() const;

 private:
  void LoadNewWnd(const TUIConfig& config, const Dat_UI_Param* param);
  void HideCurWnd();
  int GetHideIdx(const std::string& id) const;  // from the last entry; -1 when absent
  void MakeActive(BaseUI* window);               // Active(), drawn on top, mask click per row
  BaseUI* TakeLastHidden();                      // pops the most recently covered window
  void ShowMask(bool shown);
  void SetMaskClickable(bool clickable);
};
