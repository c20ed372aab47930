/*
 * Forwards pointer events in two steps: Receiver picks one object from a fresh ray-cast, then
 * Deliver calls the matching handler on that object's components. Nothing is remembered between
 * events, so a drag can change receiver midway as the pointer moves.
 */
#include "game/core/event_permeate.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/event_system.hpp"

namespace {

// Calls `fn` on every active, enabled component of `target` that implements H.
template <class H>
void Deliver(eng::Object* target, eng::PointerEventData& e, void (H::*fn)(eng::PointerEventData&)) {
  if (!target) return;
  const std::vector<eng::Component*> components = target->components();  // a handler may add one
  for (eng::Component* c : components)
    if (c->isActiveAndEnabled())
      if (H* h = dynamic_cast<H*>(c)) (h->*fn)(e);
}

// Null until the tutorial installs the hook; Deliver then does nothing.
eng::Object* PlayerInput() { return EventPermeate::playerInput ? EventPermeate::playerInput() : nullptr; }

}  // namespace

eng::Object* EventPermeate::Receiver(eng::PointerEventData& e) {
  eng::EventSystem* events = eng::EventSystem::current();
  if (!events) return nullptr;
  hits_.clear();
  hits_.reserve(5);
  events->raycastAll(e.position, hits_);
  // Unlisted hits are passed over, not treated as blocking: with hits overlay, cell and only the
  // cell listed, the cell is chosen.
  for (const eng::RaycastResult& hit : hits_) {
    for (const eng::Weak<eng::Object>& t : targets) {
      if (t.get() != hit.object) continue;
      // Link mode redirects only after a listed target was hit; elsewhere the event is still
      // dropped.
      if (isGuideLink && isGuideLink()) return PlayerInput();
      return hit.object;
    }
  }
  return nullptr;
}

void EventPermeate::onPointerDown(eng::PointerEventData& e) {
  Deliver(Receiver(e), e, &eng::PointerDownHandler::onPointerDown);
}
void EventPermeate::onPointerUp(eng::PointerEventData& e) {
  Deliver(Receiver(e), e, &eng::PointerUpHandler::onPointerUp);
}
void EventPermeate::onPointerClick(eng::PointerEventData& e) {
  Deliver(Receiver(e), e, &eng::PointerClickHandler::onPointerClick);
}
void EventPermeate::onBeginDrag(eng::PointerEventData& e) {
  Deliver(Receiver(e), e, &eng::BeginDragHandler::onBeginDrag);
}
void EventPermeate::onDrag(eng::PointerEventData& e) { Deliver(Receiver(e), e, &eng::DragHandler::onDrag); }
void EventPermeate::onEndDrag(eng::PointerEventData& e) {
  Deliver(Receiver(e), e, &eng::EndDragHandler::onEndDrag);
  // Sent even when Receiver found nothing, such as a release away from the targets.
  Deliver(PlayerInput(), e, &eng::EndDragHandler::onEndDrag);
}
