// eng::EventSystem: turns raw pointer input into pointer events on components (Unity's
// EventSystem + input module). The app makes one and attaches it to the scene; it then
// drains the InputQueue in the scene's PreUpdate phase every frame.
//
//   eng::EventSystem events;  events.attach(queue);        // PreUpdate hook on eng::scene()
//   events.inject({eng::PointerInput::Down, 0, {0, 0}});   // tests, automation: same path, now
//
// Dispatch, per pointer:
//   Down   ray-cast; enter/exit to the top hit (below); the first object from the top hit up
//          its ancestors with a PointerDownHandler gets onPointerDown and becomes the press
//          target (if none has one, the nearest PointerClickHandler is the press target);
//          the nearest ancestor-or-self with a DragHandler becomes the drag target and gets
//          onInitializePotentialDrag. clickCount counts presses on one target that come
//          within doubleClickTime of each other.
//   Move   enter/exit follow the pointer (the mouse always, a finger while down). While
//          pressed: once the pointer is dragThreshold away from the press point the drag
//          target gets onBeginDrag and the click is cancelled; if the press target is not
//          the drag target it gets onPointerUp now and is forgotten. Every move of a drag
//          sends onDrag (with delta) to the drag target.
//   Up     onPointerUp to the press target; onPointerClick to it if the pointer is still
//          over it (its nearest click handler) and no drag began; onEndDrag to the drag
//          target if a drag began. A finger's release sends exit to everything it was over.
//   Cancel like Up, never a click.
// Enter/exit follow Unity's rules: moving from A to B sends exit up A's ancestors and enter
// up B's ancestors, stopping below their common ancestor (which stays entered).
// A handler is a component that is active and enabled and implements the interface; an
// object's every such component gets the event, in component order (execute_events.hpp
// offers the same delivery to components that pass events on).
// The Back key is offered to onBack listeners, the full-screen key (F11) to onFullScreen;
// focus events pause and resume the application (application.hpp).
// Steady state allocates nothing: the hit list and hover lists keep their capacity.
// Not supported: more than kMaxPointers pointers, scroll wheel, selection/navigation
// (keyboard focus, submit/cancel), drop handlers, right and middle buttons.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "eng/core/scene.hpp"
#include "eng/platform/input.hpp"
#include "eng/ui/pointer_events.hpp"
#include "eng/ui/ui_event.hpp"

namespace eng {

class EventSystem {
 public:
  static constexpr int kMaxPointers = 11;  // the mouse and ten fingers

  struct Settings {
    float dragThreshold = 19;      // canvas units; 10 px at the default 540 x 960 output
    float doubleClickTime = 0.3f;  // seconds (unscaled)
  };

  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Drains `queue` in every PreUpdate of `s`; this becomes current(). detach() undoes it.
  void attach(InputQueue& queue, Scene& s = scene());
  void detach();
  // Processes one event now, exactly as if it had come through the queue.
  void inject(const PointerInput& e);
  // Drains a queue now (what the hook does each frame).
  void drain(InputQueue& queue);

  // Every hit under `canvasPos` over all raycasters, topmost first (higher sortingOrder
  // canvases before lower ones; the same order: the one enabled later first).
  void raycastAll(Vec2 canvasPos, std::vector<RaycastResult>& out) const;
  // The drag threshold from a distance in output pixels and the renderer's pixels per unit.
  void setDragThresholdPixels(float pixels, float pixelsPerUnit) { settings.dragThreshold = pixels / pixelsPerUnit; }
  // Forgets every press, drag and hover without sending events (after the scene is cleared).
  void resetPointers();

  const PointerEventData* pointer(int pointerId) const;  // null for ids out of range
  // Presses released (or cancelled) so far, any pointer: "was a finger lifted since".
  uint64_t releaseCount() const { return releases_; }
  // Presses (a pointer going down) and Back keys so far: whoever waits for the player to
  // be idle compares it with the count it saw last, whatever the press landed on.
  uint64_t pressCount() const { return presses_; }
  UiEvent<> onBack;
  UiEvent<> onFullScreen;
  Settings settings;

  static EventSystem* current();  // the last attached (or made) one that is still alive

 private:
  void down(PointerEventData& d, Vec2 pos);
  void move(PointerEventData& d, Vec2 pos);
  void up(PointerEventData& d, Vec2 pos, bool cancelled);
  Object* topHit(PointerEventData& d);
  void enterExit(PointerEventData& d, Object* target);
  void processDrag(PointerEventData& d);

  std::array<PointerEventData, kMaxPointers> pointers_;
  mutable std::vector<RaycastResult> hits_;
  mutable std::vector<class Raycaster*> casters_;
  Scene* scene_ = nullptr;
  InputQueue* queue_ = nullptr;
  int hook_ = 0;
  uint64_t releases_ = 0;
  uint64_t presses_ = 0;
};

}  // namespace eng
