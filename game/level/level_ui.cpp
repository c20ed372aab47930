/*
 * Gives the level panels short calls for setting text, switching objects, playing sounds and
 * wiring buttons. Weak handles are resolved at each call, so a setter whose target is unbound or
 * already destroyed does nothing.
 */
#include "game/level/level_ui.hpp"

#include "game/config/language_manager.hpp"
#include "game/presentation/audio_manager.hpp"

namespace level_ui {

std::string Lang(int textId) { return LanguageManager::instance().GetText(textId); }

void SetText(const eng::Weak<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.get()) t->setText(value);
}

void SetActive(const eng::Weak<eng::Object>& obj, bool active) {
  if (eng::Object* o = obj.get()) o->setActive(active);
}

void PlaySound(int soundId) {
  // An id of zero or below means silence, which lets BindClick serve buttons whose action plays
  // its own sound.
  if (soundId > 0 && AudioManager::HasInstance()) AudioManager::instance().PlaySound(soundId);
}

void BindClick(const eng::Weak<eng::Button>& button, int soundId, std::function<void()> action) {
  eng::Button* b = button.get();
  if (!b) return;
  // Clearing first keeps a second bind from running two actions on one click.
  b->onClick.removeAllListeners();
  b->onClick.addListener([soundId, action = std::move(action)] {
    PlaySound(soundId);
    if (action) action();
  });
}

eng::Color Rgb(int r, int g, int b) { return eng::Color::rgba8(r, g, b); }

eng::Vec2 WorldPos(const eng::Weak<eng::Object>& obj) {
  const eng::Object* o = obj.get();
  return o ? o->position() : eng::Vec2{};
}

}  // namespace level_ui
