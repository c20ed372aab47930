// Pointer events: the handler interfaces a component implements to receive pointer input,
// and the per-pointer record they receive. Unity's EventSystem semantics; the dispatch
// rules are in event_system.hpp.
//
//   class BoardInput : public eng::Component, public eng::PointerDownHandler, public eng::DragHandler {
//     void onPointerDown(eng::PointerEventData& e) override { ... e.position ... }
//     void onDrag(eng::PointerEventData& e) override { ... e.delta ... }
//   };
//
// Positions are canvas units (= world units), origin at the canvas centre, y up.
// Object pointers in a RaycastResult are valid for the rest of the frame (destruction is
// deferred to the end of the frame); keep a Weak<Object> to hold one longer.
#pragma once
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/math.hpp"

namespace eng {

class Object;
class Graphic;

struct RaycastResult {
  Object* object = nullptr;    // the object of the graphic hit
  Graphic* graphic = nullptr;
  Vec2 worldPosition;          // the ray's point, canvas units
  int sortingOrder = 0;        // of the hit's canvas
  int depth = 0;               // draw order inside the canvas (higher = drawn later = on top)
  bool isValid() const { return object != nullptr; }
};

struct PointerEventData {
  enum Button { Left = 0 };

  int pointerId = 0;             // 0 the mouse, 1.. touch fingers
  bool touch = false;
  Button button = Left;
  Vec2 position;                 // now, canvas units
  Vec2 pressPosition;            // where the press went down
  Vec2 delta;                    // movement since the previous event of this pointer
  bool dragging = false;         // a drag began (moved past the threshold while pressed)
  bool eligibleForClick = false; // a release now over the press target would click
  int clickCount = 0;            // 1 single, 2 double (presses on one target within doubleClickTime)
  double clickTime = 0;          // unscaled clock time of the last press
  RaycastResult pointerCurrentRaycast;  // top hit at `position`
  RaycastResult pointerPressRaycast;    // top hit when the press went down

  Object* pointerEnter() const { return enter.get(); }     // object the pointer is over (enter sent)
  Object* pointerPress() const { return press.get(); }     // object that got the down (or the click target)
  Object* rawPointerPress() const { return rawPress.get(); }  // top hit of the press, handler or not
  Object* pointerDrag() const { return drag.get(); }       // object receiving the drag
  Object* lastPress() const { return last.get(); }
  bool pressed() const { return isPressed; }

  Weak<Object> enter, press, rawPress, drag, last;
  std::vector<Weak<Object>> hovered;  // every object with an enter sent and no exit yet
  bool isPressed = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& e) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(PointerEventData& e) = 0;
};
// Sent at press time to the object that would receive a drag (a scroll view stops its fling).
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
// Unity's submit: a Button clicks on it. The event system never sends it by itself; a
// component that forwards a tap (an overlay passing input through) may.
class SubmitHandler {
 public:
  virtual ~SubmitHandler() = default;
  virtual void onSubmit(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& e) = 0;
};

}  // namespace eng
