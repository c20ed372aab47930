// GuideDesc: the steps of all eight stages; the template's mTrigEventId picks one.
//
// Stage 0 (trigger 0, lobby and level 1): the finger on the start button until the first
// release; on GUIDE_1_2 with 1 the goals at the top (tap after 0.675 s); the taught link
// (link mode, finger along the path); on GUIDE_1_4 with 3 the closing word (tap after 0.7 s).
// Stages 1-7 (trigger k, raised as level 6, 11, 21, 37, 61, 81, 101 starts): what is new
// on the board (tap after 0.7 s); the taught move; on GUIDE_{k+1}_3 with 2 the closing word
// (tap after 0.7 s). A move step's holes mean "drag here", so the board takes the drag from
// the moment they show; the finger starts showing the way 1.5 s later.
// While a stage lives it also answers GUIDE_HideFinger, GUIDE_ClearTarget and GUIDE_HideMask
// with the overlay's HideFinger, Clear and HideGuide.
#pragma once
#include <vector>

#include "eng/core/routine.hpp"
#include "game/board/board_types.hpp"
#include "game/core/schedule_once.hpp"
#include "game/guide/guide_script.hpp"
#include "game/guide/guide_step_base.hpp"

class GuideUI;

class GuideDesc : public GuideSingleUIBase {
 public:
  static constexpr float kMaskAlpha = 0.8f;
  static constexpr float kTapDelay = 0.7f;
  static constexpr float kCellExpand = 1.1f;

  eng::Weak<eng::Object> m_ShowRoot;

  static void describe(eng::FieldList<GuideDesc>& f) {
    f.inherit<GuideSingleUIBase>().field("m_ShowRoot", &GuideDesc::m_ShowRoot);
  }

 protected:
  void OnInit() override;
  void RemoveStepEvents() override;

 private:
  // Stage 0.
  void DoStep1_1();
  void DoStep1_2();
  void DoStep1_3();
  void DoStep1_4();
  eng::Routine HideFingerOnRelease();
  // Stages 1-7.
  void DoIntro(const GuideStageScript& s);
  void DoMove(const GuideStageScript& s);
  void DoClose(const GuideStageScript& s);

  GuideUI* UI() const;
  void Mask(bool shown, bool text, float alpha = kMaskAlpha);
  void TargetCells(const std::vector<CellPos>& cells, float expand);
  void Tip(int textId, float y);
  void Finger(const std::vector<CellPos>& cells);
  void TapAfter(float seconds, std::function<void()> reaction);
  void NoTap();
  static void BlockInput();
  static void OpenBoard();
  static void Link(bool on);
  static void Hook(const std::string& name);

  void StepEvent(int stepId) { DoStep(stepId); }
  void OverlayHideFinger();
  void OverlayClear();
  void OverlayHideGuide();

  std::vector<int> m_stepEvents;
  ScheduleOnce m_tap;
  eng::RoutineHandle m_releaseWatch;
};
