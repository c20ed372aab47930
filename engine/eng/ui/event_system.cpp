/*
 * Turns queued input into handler calls on scene objects. attach hooks drain into the scene's
 * PreUpdate phase, and each pointer event goes through inject to down, move or up. These share one
 * PointerEventData per pointer, which carries the press, drag and hover state from one event to
 * the next. Each of them casts a ray to find the top object, then sends events to it or to a
 * handler found from it.
 */
#include "eng/ui/event_system.hpp"

#include "eng/ui/application.hpp"

#include <algorithm>

#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"
#include "eng/ui/execute_events.hpp"
#include "eng/ui/raycaster.hpp"

namespace eng {

namespace {

EventSystem* gCurrent = nullptr;

Object* commonRoot(Object* a, Object* b) {
  // An object counts as its own ancestor here, so when a is the parent of b the result is a.
  for (Object* x = a; x; x = x->parent())
    for (Object* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
  hits_.reserve(64);
  casters_.reserve(8);
  for (PointerEventData& d : pointers_) d.hovered.reserve(16);
  for (int i = 0; i < kMaxPointers; ++i) pointers_[i].pointerId = i;
  if (!gCurrent) gCurrent = this;
}

EventSystem::~EventSystem() {
  detach();
  if (gCurrent == this) gCurrent = nullptr;
}

EventSystem* EventSystem::current() { return gCurrent; }

void EventSystem::attach(InputQueue& queue, Scene& s) {
  // Detaching first removes any earlier hook, so one system never drains twice per frame. The hook
  // captures this, which is why the destructor detaches too.
  detach();
  scene_ = &s;
  queue_ = &queue;
  hook_ = s.addHook(ScenePhase::PreUpdate, [this](float) { drain(*queue_); });
  gCurrent = this;
}

void EventSystem::detach() {
  if (scene_ && hook_) scene_->removeHook(hook_);
  scene_ = nullptr;
  queue_ = nullptr;
  hook_ = 0;
}

void EventSystem::drain(InputQueue& queue) {
  InputEvent e;
  while (queue.pop(e)) {
    if (e.kind == InputEvent::Pointer) inject(e.pointer);
    else if (e.kind == InputEvent::Focus) application().setPaused(!e.focus.focused);
    else if (e.key.key == KeyInput::Back) {
      ++presses_;
      onBack.invoke();
    }
    else if (e.key.key == KeyInput::FullScreen) onFullScreen.invoke();
  }
}

void EventSystem::resetPointers() {
  for (PointerEventData& d : pointers_) {
    const int id = d.pointerId;
    // The emptied hovered vector is moved out and back so its reserved storage survives the reset.
    // No exit, up or end-drag events are sent.
    std::vector<Weak<Object>> keep = std::move(d.hovered);
    keep.clear();
    d = PointerEventData{};
    d.pointerId = id;
    d.hovered = std::move(keep);
  }
}

const PointerEventData* EventSystem::pointer(int id) const {
  return id >= 0 && id < kMaxPointers ? &pointers_[id] : nullptr;
}

void EventSystem::inject(const PointerInput& e) {
  if (e.pointerId < 0 || e.pointerId >= kMaxPointers) return;
  PointerEventData& d = pointers_[e.pointerId];
  d.touch = e.touch;
  switch (e.type) {
    case PointerInput::Down:
      ++presses_;
      // Passing true cancels the old press at its last position, so it gets its pointer up but no
      // click.
      if (d.isPressed) up(d, d.position, true);  // a lost release: finish the old press first
      down(d, e.pos);
      break;
    case PointerInput::Move: move(d, e.pos); break;
    case PointerInput::Up: up(d, e.pos, false); break;
    case PointerInput::Cancel: up(d, e.pos, true); break;
  }
}

void EventSystem::raycastAll(Vec2 pos, std::vector<RaycastResult>& out) const {
  out.clear();
  casters_.assign(Raycaster::all().begin(), Raycaster::all().end());
  // Insertion sort, highest sortingOrder first; among equals the later-enabled first
  // (it is drawn later), so walk the enable order backwards.
  std::reverse(casters_.begin(), casters_.end());
  // The strict comparison keeps equal orders as they stand. Canvases enabled as A(2), B(1), C(2)
  // are reversed to C, B, A and sorted to C, A, B, so C's hits come first.
  for (std::size_t i = 1; i < casters_.size(); ++i) {
    Raycaster* r = casters_[i];
    const int key = r->sortingOrder();
    std::size_t j = i;
    for (; j > 0 && casters_[j - 1]->sortingOrder() < key; --j) casters_[j] = casters_[j - 1];
    casters_[j] = r;
  }
  for (Raycaster* r : casters_) r->appendHits(pos, out);
}

Object* EventSystem::topHit(PointerEventData& d) {
  raycastAll(d.position, hits_);
  d.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  return d.pointerCurrentRaycast.object;
}

void EventSystem::down(PointerEventData& d, Vec2 pos) {
  d.position = d.pressPosition = pos;
  d.delta = {};
  d.eligibleForClick = true;
  d.dragging = false;
  d.isPressed = true;
  Object* hit = topHit(d);
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  enterExit(d, hit);
  Object* pressed = executeHierarchy<PointerDownHandler>(hit, d, &PointerDownHandler::onPointerDown);
  // An object that handles clicks but not pointer down must still become the press target, or up
  // could never click it.
  if (!pressed) pressed = eventHandler<PointerClickHandler>(hit);
  const double now = clock().unscaledTime();
  // Times are measured from press to press on the same object. With doubleClickTime 0.3, presses
  // at 10.0 and 10.2 count 1 and 2, and one at 10.6 starts again at 1.
  if (pressed && pressed == d.last.get() && now - d.clickTime < settings.doubleClickTime) ++d.clickCount;
  else d.clickCount = 1;
  d.clickTime = now;
  d.press = pressed;
  d.rawPress = hit;
  Object* drag = eventHandler<DragHandler>(hit);
  d.drag = drag;
  if (drag) executeEvent<InitializePotentialDragHandler>(drag, d, &InitializePotentialDragHandler::onInitializePotentialDrag);
}

void EventSystem::move(PointerEventData& d, Vec2 pos) {
  d.delta = pos - d.position;
  d.position = pos;
  Object* hit = topHit(d);
  // A touch that is not down has no hover, so only its position and ray-cast result are updated.
  if (!d.touch || d.isPressed) enterExit(d, hit);
  if (d.isPressed) processDrag(d);
}

void EventSystem::processDrag(PointerEventData& d) {
  Object* drag = d.drag.get();
  if (!drag) return;
  // Distance is taken from the press position, not summed over moves. With a threshold of 10,
  // straight moves of 4, 4 and 4 begin the drag on the third. onBeginDrag runs while dragging is
  // still false.
  if (!d.dragging && Vec2::distance(d.position, d.pressPosition) >= settings.dragThreshold) {
    executeEvent<BeginDragHandler>(drag, d, &BeginDragHandler::onBeginDrag);
    d.dragging = true;
    d.eligibleForClick = false;
  }
  if (!d.dragging) return;
  // When another object takes the drag, such as a scrolling parent of a button, the pressed one is
  // released now. Clearing press keeps up from releasing or clicking it again.
  if (Object* press = d.press.get(); press && press != drag) {
    executeEvent<PointerUpHandler>(press, d, &PointerUpHandler::onPointerUp);
    d.press.reset();
    d.rawPress.reset();
  }
  if (d.delta.x != 0 || d.delta.y != 0) executeEvent<DragHandler>(drag, d, &DragHandler::onDrag);
}

void EventSystem::up(PointerEventData& d, Vec2 pos, bool cancelled) {
  // A release without a press is ignored, including one that arrives after a cancel.
  if (!d.isPressed) return;
  ++releases_;
  // A release at a new position counts as a move first, so it can still start a drag and thereby
  // rule out the click. Otherwise the ray is cast again, as the scene may have changed under a
  // still pointer.
  if (pos != d.position) move(d, pos);
  else topHit(d);
  d.delta = {};
  Object* hit = d.pointerCurrentRaycast.object;
  Object* press = d.press.get();
  executeEvent<PointerUpHandler>(press, d, &PointerUpHandler::onPointerUp);
  // A click needs the object under the release to resolve to the same click handler as the press.
  if (!cancelled && press && d.eligibleForClick && press == eventHandler<PointerClickHandler>(hit))
    executeEvent<PointerClickHandler>(press, d, &PointerClickHandler::onPointerClick);
  d.eligibleForClick = false;
  d.last = press;
  d.press.reset();
  d.rawPress.reset();
  if (Object* drag = d.drag.get(); drag && d.dragging) executeEvent<EndDragHandler>(drag, d, &EndDragHandler::onEndDrag);
  d.dragging = false;
  d.drag.reset();
  d.isPressed = false;
  // A lifted touch leaves everything it hovered, while a mouse keeps hovering what lies beneath
  // it.
  enterExit(d, d.touch ? nullptr : hit);
}

void EventSystem::enterExit(PointerEventData& d, Object* target) {
  Object* current = d.enter.get();
  // A null current can also mean the entered object is gone; its former ancestors may still be in
  // hovered and need their exit.
  if (!target || !current) {
    // Innermost first: up the chain of the object entered last, then anything left over
    // (objects moved elsewhere in the tree meanwhile).
    for (Object* t = current; t; t = t->parent())
      if (std::erase(d.hovered, Weak<Object>(t)) > 0) executeEvent<PointerExitHandler>(t, d, &PointerExitHandler::onPointerExit);
    for (std::size_t i = 0; i < d.hovered.size(); ++i)
      executeEvent<PointerExitHandler>(d.hovered[i].get(), d, &PointerExitHandler::onPointerExit);
    d.hovered.clear();
    d.enter.reset();
    if (!target) return;
  }
  if (current == target) return;
  // Ancestors shared by both objects get neither exit nor enter. Going from Panel/A to Panel/B
  // exits A and enters B, and Panel hears nothing.
  Object* root = commonRoot(current, target);
  for (Object* t = current; t && t != root; t = t->parent()) {
    executeEvent<PointerExitHandler>(t, d, &PointerExitHandler::onPointerExit);
    std::erase(d.hovered, Weak<Object>(t));
  }
  d.enter = target;
  for (Object* t = target; t && t != root; t = t->parent()) {
    executeEvent<PointerEnterHandler>(t, d, &PointerEnterHandler::onPointerEnter);
    d.hovered.push_back(Weak<Object>(t));
  }
}

}  // namespace eng
