/*
 * Feeds each drag to the outer scroll view, and to the inner one if it sits on another object,
 * then disables whichever does not match the drag's direction. The choice is made again on every
 * drag event that moves, and the end of the drag enables both.
 */
#include "game/ui/nested_scroll_tool.hpp"

#include <algorithm>
#include <cmath>

#include "eng/core/object.hpp"
#include "eng/ui/scroll_rect.hpp"

void NestedScrollTool::describe(eng::FieldList<NestedScrollTool>& f) {
  f.field("mainScroll", &NestedScrollTool::mainScroll).field("verticle", &NestedScrollTool::verticle);
}

void NestedScrollTool::start() {
  thisScrollRect = object()->getComponent<eng::ScrollRect>();
  // A view set on the template wins. The search starts at the parent, so the inner view cannot
  // find itself.
  if (!mainScroll.get())
    for (eng::Object* p = object()->parent(); p; p = p->parent())
      if (eng::ScrollRect* s = p->getComponent<eng::ScrollRect>()) {
        mainScroll = s;
        break;
      }
  CheckDirection();
}

void NestedScrollTool::CheckDirection() {
  // Replaces the template's verticle whenever an inner scroll view exists.
  if (eng::ScrollRect* inner = thisScrollRect.get()) verticle = !inner->horizontal;
}

bool NestedScrollTool::InnerNeedsForwarding() const {
  eng::ScrollRect* inner = thisScrollRect.get();
  return inner && inner->object() != object();
}

void NestedScrollTool::onBeginDrag(eng::PointerEventData& e) {
  if (eng::ScrollRect* m = mainScroll.get()) m->onBeginDrag(e);
  if (InnerNeedsForwarding()) thisScrollRect->onBeginDrag(e);
}

void NestedScrollTool::onDrag(eng::PointerEventData& e) {
  if (eng::ScrollRect* m = mainScroll.get()) m->onDrag(e);
  if (InnerNeedsForwarding()) thisScrollRect->onDrag(e);
  const float len = e.delta.length();
  // A zero delta has no direction and would divide by zero below.
  if (len <= 0) return;
  // Delta (3, 4) has length 5, and acos(0.8) is about 37 degrees, so it is not sideways. The clamp
  // keeps rounding from pushing the ratio past 1, where acos gives NaN.
  const float angle = std::acos(std::clamp(e.delta.y / len, -1.f, 1.f)) * 180.f / eng::kPi;
  const bool sideways = angle > 45 && angle < 135;
  SetMainScrollEnabled(sideways == verticle);
  SetThisScrollEnabled(sideways != verticle);
}

void NestedScrollTool::onEndDrag(eng::PointerEventData& e) {
  if (eng::ScrollRect* m = mainScroll.get()) m->onEndDrag(e);
  if (InnerNeedsForwarding()) thisScrollRect->onEndDrag(e);
  SetMainScrollEnabled(true);
  SetThisScrollEnabled(true);
}

void NestedScrollTool::SetMainScrollEnabled(bool enabled) {
  if (eng::ScrollRect* m = mainScroll.get()) m->setEnabled(enabled);
}

void NestedScrollTool::SetThisScrollEnabled(bool enabled) {
  if (eng::ScrollRect* s = thisScrollRect.get()) s->setEnabled(enabled);
}
