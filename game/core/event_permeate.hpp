// EventPermeate: lets pointer input through a tutorial overlay to chosen objects beneath.
// Put it on the overlay and list the objects that may receive input in `targets`:
//   {"type": "EventPermeate", "targets": ["../Board/Cell_3_4"]}
// For each pointer event it ray-casts everything under the pointer (topmost first) and
// passes the event to the first hit that is a listed target, or to nothing when none is.
// While the tutorial is in link mode (isGuideLink) the event goes to the tutorial's
// PLAYER_INPUT object instead of the hit; and every end of a drag also goes to that
// object, so the board always sees a drag that began through the overlay end.
// Events reach the handlers of the receiving object itself (not its parents).
// Not supported: submit events (the engine has none); a click is delivered as a click.
#pragma once
#include <functional>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/pointer_events.hpp"

class EventPermeate : public eng::Component,
                      public eng::PointerDownHandler,
                      public eng::PointerUpHandler,
                      public eng::PointerClickHandler,
                      public eng::BeginDragHandler,
                      public eng::DragHandler,
                      public eng::EndDragHandler {
 public:
  std::vector<eng::Weak<eng::Object>> targets;

  // Installed by the tutorial: whether it is in link mode, and its PLAYER_INPUT object.
  static inline std::function<bool()> isGuideLink;
  static inline std::function<eng::Object*()> playerInput;

  void onPointerDown(eng::PointerEventData& e) override;
  void onPointerUp(eng::PointerEventData& e) override;
  void onPointerClick(eng::PointerEventData& e) override;
  void onBeginDrag(eng::PointerEventData& e) override;
  void onDrag(eng::PointerEventData& e) override;
  void onEndDrag(eng::PointerEventData& e) override;

  static void describe(eng::FieldList<EventPermeate>& f) { f.field("targets", &EventPermeate::targets); }

 private:
  eng::Object* Receiver(eng::PointerEventData& e);
  std::vector<eng::RaycastResult> hits_;
};
