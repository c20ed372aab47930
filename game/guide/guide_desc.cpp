/*
 * Runs one tutorial stage as a list of step closures, chosen by mTrigEventId when the component
 * initialises. Steps that explain something arm the mask's button through TapAfter, and the tap
 * calls DoStep for the next one; steps that teach a move disarm it and wait for a bus event, which
 * reaches DoStep through StepEvent. The overlay is looked up at each use, and the helpers skip
 * their work on it while there is none. Link mode and the board's input block live in other
 * managers, so the steps have to set and undo them in order.
 */
#include "game/guide/guide_desc.hpp"

#include <functional>

#include "eng/ui/event_system.hpp"
#include "game/board/tile_manager.hpp"
#include "game/config/language_manager.hpp"
#include "game/core/event_buses.hpp"
#include "game/guide/guide_manager.hpp"
#include "game/guide/guide_ui.hpp"
#include "game/services/analytics.hpp"
#include "game/services/hx_track.hpp"

namespace {
// Step events of stages 1-7 (GUIDE_2_3 ... GUIDE_8_3), by stage.
constexpr EventId<int> kCloseEvents[] = {ManagerEventID::GUIDE_2_3, ManagerEventID::GUIDE_3_3,
                                         ManagerEventID::GUIDE_4_3, ManagerEventID::GUIDE_5_3,
                                         ManagerEventID::GUIDE_6_3, ManagerEventID::GUIDE_7_3,
                                         ManagerEventID::GUIDE_8_3};
}  // namespace

void GuideDesc::OnInit() {
  GuideEvent& bus = GuideEvents();
  bus.AddEvent(ManagerEventID::GUIDE_HideFinger, this, &GuideDesc::OverlayHideFinger);
  bus.AddEvent(ManagerEventID::GUIDE_ClearTarget, this, &GuideDesc::OverlayClear);
  bus.AddEvent(ManagerEventID::GUIDE_HideMask, this, &GuideDesc::OverlayHideGuide);
  // Keeps the ids subscribed below, so that RemoveStepEvents takes off the same ones.
  m_stepEvents.clear();
  if (mTrigEventId == 0) {
    mStepAcions = {[this] { DoStep1_1(); }, [this] { DoStep1_2(); }, [this] { DoStep1_3(); }, [this] { DoStep1_4(); }};
    m_stepEvents = {ManagerEventID::GUIDE_1_2.value, ManagerEventID::GUIDE_1_4.value};
  } else if (const GuideStageScript* s = GuideScriptFor(mTrigEventId)) {
    // The closures hold the script by pointer, so it must outlive the stage.
    mStepAcions = {[this, s] { DoIntro(*s); }, [this, s] { DoMove(*s); }, [this, s] { DoClose(*s); }};
    // The table starts at stage 1: stage 3 reads index 2, GUIDE_4_3. A script's stage must
    // therefore be 1-7.
    m_stepEvents = {kCloseEvents[s->stage - 1].value};
  }
  for (int id : m_stepEvents) bus.AddEvent(id, this, &GuideDesc::StepEvent);
}

// The overlay's three reactions go with the stage: the next stage adds its own at once.
void GuideDesc::RemoveStepEvents() {
  GuideEvent& bus = GuideEvents();
  for (int id : m_stepEvents) bus.RemoveEvent(id, this, &GuideDesc::StepEvent);
  bus.RemoveEvent(ManagerEventID::GUIDE_HideFinger, this, &GuideDesc::OverlayHideFinger);
  bus.RemoveEvent(ManagerEventID::GUIDE_ClearTarget, this, &GuideDesc::OverlayClear);
  bus.RemoveEvent(ManagerEventID::GUIDE_HideMask, this, &GuideDesc::OverlayHideGuide);
  m_tap.Stop();
  // The button belongs to the overlay, which outlasts this stage, so the listener has to be taken
  // off by hand.
  NoTap();
}

// ---- vocabulary ----

GuideUI* GuideDesc::UI() const { return GuideManager::instance().Overlay(); }

void GuideDesc::Mask(bool shown, bool text, float alpha) {
  if (GuideUI* ui = UI()) ui->ShowMask(shown, text, alpha);
}

// A cell without an object gets no hole; the others keep theirs.
void GuideDesc::TargetCells(const std::vector<CellPos>& cells, float expand) {
  std::vector<eng::Image*> images;
  for (CellPos c : cells)
    if (eng::Object* cell = GuideManager::instance().GetTIleTran(c.x, c.y)) images.push_back(cell->getComponent<eng::Image>());
  if (GuideUI* ui = UI()) ui->SetTargets(images, expand);
}

void GuideDesc::Tip(int textId, float y) {
  if (GuideUI* ui = UI()) ui->ShowTips(LanguageManager::instance().GetText(textId), {0, y});
}

// Unlike in TargetCells, a missing cell stays in the list as null, because the number of points
// picks the overload. A list of any length but three or four shows no finger.
void GuideDesc::Finger(const std::vector<CellPos>& cells) {
  GuideUI* ui = UI();
  if (!ui) return;
  std::vector<eng::Object*> p;
  for (CellPos c : cells) p.push_back(GuideManager::instance().GetTIleTran(c.x, c.y));
  if (p.size() == 3) ui->ShowFinger(p[0], p[1], p[2]);
  else if (p.size() == 4) ui->ShowFinger(p[0], p[1], p[2], p[3]);
}

// The reaction checks that this stage still lives: the binding outlasts it on the button.
void GuideDesc::TapAfter(float seconds, std::function<void()> reaction) {
  // Drops a tap still waiting for its delay, so one reaction at most is pending.
  m_tap.Stop();
  eng::Weak<GuideDesc> self(this);
  m_tap = ScheduleOnce::Start(
      this,
      [self, reaction = std::move(reaction)] {
        GuideUI* ui = self.get() ? self->UI() : nullptr;
        eng::Button* button = ui ? ui->mask_button.get() : nullptr;
        if (!button) return;
        // Without this, an earlier step's reaction would fire on the same tap as the new one.
        button->onClick.removeAllListeners();
        button->onClick.addListener([self, reaction] {
          if (self.get() && !self->Over()) reaction();
        });
      },
      seconds);
}

// Undoes both halves of TapAfter: the timer that has not fired yet and the listener it may already
// have added.
void GuideDesc::NoTap() {
  m_tap.Stop();
  GuideUI* ui = UI();
  if (eng::Button* button = ui ? ui->mask_button.get() : nullptr) button->onClick.removeAllListeners();
}

void GuideDesc::BlockInput() { TileManager::instance().IsBlockInput(true); }
// A release under way keeps its hold: the board opens when it ends.
void GuideDesc::OpenBoard() { TileManager::instance().IsBlockInput(false); }
void GuideDesc::Link(bool on) { GuideManager::instance().isGuideLink = on; }
void GuideDesc::Hook(const std::string& name) {
  if (!name.empty()) HxTrack::TrackGuide(name);
}

void GuideDesc::OverlayHideFinger() {
  if (GuideUI* ui = UI()) ui->HideFinger();
}
void GuideDesc::OverlayClear() {
  if (GuideUI* ui = UI()) ui->Clear();
}
void GuideDesc::OverlayHideGuide() {
  if (GuideUI* ui = UI()) ui->HideGuide();
}

// ---- stage 0 ----

void GuideDesc::DoStep1_1() {
  object()->setActive(true);
  Link(false);
  Mask(false, false, 0);
  GuideUI* ui = UI();
  if (eng::Image* start = GuideManager::instance().Target(GUideTarget::START_BUTTON); ui && start)
    ui->ShowFinger(start->object());
  m_releaseWatch.stop();
  m_releaseWatch = startRoutine(HideFingerOnRelease());
}

// Waits for the release count to differ from its value at the start, so a release between two
// checks is not missed: from 12, a count of 13 ends the wait. The event system is fetched anew
// each frame, since there may be none at first.
eng::Routine GuideDesc::HideFingerOnRelease() {
  const eng::EventSystem* events = eng::EventSystem::current();
  const std::uint64_t before = events ? events->releaseCount() : 0;
  while (true) {
    co_await eng::nextFrame();
    events = eng::EventSystem::current();
    if (events && events->releaseCount() != before) break;
  }
  // A later step may be showing its own finger by now, which must stay.
  if (mStep == 0) OverlayHideFinger();
}

void GuideDesc::DoStep1_2() {
  m_releaseWatch.stop();
  Link(false);
  OverlayHideFinger();
  Mask(true, true);
  if (GuideUI* ui = UI()) ui->SetTargets({GuideManager::instance().Target(GUideTarget::TOP_TILES)}, 1);
  Tip(GuideFirstStage::kGoalsText, GuideFirstStage::kGoalsY);
  TapAfter(GuideFirstStage::kGoalsTapDelay, [this] {
    Hook("guide_01");
    AnalyticsGuideStep(3);
    Mask(true, false);
    // Holds the board shut until DoStep1_3 has cut its holes and calls OpenBoard.
    BlockInput();
    DoStep(2);
  });
}

void GuideDesc::DoStep1_3() {
  Link(true);
  Mask(true, false);
  TargetCells(GuideFirstStage::kPath, kCellExpand);
  OpenBoard();
  Finger(GuideFirstStage::kPath);
  Tip(GuideFirstStage::kLinkText, GuideFirstStage::kLinkY);
  // The previous step's reaction is still on the button. Left there, a tap during the move would
  // send its tracking again and block the board, even though DoStep(2) itself would be ignored.
  NoTap();
}

void GuideDesc::DoStep1_4() {
  Hook("guide_02");
  Link(false);
  OverlayClear();
  Mask(true, true);
  OverlayHideFinger();
  Tip(GuideFirstStage::kDoneText, GuideFirstStage::kDoneY);
  TapAfter(kTapDelay, [this] {
    Hook("guide_03");
    Mask(false, true);
    if (GuideUI* ui = UI()) ui->HideTips();
    // The steps are 0-3, so 4 runs past the end and finishes the stage.
    DoStep(4);
  });
}

// ---- stages 1-7 ----

void GuideDesc::DoIntro(const GuideStageScript& s) {
  object()->setActive(true);
  // Without intro images the old holes are cleared before the cells are cut; with them only the
  // finger goes, and SetTargets below supplies the new targets.
  if (s.introImages.empty()) OverlayClear();
  else OverlayHideFinger();
  Link(false);
  Mask(true, true);
  Tip(s.texts[0], s.tipY[0]);
  if (!s.introImages.empty()) {
    std::vector<eng::Image*> images;
    for (GUideTarget t : s.introImages) images.push_back(GuideManager::instance().Target(t));
    if (GuideUI* ui = UI()) ui->SetTargets(images, 1);
  } else {
    TargetCells(s.introCells, kCellExpand);
  }
  // Capturing `s` by reference binds the script itself, not this call's parameter, so it still
  // holds when the tap comes after DoIntro has returned.
  TapAfter(kTapDelay, [this, &s] {
    Hook(s.introTapHook);
    Mask(false, false);
    BlockInput();
    DoStep(1);
  });
}

void GuideDesc::DoMove(const GuideStageScript& s) {
  Link(true);
  Mask(true, false);
  Tip(s.texts[1], s.tipY[1]);
  TargetCells(s.path, kCellExpand);
  OpenBoard();
  Finger(s.finger);
  // From here only the close event carrying 2 leads on; the intro's tap would block the board
  // again.
  NoTap();
}

void GuideDesc::DoClose(const GuideStageScript& s) {
  Hook(s.closeHook);
  OverlayClear();
  // The flag sits on the guide manager and would otherwise stay on for whatever follows this
  // stage.
  Link(false);
  Mask(true, true);
  Tip(s.texts[2], s.tipY[2]);
  TapAfter(kTapDelay, [this, &s] {
    Hook(s.closeTapHook);
    Mask(false, true);
    if (GuideUI* ui = UI()) ui->HideTips();
    // Steps are 0-2 here, so 3 ends the stage.
    DoStep(3);
  });
}
