// SettingPanel: the lobby's settings panel (MainUI's m_gameSetting, and the window
// "setting"): music and sound switches and a close button.
//
// The switches show the saved settings whenever the panel is shown. Music on resumes the
// lobby music, off stops it; sound off stops the effect player's main channel (effects
// already playing on their own channels finish). Both are saved at once. Close plays
// sound 1 and hides the panel, or closes the window when the panel is a window's root.
// Objects: "btnMusic", "btnSound", "btnSettingClose".
// Not supported: volume sliders (the volumes stay in their stored preferences).
#pragma once
#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

class SettingPanel : public eng::Component {
 public:
  eng::Weak<eng::Toggle> musicToggle, soundToggle;
  eng::Weak<eng::Button> closeButton;

  static void describe(eng::FieldList<SettingPanel>& f);

  void SetMusic(bool on);
  void SetSound(bool on);
  void Close();

 protected:
  void awake() override;
  void onEnable() override;  // the switches follow the saved settings
};
