/*
 * Connects two switches and a close button to the saved settings and the audio player. Listeners
 * are attached in awake, and each enable copies the saved values to the switches, so the panel can
 * be hidden and shown again without binding anew.
 */
#include "game/lobby/setting_panel.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "game/data/data_manager.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/ui/base_ui.hpp"

void SettingPanel::describe(eng::FieldList<SettingPanel>& f) {
  f.field("musicToggle", &SettingPanel::musicToggle)
      .field("soundToggle", &SettingPanel::soundToggle)
      .field("closeButton", &SettingPanel::closeButton);
}

void SettingPanel::awake() {
  // The listeners hold a weak handle instead of this, so a call that comes after the panel is gone
  // does nothing.
  eng::Weak<SettingPanel> self(this);
  if (eng::Toggle* t = musicToggle.get())
    t->onValueChanged.addListener([self](bool on) {
      if (SettingPanel* p = self.get()) p->SetMusic(on);
    });
  if (eng::Toggle* t = soundToggle.get())
    t->onValueChanged.addListener([self](bool on) {
      if (SettingPanel* p = self.get()) p->SetSound(on);
    });
  if (eng::Button* b = closeButton.get())
    b->onClick.addListener([self] {
      if (SettingPanel* p = self.get()) p->Close();
    });
}

void SettingPanel::onEnable() {
  const GameSetting& saved = DataManager::instance().gameSetting;
  // Setting the switches silently keeps SetMusic and SetSound from running, which would play the
  // click sound and save the settings again on each opening.
  if (eng::Toggle* t = musicToggle.get()) t->setIsOnWithoutNotify(saved.EnableBGM());
  if (eng::Toggle* t = soundToggle.get()) t->setIsOnWithoutNotify(saved.EnableSfx());
}

void SettingPanel::SetMusic(bool on) {
  AudioManager::instance().PlaySound(1);
  DataManager::instance().gameSetting.EnableBGM(on);
  if (on) AudioManager::instance().ResumeBg();
  else AudioManager::instance().StopBg();
}

void SettingPanel::SetSound(bool on) {
  DataManager::instance().gameSetting.EnableSfx(on);
  // The stop comes before the click sound, so it cannot cut that sound off.
  if (!on) AudioManager::instance().StopSfx();
  AudioManager::instance().PlaySound(1);
}

void SettingPanel::Close() {
  AudioManager::instance().PlaySound(1);
  // A BaseUI on the same object means the panel is itself a window.
  if (BaseUI* window = object()->getComponent<BaseUI>()) window->RemoveSelf();
  else object()->setActive(false);
}
