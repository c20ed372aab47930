// Sending one pointer event to an object by hand, as the event system does (Unity's
// ExecuteEvents). For components that pass input on: an overlay forwarding a press to an
// object beneath it, a nested scroll view sharing a drag with its pager.
//
//   eng::executeEvent(target, e, &eng::PointerClickHandler::onPointerClick);
//   eng::Object* h = eng::eventHandler<eng::DragHandler>(hitObject);   // nearest ancestor-or-self
//
// executeEvent calls every active, enabled component of `o` that implements the handler,
// in component order (indices are re-read, so a handler may add components); it returns
// whether there was one. Null and destroyed objects receive nothing.
#pragma once
#include "eng/core/object.hpp"
#include "eng/ui/pointer_events.hpp"

namespace eng {

template <class H>
bool executeEvent(Object* o, PointerEventData& d, void (H::*fn)(PointerEventData&)) {
  if (!o || o->isDestroyed()) return false;
  bool any = false;
  for (std::size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i];
    if (!c->isActiveAndEnabled()) continue;
    if (H* h = dynamic_cast<H*>(c)) {
      (h->*fn)(d);
      any = true;
    }
  }
  return any;
}

template <class H>
bool hasEventHandler(const Object* o) {
  for (Component* c : o->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
  return false;
}

// The first of `o` and its ancestors with an active handler of H, or null.
template <class H>
Object* eventHandler(Object* o) {
  for (; o; o = o->parent())
    if (!o->isDestroyed() && hasEventHandler<H>(o)) return o;
  return nullptr;
}

// Sends the event to eventHandler<H>(o) and returns that object (null: nobody took it).
template <class H>
Object* executeHierarchy(Object* o, PointerEventData& d, void (H::*fn)(PointerEventData&)) {
  Object* target = eventHandler<H>(o);
  if (target) executeEvent<H>(target, d, fn);
  return target;
}

}  // namespace eng
