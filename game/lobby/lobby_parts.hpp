// Parts of the lobby window (ComponentUI, listed in LobbyCenter's mComponents).
//
// MainPageUI, the main page: binds btnStartGame (sound 1005; its own start action does
// nothing, MainUI's later binding of the same button is the working one) and
// btnChoseLevel (sound 1005, opens "choselevel" with intValue 1). OnInit runs its view and
// event steps at once, and the window runs them again: binding twice is harmless.
// WelComeUI: binds m_startBattle (sound 1005) to open "startlevel".
// The star flight belongs to the star chest part (ChestStarCpt, chest_parts.hpp): ShowStarFly
// here does nothing.
#pragma once
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/ui/component_ui.hpp"

namespace eng {
class Button;
}

class MainPageUI : public ComponentUI {
 public:
  eng::Weak<eng::Object> rootEffect, textLevel, boxStar;
  eng::Weak<eng::Button> btnStartGame, btnChoseLevel;

  static void describe(eng::FieldList<MainPageUI>& f);

  void OnInit() override;
  void OnInitView() override;
  void OnInitEvent() override {}
  void OnActive() override {}
  void ClickStartButton() {}
  void ClickChoseLevel();
  void ClickSettingButton();
  void ClickAddGoldButton();
  void RefreshLevel() {}
  void ShowStarFly() {}
};

class WelComeUI : public ComponentUI {
 public:
  eng::Weak<eng::Button> m_startBattle;

  static void describe(eng::FieldList<WelComeUI>& f);

  void OnInitView() override;
  void OnActive() override {}
  void ClickStartButton();
  void ClickSettingButton();
  void ClickAddGoldButton();
};
