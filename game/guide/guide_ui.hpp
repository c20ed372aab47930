// GuideUI: the tutorial overlay's controller, on the root of the template "guidelayer"
// (pack "guide"): the dark mask with its holes and caption, the text bubble and the finger.
// The stage templates are created under `showRootTrans`.
//
//   ui->ShowMask(true, true, 0.8f);                   // dark mask with "Tap anywhere to continue"
//   ui->SetTargets({img}, 1.1f);                      // one hole, 10 % larger than img
//   ui->ShowTips("Link them!", {0, 260});             // bubble there after 0.675 s
//   ui->ShowFinger(a, b, c);                          // 1.5 s later: board unblocked, finger cycles a-b-c-a
//
// Timing (game seconds): the bubble appears 0.675 s after ShowTips (hidden meanwhile; a
// later ShowTips replaces a pending one) and takes its frame size 0.02 s after that: its
// text's height, never taller than kTipTallest. The
// finger cycle: "show", rest 1 s at the first point; then per point "hold", drag 0.5 s to
// the next one, "show", rest 1 s; after the last point it drags back to the first.
// Template fields: showRootTrans, guideMask, mask_button, mask_text, mask_image, tips,
// tipText, tipCase, tipArrowDown, tipArrowUp, finger, fingerAnimator, maskAnim, tipsAnim.
#pragma once
#include <string>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/object.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/routine.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/core/schedule_once.hpp"
#include "game/guide/guide_mask.hpp"

class GuideUI : public eng::Component {
 public:
  static constexpr float kTipDelay = 0.675f;
  static constexpr float kTipSizeDelay = 0.02f;
  // The case's height: its text's plus a margin, at most three lines of the bubble's
  // text; a longer text shrinks to fit (the label's best fit).
  static constexpr float kTipMargin = 20;
  static constexpr float kTipTallest = 162;
  static constexpr float kFingerStart = 1.5f;
  static constexpr float kFingerRest = 1.0f;
  static constexpr float kFingerDrag = 0.5f;
  static constexpr int kCaptionText = 20005;

  eng::Weak<eng::Object> showRootTrans;
  eng::Weak<GuideMask> guideMask;
  eng::Weak<eng::Button> mask_button;
  eng::Weak<eng::Text> mask_text;
  eng::Weak<eng::Image> mask_image;
  eng::Weak<eng::Object> tips;
  eng::Weak<eng::Text> tipText;
  eng::Weak<eng::Object> tipCase;
  eng::Weak<eng::Image> tipArrowDown, tipArrowUp;
  eng::Weak<eng::Object> finger;
  std::vector<eng::Weak<eng::Object>> fingerTargets;
  eng::Weak<eng::Animator> fingerAnimator, maskAnim, tipsAnim;

  // Hides the bubble and the finger, then creates `asset` of pack `bundle` under showRootTrans.
  eng::Object* LoadGuideUI(const std::string& bundle, const std::string& asset);
  void ShowMask(bool bshow, bool btext, float imageA);
  void HideGuide();
  void ShowTips(const std::string& content, eng::Vec2 pos, bool arrowDown = false, bool arrowUp = false);
  void HideTips();
  void ShowFinger(eng::Object* trans1);
  void ShowFinger(eng::Object* trans1, eng::Object* trans2, eng::Object* trans3);
  void ShowFinger(eng::Object* trans1, eng::Object* trans2, eng::Object* trans3, eng::Object* trans4);
  void HideFinger();
  void Clear();
  void SetTargets(const std::vector<eng::Image*>& targets, float expand);

  // What is on show (for the automation dump).
  bool MaskShown() const;
  bool CaptionShown() const;
  bool TipsShown() const;
  std::string TipContent() const;
  bool FingerShown() const;
  bool FingerCycling() const { return m_fingerRoutine.running(); }
  eng::Vec2 FingerPosition() const;

  static void describe(eng::FieldList<GuideUI>& f);

 private:
  void StartFingerPath(std::vector<eng::Weak<eng::Object>> points);
  eng::Routine FingerStart(std::vector<eng::Weak<eng::Object>> points);
  eng::Routine FingerAni();
  void PlaceFinger(eng::Object* at);
  void SizeTipCase();

  eng::RoutineHandle m_fingerRoutine;
  ScheduleOnce m_tipShow, m_tipSize;
};
