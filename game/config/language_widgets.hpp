// LanguageText and LanguageImage: components that keep a text or picture widget in the
// current language, refreshing when the language changes. Templates set their fields:
//   {"type": "LanguageText", "m_id": 10020}
//   {"type": "LanguageImage", "m_lanBundleName": "welcome", "m_lanImageName": "title"}
// A missing widget, text id or picture leaves the widget as it was.
#pragma once
#include <functional>
#include <string>

#include "eng/core/component.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"

class LanguageText : public eng::Component {
 public:
  int m_id = 10001;
  std::function<void()> m_userListener;

  void SetText(int id);
  void SetOnTransLanguage(std::function<void()> callfunc) { m_userListener = std::move(callfunc); }
  void Refresh();  // the language changed

  static void describe(eng::FieldList<LanguageText>& f) { f.field("m_id", &LanguageText::m_id); }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void Show();
  eng::Weak<eng::Text> m_text;
};

class LanguageImage : public eng::Component {
 public:
  std::string m_lanBundleName;
  std::string m_lanImageName;
  std::function<void()> m_userListener;

  void SetOnTransLanguage(std::function<void()> callfunc) { m_userListener = std::move(callfunc); }
  void Refresh();

  static void describe(eng::FieldList<LanguageImage>& f) {
    f.field("m_lanBundleName", &LanguageImage::m_lanBundleName).field("m_lanImageName", &LanguageImage::m_lanImageName);
  }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void Show();
  eng::Weak<eng::Image> m_image;
};
