// LanguageManager: the display language and text lookups by text id in the Language
// table. Start-up restores the language stored under "LOCALDATA_LANGUAGE_ID" when it is
// one the game offers, else selects English (and stores 3); the settings panel's language
// switch walks through the offered ones.
//
//   LanguageManager::instance().GetText(10001);   // "ERROR NO 10001" when the id is unknown
//
// Language-change listeners are called in the order they were added; identity is owner
// and method (see event_listener.hpp), so a fresh handle removes one.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/core/event_listener.hpp"
#include "game/core/singleton.hpp"

enum class SelectLanguage { NONE = -100, CN = 1, TW = 2, EN = 3, JP = 4, DE = 5, KO = 6, FR = 7, SP = 8, PT = 9, RU = 10 };

// "EN", "CN", ...: the suffix of language-specific pictures.
std::string LanguageName(SelectLanguage language);

class LanguageManager : public SingleTon<LanguageManager> {
 public:
  static inline const std::string LOCAL_LANUAGE_ID = "LOCALDATA_LANGUAGE_ID";

  void Init() override;
  SelectLanguage L_ID() const { return l_id_; }

  std::string GetText(int id) const;
  // The name of the picture `asset` + "_" + language in pack `ab` when the pack holds
  // it, else nullopt. Every call leaves a trace of the name in the log (error level).
  std::optional<std::string> GetSprite(const std::string& ab, const std::string& asset) const;
  void SetBySelectLanguage(SelectLanguage language);
  // Maps a device language number (6 Chinese, 14 French, 15 German, 22 Japanese,
  // 23 Korean, 30 Russian, 40/41 Chinese simplified/traditional) to a language; others EN.
  void SetBySysLanguage(int sysId);
  static SelectLanguage FromSystemLanguage(int sysId);

  // The languages the player can choose: those whose table column is filled for every
  // text and whose letters the bundled font draws (English, German, French), in the
  // settings panel's order.
  static const std::vector<SelectLanguage>& OfferedLanguages();
  static bool Offered(SelectLanguage language);
  // The offered language after `language` (the first one after the last, or for any
  // language not offered).
  static SelectLanguage NextOffered(SelectLanguage language);
  // The language's own name ("English", "Deutsch", "Français"), the same in every language.
  static std::string NativeName(SelectLanguage language);

  void AddEvent(const EventListener& listener);     // no arguments
  void RemoveEvent(const EventListener& listener);  // removes the first equal one

 private:
  SelectLanguage l_id_ = SelectLanguage::CN;
  std::vector<EventListener> m_transformHandle;
};
