/*
 * Runs a settings panel whose buttons flip stored preferences, switch the language, or leave or
 * restart the running level. Each flip writes the setting first and then redraws the switches from
 * what is stored, so the picture follows the data and not the click. The panel keeps no copy of
 * the settings. Restarting and going home act through the level and interface buses, which the
 * board and the game screen answer, and the panel then hides itself.
 */
#include "game/level/game_pause.hpp"

#include "eng/core/object.hpp"
#include "eng/platform/browser.hpp"
#include "game/config/language_manager.hpp"
#include "game/core/developer_mode.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/level_links.hpp"
#include "game/level/level_ui.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/presentation/comfort_settings.hpp"
#include "game/presentation/effect_manager.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/ui_manager.hpp"

void GamePause::describe(eng::FieldList<GamePause>& f) {
  f.field("m_bgm", &GamePause::m_bgm)
      .field("m_sfx", &GamePause::m_sfx)
      .field("m_Continue", &GamePause::m_Continue)
      .field("m_Close", &GamePause::m_Close)
      .field("m_GoHome", &GamePause::m_GoHome)
      .field("m_Gm", &GamePause::m_Gm)
      .field("m_policy", &GamePause::m_policy)
      .field("m_serice", &GamePause::m_serice)
      .field("m_Restart", &GamePause::m_Restart)
      .field("m_Outside", &GamePause::m_Outside)
      .field("m_bgmOpen", &GamePause::m_bgmOpen)
      .field("m_bgmOff", &GamePause::m_bgmOff)
      .field("m_sfxOpen", &GamePause::m_sfxOpen)
      .field("m_sfxOff", &GamePause::m_sfxOff)
      .field("m_bgmIcon", &GamePause::m_bgmIcon)
      .field("m_sfxIcon", &GamePause::m_sfxIcon)
      .field("m_hint", &GamePause::m_hint)
      .field("m_motion", &GamePause::m_motion)
      .field("m_language", &GamePause::m_language)
      .field("m_hintOpen", &GamePause::m_hintOpen)
      .field("m_hintOff", &GamePause::m_hintOff)
      .field("m_motionOpen", &GamePause::m_motionOpen)
      .field("m_motionOff", &GamePause::m_motionOff)
      .field("m_languageName", &GamePause::m_languageName)
      .field("policyUrl", &GamePause::policyUrl)
      .field("serviceUrl", &GamePause::serviceUrl);
}

void GamePause::awake() {
  using level_ui::BindClick;
  // The handlers are bound once at creation and stay bound while the panel is hidden and shown
  // again, so Show does not need to bind them.
  BindClick(m_bgm, 2, [this] { FlipMusic(); });
  BindClick(m_sfx, 2, [this] { FlipSound(); });
  BindClick(m_hint, 2, [this] { FlipHints(); });
  BindClick(m_motion, 2, [this] { FlipMotion(); });
  BindClick(m_language, 2, [this] { NextLanguage(); });
  BindClick(m_Continue, 2, [this] { Hide(); });
  BindClick(m_Close, 2, [this] { Hide(); });
  BindClick(m_Outside, 2, [this] { Hide(); });
  BindClick(m_Restart, 2, [this] { Restart(); });
  BindClick(m_GoHome, 2, [this] { GoHome(); });
  BindClick(m_Gm, 2, [] { UIManager::instance().LoadUI("wndgm"); });
  // Developer mode is read once, here. A change of mode during the panel's life does not alter the
  // button's visibility.
  if (eng::Button* gm = m_Gm.get()) gm->object()->setActive(DeveloperMode());
  // The address is read at the moment of the click, through this, so a value the layout puts into
  // the field after awake is still used.
  BindClick(m_policy, 2, [this] { eng::openUrl(policyUrl); });
  BindClick(m_serice, 2, [this] { eng::openUrl(serviceUrl); });
}

// Redraws every switch from the stored values instead of toggling what is visible, so it can be
// called at any time and any number of times. Within each pair exactly one object is on.
void GamePause::ShowSwitches() {
  const GameSetting& s = DataManager::instance().gameSetting;
  level_ui::SetActive(m_bgmOpen, s.EnableBGM());
  level_ui::SetActive(m_bgmOff, !s.EnableBGM());
  level_ui::SetActive(m_sfxOpen, s.EnableSfx());
  level_ui::SetActive(m_sfxOff, !s.EnableSfx());
  // With the default name, muted music shows "common/icon_music_off".
  if (eng::Image* icon = m_bgmIcon.get()) icon->setSprite(s.EnableBGM() ? bgmIcon : bgmIcon + "_off");
  if (eng::Image* icon = m_sfxIcon.get()) icon->setSprite(s.EnableSfx() ? sfxIcon : sfxIcon + "_off");
  level_ui::SetActive(m_hintOpen, HintsOn());
  level_ui::SetActive(m_hintOff, !HintsOn());
  // This pair shows the preference itself, so the open state means that motion is reduced, not
  // that motion is on.
  level_ui::SetActive(m_motionOpen, ReducedMotion());
  level_ui::SetActive(m_motionOff, !ReducedMotion());
  level_ui::SetText(m_languageName, LanguageManager::NativeName(LanguageManager::instance().L_ID()));
}

void GamePause::Show() {
  // Settings may have changed while the panel was hidden, so the switches are redrawn before it
  // becomes visible.
  ShowSwitches();
  object()->setActive(true);
  AnalyticsAd("AdRevive", "Ad_Exposure");
}

void GamePause::Hide() { object()->setActive(false); }

// The setting and its picture change even without an audio manager; only the playback step needs
// one. Since s is a reference, the test after the flip already sees the new value.
void GamePause::FlipMusic() {
  GameSetting& s = DataManager::instance().gameSetting;
  s.EnableBGM(!s.EnableBGM());
  ShowSwitches();
  if (!AudioManager::HasInstance()) return;
  if (s.EnableBGM()) AudioManager::instance().ResumeBg();
  else AudioManager::instance().StopBg();
}

void GamePause::FlipSound() {
  GameSetting& s = DataManager::instance().gameSetting;
  s.EnableSfx(!s.EnableSfx());
  ShowSwitches();
  // Only switching off needs an action here, to cut sounds still playing. Switching on starts
  // nothing.
  if (!s.EnableSfx() && AudioManager::HasInstance()) AudioManager::instance().StopSfx();
}

void GamePause::FlipHints() {
  SetHintsOn(!HintsOn());
  ShowSwitches();
}

void GamePause::FlipMotion() {
  SetReducedMotion(!ReducedMotion());
  ShowSwitches();
}

void GamePause::NextLanguage() {
  LanguageManager& lm = LanguageManager::instance();
  // The next language is worked out from the current one, so repeated clicks step through the
  // offered languages. The redraw afterwards shows the new language's own name.
  lm.SetBySelectLanguage(LanguageManager::NextOffered(lm.L_ID()));
  ShowSwitches();
}

void GamePause::Restart() {
  level_ui::LevelBus().NotifyEvent(ManagerEventID::GC_RestartGame);
  Hide();
}

// The order matters: the quit statistics go out first, before the board is cleared and the level
// is left. OpenWelcomeUI then makes GamePad deactivate its screen and load the lobby.
void GamePause::GoHome() {
  GameController& gc = GameController::instance();
  gc.SendGameData("Level_Quit");
  level_ui::LevelBus().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  level_ui::LevelBus().NotifyEvent(ManagerEventID::MM_ClearSpMap);
  if (EffectManager::HasInstance()) EffectManager::instance().Clear();
  level_ui::UiBus().NotifyEvent(UIEventID::OpenWelcomeUI);
  gc.LeaveLevel();
  Hide();
  ShowInterstitial("home");
}
