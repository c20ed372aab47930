// NestedScrollTool: lets a scroll view inside a page of the lobby's horizontal pager share
// drags with the pager. Every drag goes to both; once its direction shows, a mostly
// horizontal drag (45..135 degrees from straight up) leaves only the horizontal one of the
// two enabled, a mostly vertical one only the vertical one. The end of a drag enables both.
// Put it on the inner scroll view's object; mainScroll is the nearest scroll view among
// the parents when not set.
// Not supported: two nested scroll views of the same direction.
#pragma once
#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/pointer_events.hpp"

namespace eng {
class ScrollRect;
}

class NestedScrollTool : public eng::Component, public eng::BeginDragHandler, public eng::DragHandler, public eng::EndDragHandler {
 public:
  eng::Weak<eng::ScrollRect> mainScroll;
  bool verticle = true;  // the inner scroll view scrolls vertically
  eng::Weak<eng::ScrollRect> thisScrollRect;

  static void describe(eng::FieldList<NestedScrollTool>& f);

  void onBeginDrag(eng::PointerEventData& e) override;
  void onDrag(eng::PointerEventData& e) override;
  void onEndDrag(eng::PointerEventData& e) override;
  void CheckDirection();
  void SetMainScrollEnabled(bool enabled);
  void SetThisScrollEnabled(bool enabled);

 protected:
  void start() override;

 private:
  // The inner scroll view hears the pointer itself when it shares this object.
  bool InnerNeedsForwarding() const;
};
