// WinSettlement: the level-won panel of the in-game screen, and LevelStars, its stars.
//
// Show (on ShowWinPanel; a second Show while open is logged and ignored), scaled clock:
//   1.6 s, then as long as the longest effect still playing and until the winning move's
//   praise banner has played (the two never show together); the "complete" banner on its
//   backdrop, popping in, with sound 13 for 1.5 s; the board fires its specials, converts
//   the remaining moves and fires again (levelLinks()); then the result: wait while score
//   flights ("light_star_magic") play (checked every 0.4 s, +0.5 s if there were any),
//   sound 10, a burst of confetti, score and the "pass_reward" gold (credited when the
//   win was decided, GameController::RecordWin); stars land 0.3 s apart from 1 s on, each
//   with its sound (kStarSounds); at 3.333 s the player's gold total counts up by the
//   reward over 0.3 s and ends at the gold the player holds.
// GoHome / GoNext: the result is stored already (the level's stars, the next level, the
// gold: in the frame the win was decided); they leave for the lobby or start the next
// level (GC_NextLevel); above saved level 10 an interstitial is asked for.
// Template fields: completeTip, resultPanel, resultContent, coinTip, score, labCoin,
// labTotalCoin, go_StepTip, lab_StepTip, Stars, btnContinue, btnGOHome, skipStep,
// confetti (an object whose ParticleBurst children burst together).
#pragma once
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/routine.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"

class LevelStars : public eng::Component {
 public:
  static constexpr float kStarInterval = 0.3f;
  // A lit star lands: it drops from kLandScale to its size over kLandTime, with sound
  // kStarSounds[i] (each star a step higher).
  static constexpr float kLandScale = 2.2f, kLandTime = 0.2f;
  static constexpr int kStarSounds[3] = {30, 31, 32};
  std::vector<eng::Weak<eng::Image>> starFill;
  static void describe(eng::FieldList<LevelStars>& f);
  void Show(int star);
  void Hide();
  int LitCount() const;

 private:
  eng::Routine Light(int star);
  void Land(eng::Object& starObject, std::size_t index);
  eng::RoutineHandle m_run;
};

class WinSettlement : public eng::Component {
 public:
  static constexpr float kBannerPopTime = 0.25f;  // the "complete" banner's pop-in
  eng::Weak<eng::Object> completeTip, resultPanel, resultContent, coinTip, go_StepTip, confetti;
  eng::Weak<eng::Text> score, labCoin, labTotalCoin, lab_StepTip;
  eng::Weak<LevelStars> Stars;
  eng::Weak<eng::Button> btnContinue, btnGOHome, skipStep;

  static void describe(eng::FieldList<WinSettlement>& f);
  void Show();
  void Hide();
  void ShowResult();
  void ShowStepTip();
  void HideStepTip();
  void SkipRemainingStep();
  void GoHome();
  void GoNext();
  bool IsShowing() const { return m_isShow; }
  bool ResultDone() const { return m_resultDone; }
  bool Running() const { return m_isShow && !m_resultDone; }  // opening or result sequence

 protected:
  void awake() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  eng::Routine Opening();
  eng::Routine Result();
  eng::Routine LightStarsLater();
  void ShowBanner();
  void BurstConfetti();
  int LeaveResult();  // the stars the win added to the star total
  void AfterLeaving(int gained);

  bool m_isShow = false;
  bool m_resultDone = false;
  bool m_listening = false;
};
