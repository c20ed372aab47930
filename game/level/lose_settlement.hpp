// LoseSettlement: the level-lost panel (score, gold, level title, what each goal still
// lacked, the start panel's pre-level boosters for the retry). LastChance: five more moves for "revive_cost" gold
// or a rewarded advert, once per attempt.
//
// LastChance: pay (too little gold opens "shopdialog" and stays open; else sound 2,
// GC_Revival(true), hide, the spark flies 1 s to the moves label, then GC_RevivalStep);
// advert (Ad_Click; watched: GC_Revival(false) and the same spark; not watched: toast
// 20038, stays open); decline (hide, ShowLosePanel, GC_RecordLevelStars).
// LoseSettlement: again (sound 2, a fresh attempt, interstitial above level 10); home
// (sound 2, the lobby).
// Template fields: LoseSettlement {labCoin, labScore, level, btnAgain, btnGoHome,
// m_nearMiss (the block of missing-goal lines, hidden when nothing is missing), m_missLines
// (one label per line; goals beyond the last label are not shown)};
// LastChance {m_coinCount, m_coinCost, m_btn_cost, m_play_ad, m_close}.
#pragma once
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/text.hpp"

class LoseSettlement : public eng::Component {
 public:
  eng::Weak<eng::Text> labCoin, labScore, level;
  eng::Weak<eng::Button> btnAgain, btnGoHome;
  eng::Weak<eng::Object> m_nearMiss;
  std::vector<eng::Weak<eng::Text>> m_missLines;
  static void describe(eng::FieldList<LoseSettlement>& f);
  void Show();
  void Hide();
  void RefreshUI();
  void ShowNearMiss();
  void GoAgain();
  void GoHome();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  bool m_listening = false;
};

class LastChance : public eng::Component {
 public:
  static constexpr float kSparkTime = 1.0f;
  eng::Weak<eng::Text> m_coinCount, m_coinCost;
  eng::Weak<eng::Button> m_btn_cost, m_play_ad, m_close;
  static void describe(eng::FieldList<LastChance>& f);
  void Show();
  void Hide();
  void RefreshUI();
  void Revival();  // pay with gold
  void LookAD();
  void Close();

 protected:
  void awake() override;

 private:
  void Resume(bool paid);
};
