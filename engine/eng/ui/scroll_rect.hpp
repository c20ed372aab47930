// eng::ScrollRect (a scroll view) and eng::Scrollbar, after Unity's.
//
//   ScrollRect* s = view->addComponent<ScrollRect>();
//   s->content = contentObj; s->viewport = view; s->horizontal = false;
//   s->onValueChanged.addListener([](Vec2 normalized) { ... });
//
// The content is dragged inside the viewport (default: the scroll view's own object) by
// its anchoredPosition. movementType: Unrestricted (no limits), Elastic (may be pulled
// past an edge, with rubber-band resistance, and springs back over about `elasticity`
// seconds), Clamped (never past an edge). After a drag the content keeps its velocity
// (inertia), decaying by decelerationRate per second (0.135: about 1/7 left after a
// second); speeds under 1 unit/s stop. Motion runs in lateUpdate on unscaled time.
// normalizedPosition: (0,0) bottom-left, (1,1) top-right of the scrollable range; a
// content no bigger than the viewport reads 0 on that axis.
// Drag handling is virtual: a pager derives and calls the base in onBeginDrag/onEndDrag,
// or listens to onBeginDragEvent / onEndDragEvent (called after the scroll view's own
// handling). A disabled ScrollRect ignores drags forwarded to it.
// Scrollbars (optional) follow the position and move it when their value is set.
// Not supported: scroll wheel, scrollbar auto-hide/visibility modes, content rotated
// relative to the viewport.
#pragma once
#include "eng/core/registry.hpp"
#include "eng/ui/pointer_events.hpp"
#include "eng/ui/ui_enums.hpp"
#include "eng/ui/ui_event.hpp"

namespace eng {

class Scrollbar;

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  Weak<Object> content;
  Weak<Object> viewport;          // empty: this object
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;        // seconds to spring back, about
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Weak<Scrollbar> horizontalScrollbar;
  Weak<Scrollbar> verticalScrollbar;

  UiEvent<Vec2> onValueChanged;   // normalizedPosition, whenever the content moved
  UiEvent<PointerEventData&> onBeginDragEvent;
  UiEvent<PointerEventData&> onEndDragEvent;

  Vec2 velocity() const { return velocity_; }   // canvas units per second
  void setVelocity(Vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vec2 normalizedPosition();
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float v) { setNormalizedAxis(0, v); }
  void setVerticalNormalizedPosition(float v) { setNormalizedAxis(1, v); }

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;

  static void describe(FieldList<ScrollRect>& f);

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate(float dt) override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  Object* view() const;
  void updateBounds();
  Vec2 calculateOffset(Vec2 delta) const;
  void setContentAnchoredPosition(Vec2 p);
  void setNormalizedAxis(int axis, float value);
  void updateScrollbars();
  void bindScrollbars();
  void unbindScrollbars();

  Bounds viewBounds_, contentBounds_;
  Vec2 velocity_;
  Vec2 pointerStart_, contentStart_;
  Vec2 prevPosition_;
  Bounds prevView_, prevContent_;
  bool dragging_ = false;
  bool hasPrev_ = false;
  int hBarListener_ = 0, vBarListener_ = 0;
  Weak<Scrollbar> hBound_, vBound_;
};

class Scrollbar : public Component, public BeginDragHandler, public DragHandler {
 public:
  Weak<Object> handle;            // its rectangle's anchors are set along the bar
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);                  // clamped 0..1; notifies on change
  void setValueWithoutNotify(float v);
  float size() const { return size_; }
  void setSize(float s);                   // handle length as a fraction of the bar, 0..1

  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;

  static void describe(FieldList<Scrollbar>& f);

 protected:
  void awake() override { updateHandle(); }

 private:
  void set(float v, bool notify);
  void updateHandle();
  int axis() const;
  bool reversed() const;
  float value_ = 0, size_ = 0.2f;
  float dragStartValue_ = 0;
  Vec2 dragStart_;
};

}  // namespace eng
