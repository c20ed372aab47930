// The lobby's pages: which kinds there are and the flag each page object carries.
//
//   LobbyPageType::Main  -> page index 1, pager value 0.5, object name "Main"
//   page->OnPageActive(true);   // the page came into view (LobbyCenter::OnPageChanged)
//
// Page i lies at pager value i / 2 (three pages: 0, 0.5, 1).
// Not supported: more than three pages (the pager's values and names are fixed).
#pragma once
#include "eng/core/component.hpp"
#include "eng/core/registry.hpp"

enum class LobbyPageType { Shop = 0, Main = 1, Rank = 2 };

// "Shop", "Main", "Rank"; "" for a value outside the three.
const char* LobbyPageName(int page);

class BaseLobbyPage : public eng::Component {
 public:
  bool pageActive() const { return pageActive_; }
  virtual void OnPageActive(bool active) { pageActive_ = active; }
  static void describe(eng::FieldList<BaseLobbyPage>& f) {}

 private:
  bool pageActive_ = false;
};
