/*
 * Shows and hides the parts of the tutorial overlay: mask, text bubble and pointing finger. Mask
 * calls act at once, while the bubble and the moving finger run on delays, the bubble through two
 * chained timers and the finger through a start routine followed by an endless cycle. Both finger
 * routines share fingerTargets, which the cycle reads anew for every leg. Parts are weak handles
 * from the template, and a missing one is skipped.
 */
#include "game/guide/guide_ui.hpp"

#include <utility>

#include "eng/core/tween.hpp"
#include "game/board/tile_manager.hpp"
#include "game/config/language_manager.hpp"
#include "game/core/asset_manager.hpp"

namespace {
bool Shown(const eng::Object* o) { return o && o->activeInHierarchy(); }
}  // namespace

void GuideUI::describe(eng::FieldList<GuideUI>& f) {
  f.field("showRootTrans", &GuideUI::showRootTrans)
      .field("guideMask", &GuideUI::guideMask)
      .field("mask_button", &GuideUI::mask_button)
      .field("mask_text", &GuideUI::mask_text)
      .field("mask_image", &GuideUI::mask_image)
      .field("tips", &GuideUI::tips)
      .field("tipText", &GuideUI::tipText)
      .field("tipCase", &GuideUI::tipCase)
      .field("tipArrowDown", &GuideUI::tipArrowDown)
      .field("tipArrowUp", &GuideUI::tipArrowUp)
      .field("finger", &GuideUI::finger)
      .field("fingerAnimator", &GuideUI::fingerAnimator)
      .field("maskAnim", &GuideUI::maskAnim)
      .field("tipsAnim", &GuideUI::tipsAnim);
}

eng::Object* GuideUI::LoadGuideUI(const std::string& bundle, const std::string& asset) {
  HideTips();
  HideFinger();
  return AssetManager::instance().LoadTemplate(bundle, asset, showRootTrans.get());
}

// ---- mask ----

void GuideUI::ShowMask(bool bshow, bool btext, float imageA) {
  if (eng::Animator* anim = maskAnim.get()) anim->setTrigger("openMask");
  if (GuideMask* mask = guideMask.get()) mask->object()->setActive(bshow);
  if (eng::Text* caption = mask_text.get()) {
    caption->object()->setActive(btext);
    caption->setText(LanguageManager::instance().GetText(kCaptionText));
  }
  if (eng::Image* image = mask_image.get()) image->color = {0, 0, 0, imageA};
}

// The holes and their pass-through list stay as they are; Clear removes those.
void GuideUI::HideGuide() {
  if (GuideMask* mask = guideMask.get()) mask->object()->setActive(false);
  HideFinger();
  HideTips();
}

void GuideUI::Clear() {
  if (GuideMask* mask = guideMask.get()) mask->Clear();
}

// Null images are left out before slots are given, so {a, null, b} cuts holes 0 and 1. An empty
// list leaves the mask without holes.
void GuideUI::SetTargets(const std::vector<eng::Image*>& list, float expand) {
  GuideMask* mask = guideMask.get();
  if (!mask) return;
  mask->Clear();
  for (eng::Image* image : list)
    if (image) mask->targets.push_back(eng::Weak<eng::Image>(image));
  mask->ShowTarget(expand);
}

// ---- bubble ----

void GuideUI::ShowTips(const std::string& content, eng::Vec2 pos, bool, bool) {
  HideTips();
  // Both timers stop, since the size step of an earlier bubble could otherwise run against the new
  // one. The text and position are captured by value because they are used after this call has
  // returned.
  m_tipShow.Stop();
  m_tipSize.Stop();
  m_tipShow = ScheduleOnce::Start(
      this,
      [this, content, pos] {
        eng::Object* bubble = tips.get();
        if (!bubble) return;
        bubble->setActive(true);
        bubble->setLocalPosition(pos);
        if (eng::Text* text = tipText.get()) text->setText(content);
        m_tipSize = ScheduleOnce::Start(this, [this] { SizeTipCase(); }, kTipSizeDelay);
      },
      kTipDelay);
}

void GuideUI::SizeTipCase() {
  eng::Object* frame = tipCase.get();
  eng::Text* text = tipText.get();
  if (frame && text) {
    // Laid out in the tallest case first, so a text longer than that shrinks instead of
    // pushing the bubble over what it points at; then the case closes round the text.
    frame->setRectSize({frame->rectSize().x, kTipTallest});
    // A preferred text height of 100 gives a case of 120, the margin included; the width is
    // unchanged.
    frame->setRectSize({frame->rectSize().x, text->preferredSize().y + kTipMargin});
  }
  if (eng::Animator* anim = tipsAnim.get()) anim->setTrigger("showTips");
}

void GuideUI::HideTips() {
  if (eng::Object* bubble = tips.get()) bubble->setActive(false);
}

// ---- finger ----

void GuideUI::PlaceFinger(eng::Object* at) {
  eng::Object* hand = finger.get();
  if (!hand || !at) return;
  hand->setActive(true);
  hand->setPosition(at->position());
  hand->setLocalScale({1, 1});
}

// Emptying the list also ends a cycle that is still running: FingerAni returns at its next check,
// so the hand stays with this single point.
void GuideUI::ShowFinger(eng::Object* trans1) {
  fingerTargets.clear();
  PlaceFinger(trans1);
  if (eng::Animator* anim = fingerAnimator.get()) anim->setTrigger("show");
}

// A null point becomes an empty handle and keeps its place in the path, so the order and timing of
// the others do not change.
void GuideUI::ShowFinger(eng::Object* trans1, eng::Object* trans2, eng::Object* trans3) {
  StartFingerPath({trans1 ? trans1->weak() : eng::Weak<eng::Object>(), trans2 ? trans2->weak() : eng::Weak<eng::Object>(),
                   trans3 ? trans3->weak() : eng::Weak<eng::Object>()});
}

void GuideUI::ShowFinger(eng::Object* trans1, eng::Object* trans2, eng::Object* trans3, eng::Object* trans4) {
  StartFingerPath({trans1 ? trans1->weak() : eng::Weak<eng::Object>(), trans2 ? trans2->weak() : eng::Weak<eng::Object>(),
                   trans3 ? trans3->weak() : eng::Weak<eng::Object>(), trans4 ? trans4->weak() : eng::Weak<eng::Object>()});
}

// The points are moved into the routine by value, because it outlives this call and the caller's
// list.
void GuideUI::StartFingerPath(std::vector<eng::Weak<eng::Object>> points) { startRoutine(FingerStart(std::move(points))); }

// The wait is its own routine: hiding the finger meanwhile does not cancel the start.
eng::Routine GuideUI::FingerStart(std::vector<eng::Weak<eng::Object>> points) {
  co_await eng::waitSeconds(kFingerStart);
  // The board is released before the list is checked, so even an empty path ends the input block.
  TileManager::instance().IsBlockInput(false);
  fingerTargets = std::move(points);
  if (fingerTargets.empty()) co_return;
  PlaceFinger(fingerTargets.front().get());
  // Two cycles at once would both drag the same hand, so the earlier one stops first.
  m_fingerRoutine.stop();
  m_fingerRoutine = startRoutine(FingerAni());
}

// Runs until stopped or until the list is empty. With three points the hand starts on point 0 and
// i goes 1, 2, then 3, which wraps to 0, so the drags go to 1, 2, 0, 1 and so on.
eng::Routine GuideUI::FingerAni() {
  eng::Animator* anim = fingerAnimator.get();
  if (anim) anim->setTrigger("show");
  co_await eng::waitSeconds(kFingerRest);
  std::size_t i = 1;
  while (true) {
    if (fingerTargets.empty()) co_return;
    if (i >= fingerTargets.size()) i = 0;
    eng::Object* hand = finger.get();
    eng::Object* next = fingerTargets[i].get();
    // The animator and the hand are fetched again after each wait, as either may have been
    // destroyed meanwhile.
    if ((anim = fingerAnimator.get())) {
      anim->resetTrigger();
      anim->setTrigger("hold");
    }
    // If the next point is gone, no drag starts, but the waits still pass and the cycle moves on
    // to the point after it.
    if (hand && next) eng::moveTo(hand, next->position(), kFingerDrag);
    co_await eng::waitSeconds(kFingerDrag);
    if ((anim = fingerAnimator.get())) anim->setTrigger("show");
    if ((hand = finger.get())) hand->setLocalScale({1, 1});
    co_await eng::waitSeconds(kFingerRest);
    ++i;
  }
}

void GuideUI::HideFinger() {
  if (eng::Object* hand = finger.get()) {
    // The drag is a tween apart from the routine, so stopping the routine alone would leave the
    // hand moving.
    eng::killTweens(hand);
    hand->setActive(false);
  }
  m_fingerRoutine.stop();
}

// ---- what shows ----

bool GuideUI::MaskShown() const {
  const GuideMask* mask = guideMask.get();
  return mask && Shown(mask->object());
}
bool GuideUI::CaptionShown() const {
  const eng::Text* caption = mask_text.get();
  return MaskShown() && caption && Shown(caption->object());
}
bool GuideUI::TipsShown() const { return Shown(tips.get()); }
// A hidden bubble keeps its old text, so an empty string is returned unless the bubble is visible.
std::string GuideUI::TipContent() const {
  const eng::Text* text = tipText.get();
  return TipsShown() && text ? std::string(text->text()) : std::string();
}
bool GuideUI::FingerShown() const { return Shown(finger.get()); }
eng::Vec2 GuideUI::FingerPosition() const {
  const eng::Object* hand = finger.get();
  return hand ? hand->position() : eng::Vec2{};
}
