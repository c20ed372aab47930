/*
 * Each component finds the widget on its own object in awake, fills it once and then registers
 * Refresh with LanguageManager, since listeners are called only on a change. Refresh redraws the
 * widget and then runs the optional user callback. onDestroy must build its handle from the same
 * owner and method as awake, or the registration would remain.
 */
#include "game/config/language_widgets.hpp"

#include "eng/core/object.hpp"
#include "game/config/language_manager.hpp"

void LanguageText::awake() {
  m_text = eng::Weak<eng::Text>(object()->getComponent<eng::Text>());
  Show();
  LanguageManager::instance().AddEvent(EventListener::Method(this, &LanguageText::Refresh));
}

void LanguageText::onDestroy() {
  LanguageManager::instance().RemoveEvent(EventListener::Method(this, &LanguageText::Refresh));
}

void LanguageText::SetText(int id) {
  m_id = id;
  Show();
}

void LanguageText::Show() {
  if (eng::Text* t = m_text.get()) t->setText(LanguageManager::instance().GetText(m_id));
}

void LanguageText::Refresh() {
  // Drawn first, so the user callback already finds the new text in the widget.
  Show();
  if (m_userListener) m_userListener();
}

void LanguageImage::awake() {
  m_image = eng::Weak<eng::Image>(object()->getComponent<eng::Image>());
  Show();
  LanguageManager::instance().AddEvent(EventListener::Method(this, &LanguageImage::Refresh));
}

void LanguageImage::onDestroy() {
  LanguageManager::instance().RemoveEvent(EventListener::Method(this, &LanguageImage::Refresh));
}

void LanguageImage::Show() {
  std::optional<std::string> name = LanguageManager::instance().GetSprite(m_lanBundleName, m_lanImageName);
  if (!name) return;
  if (eng::Image* img = m_image.get()) img->setSprite(m_lanBundleName, *name);
}

void LanguageImage::Refresh() {
  Show();
  if (m_userListener) m_userListener();
}
