/*
 * Holds the selected language and answers text and picture lookups in it. A change, whether from
 * start-up, a device language number or a direct selection, goes through SetBySelectLanguage,
 * which stores the number, updates l_id_ and then calls the listeners. GetText and GetSprite read
 * l_id_ at the moment of the call, so a listener that looks its text up again gets the new
 * language. Results handed out earlier are plain copies and stay in the old one.
 */
#include "game/config/language_manager.hpp"

#include <algorithm>

#include "eng/core/log.hpp"
#include "eng/platform/prefs.hpp"
#include "game/config/config_manager.hpp"
#include "game/core/asset_manager.hpp"

std::string LanguageName(SelectLanguage language) {
  switch (language) {
    case SelectLanguage::NONE: return "NONE";
    case SelectLanguage::CN: return "CN";
    case SelectLanguage::TW: return "TW";
    case SelectLanguage::EN: return "EN";
    case SelectLanguage::JP: return "JP";
    case SelectLanguage::DE: return "DE";
    case SelectLanguage::KO: return "KO";
    case SelectLanguage::FR: return "FR";
    case SelectLanguage::SP: return "SP";
    case SelectLanguage::PT: return "PT";
    case SelectLanguage::RU: return "RU";
  }
  // Reached by a number outside the enumerators, which a cast from a stored int can produce: 42
  // gives "42".
  return std::to_string(static_cast<int>(language));
}

void LanguageManager::Init() {
  SingleTon<LanguageManager>::Init();
  const auto stored = static_cast<SelectLanguage>(eng::prefs().getInt(LOCAL_LANUAGE_ID, static_cast<int>(SelectLanguage::NONE)));
  // With nothing stored the number is NONE, which is not offered, so English is chosen. A stored 4
  // (JP) is a valid enumerator but fails the same test.
  SetBySelectLanguage(Offered(stored) ? stored : SelectLanguage::EN);
}

const std::vector<SelectLanguage>& LanguageManager::OfferedLanguages() {
  static const std::vector<SelectLanguage> kOffered{SelectLanguage::EN, SelectLanguage::DE, SelectLanguage::FR};
  return kOffered;
}

bool LanguageManager::Offered(SelectLanguage language) {
  const auto& offered = OfferedLanguages();
  return std::find(offered.begin(), offered.end(), language) != offered.end();
}

SelectLanguage LanguageManager::NextOffered(SelectLanguage language) {
  const auto& offered = OfferedLanguages();
  auto it = std::find(offered.begin(), offered.end(), language);
  // The test for "not found" must come first, because it keeps ++it from stepping past end(). EN
  // gives DE; FR steps onto end() and wraps to EN; JP is not found and also gives EN.
  if (it == offered.end() || ++it == offered.end()) return offered.front();
  return *it;
}

std::string LanguageManager::NativeName(SelectLanguage language) {
  switch (language) {
    case SelectLanguage::EN: return "English";
    case SelectLanguage::DE: return "Deutsch";
    case SelectLanguage::FR: return "Fran\u00e7ais";
    default: return LanguageName(language);
  }
}

// Only a missing row gives the error text. An empty column in an existing row is returned as an
// empty string, without falling back to English.
std::string LanguageManager::GetText(int id) const {
  const TLanguage* row = ConfigManager::instance().Language.find(id);
  if (!row) return "ERROR NO " + std::to_string(id);
  switch (l_id_) {
    case SelectLanguage::CN: return row->L_ZH_CN;
    case SelectLanguage::TW: return row->L_ZH_TW;
    case SelectLanguage::JP: return row->L_JP;
    case SelectLanguage::DE: return row->L_DE;
    case SelectLanguage::KO: return row->L_KO;
    case SelectLanguage::FR: return row->L_FR;
    case SelectLanguage::PT: return row->L_PT;
    case SelectLanguage::RU: return row->L_RU;
    default: return row->L_EN;  // EN, NONE, SP (no Spanish column) and anything else
  }
}

std::optional<std::string> LanguageManager::GetSprite(const std::string& ab, const std::string& asset) const {
  if (ab.empty() || asset.empty()) return std::nullopt;
  const std::string name = asset + "_" + LanguageName(l_id_);
  eng::log::error(name);
  if (!AssetManager::instance().HasAsset(ab, name, eng::AssetKind::Sprite)) return std::nullopt;
  return name;
}

// Accepts any value, offered or not; the check against the offered list is made in Init.
void LanguageManager::SetBySelectLanguage(SelectLanguage language) {
  eng::prefs().setInt(LOCAL_LANUAGE_ID, static_cast<int>(language));
  if (!eng::prefs().path().empty()) eng::prefs().save();  // written at once, once start-up opened the store
  l_id_ = language;
  // Iterates over a copy because a listener may add or remove listeners, which would invalidate
  // iterators into m_transformHandle. One added during the loop is first called at the next
  // change.
  const std::vector<EventListener> snapshot = m_transformHandle;
  for (const EventListener& l : snapshot) l.Invoke(nullptr);
}

SelectLanguage LanguageManager::FromSystemLanguage(int sysId) {
  switch (sysId) {
    case 6: return SelectLanguage::CN;
    case 14: return SelectLanguage::FR;
    case 15: return SelectLanguage::DE;
    case 22: return SelectLanguage::JP;
    case 23: return SelectLanguage::KO;
    case 30: return SelectLanguage::RU;
    case 40: return SelectLanguage::CN;
    case 41: return SelectLanguage::TW;
    default: return SelectLanguage::EN;
  }
}

void LanguageManager::SetBySysLanguage(int sysId) { SetBySelectLanguage(FromSystemLanguage(sysId)); }

void LanguageManager::AddEvent(const EventListener& listener) { m_transformHandle.push_back(listener); }

void LanguageManager::RemoveEvent(const EventListener& listener) {
  // A listener added twice is called twice per change and needs two removals. Removing one that
  // was not added does nothing.
  auto it = std::find(m_transformHandle.begin(), m_transformHandle.end(), listener);
  if (it != m_transformHandle.end()) m_transformHandle.erase(it);
}
