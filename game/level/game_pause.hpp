// GamePause: the settings panel of the lobby and the pause panel, one component for both:
// music and sound switches (saved settings), the comfort switches (idle hints, reduced
// motion: stored preferences) and the language switch (the next offered language, at
// once through LanguageManager, stored), continue/close,
// restart, back to the lobby ("Level_Quit" with the level statistics), the developer
// panel "wndgm", and the privacy-policy and service-agreement pages (addresses are the
// settings below; opened through the platform's eng::openUrl). Every button plays sound 2.
// m_Continue, m_GoHome, m_Gm, m_policy, m_serice and the comfort and language switches
// may be left out of a layout; m_Gm is shown in developer mode only. m_Outside, when set,
// is a button behind the panel: a tap outside the panel closes it. m_bgmIcon and m_sfxIcon, when set, show the muted pictures
// (the "_off" sprites) while their switch is off.
#pragma once
#include <string>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"

class GamePause : public eng::Component {
 public:
  eng::Weak<eng::Button> m_bgm, m_sfx, m_Continue, m_Close, m_GoHome, m_Gm, m_policy, m_serice, m_Restart, m_Outside;
  eng::Weak<eng::Object> m_bgmOpen, m_bgmOff, m_sfxOpen, m_sfxOff;
  eng::Weak<eng::Image> m_bgmIcon, m_sfxIcon;
  std::string bgmIcon = "common/icon_music", sfxIcon = "common/icon_sound";  // "_off" appended when muted
  eng::Weak<eng::Button> m_hint, m_motion, m_language;
  eng::Weak<eng::Object> m_hintOpen, m_hintOff, m_motionOpen, m_motionOff;
  eng::Weak<eng::Text> m_languageName;  // the chosen language's own name
  std::string policyUrl = "https://linkfall.example/privacy";
  std::string serviceUrl = "https://linkfall.example/terms";

  static void describe(eng::FieldList<GamePause>& f);
  void Show();
  void Hide();
  void FlipMusic();
  void FlipSound();
  void FlipHints();
  void FlipMotion();
  void NextLanguage();
  void Restart();
  void GoHome();

 protected:
  void awake() override;

 private:
  void ShowSwitches();
};
