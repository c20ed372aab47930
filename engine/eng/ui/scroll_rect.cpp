// Scroll view motion after Unity's ScrollRect: bounds are computed in the viewport's local
// space, elastic overshoot is a rubber band while dragging and a critically damped spring
// afterwards, inertia decays exponentially.
#include "eng/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"

namespace eng {

namespace {

// Axis 0 is x and 1 is y throughout, which lets the code below handle both directions in one loop.
float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns a raw overshoot into a damped one that keeps its sign and approaches, but does not reach,
// the view size. With a view of 100, an overshoot of 100 gives 100 * (1 - 1 / 1.55), about 35.5.
float rubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float k = 1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f);
  return k * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// Unity's Mathf.SmoothDamp (critically damped spring).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  // A polynomial approximation of exp(-x), which keeps the spring stable on long frames.
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target from either side; it then lands exactly on the
  // target with no velocity left, so the spring doesn't swing back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

void ScrollRect::describe(FieldList<ScrollRect>& f) {
  f.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("movementType", &ScrollRect::movementType)
      .field("elasticity", &ScrollRect::elasticity)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate)
      .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

Object* ScrollRect::view() const {
  Object* v = viewport.get();
  return v ? v : object();
}

void ScrollRect::start() { bindScrollbars(); }

void ScrollRect::onEnable() {
  // Makes the next lateUpdate() refresh the scrollbars without reporting a change to listeners.
  hasPrev_ = false;
  if (hBound_ || vBound_) return;
  bindScrollbars();
}

void ScrollRect::onDisable() {
  // A drag survives being disabled and enabled again (a nested view switches its pager
  // off and on during one drag); only the motion stops.
  velocity_ = {};
  unbindScrollbars();
}

void ScrollRect::bindScrollbars() {
  // Dropping old listeners first lets this be called repeatedly without a bar moving the content
  // twice.
  unbindScrollbars();
  if (Scrollbar* h = horizontalScrollbar.get()) {
    // The bound bar is remembered apart from the public field, so unbinding reaches the bar that
    // holds the listener even if the field has been reassigned. The listener captures this, so it
    // must be removed when the view is disabled.
    hBound_ = h;
    hBarListener_ = h->onValueChanged.addListener([this](float v) { setNormalizedAxis(0, v); });
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    vBound_ = v;
    vBarListener_ = v->onValueChanged.addListener([this](float x) { setNormalizedAxis(1, x); });
  }
}

void ScrollRect::unbindScrollbars() {
  if (Scrollbar* h = hBound_.get()) h->onValueChanged.removeListener(hBarListener_);
  if (Scrollbar* v = vBound_.get()) v->onValueChanged.removeListener(vBarListener_);
  hBound_.reset(), vBound_.reset();
  hBarListener_ = vBarListener_ = 0;
}

void ScrollRect::updateBounds() {
  Object* v = view();
  const Rect vr = v->localRect();
  viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
  Object* c = content.get();
  if (!c) {
    // Equal bounds give a zero offset and nothing to scroll.
    contentBounds_ = viewBounds_;
    return;
  }
  Vec2 corners[4];
  c->worldCorners(corners);
  Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, mx = -mn;
  for (const Vec2& w : corners) {
    // Corners go through world space into view space, and the box around them also covers a
    // rotated or scaled content.
    const Vec2 p = v->worldToLocal(w);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  // A content smaller than the view is treated as view-sized around its pivot, so it
  // stays put instead of being pushed to an edge.
  const Vec2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // For a view of 100, a content of 60 and a pivot of 0.25, the excess is 40: the minimum moves
    // down by 10 and the maximum up by 30.
    const float excess = at(viewBounds_.size(), axis) - (at(mx, axis) - at(mn, axis));
    if (excess > 0) {
      at(mn, axis) -= excess * at(pivot, axis);
      at(mx, axis) += excess * (1 - at(pivot, axis));
    }
  }
  contentBounds_ = {mn, mx};
}

// Returns the correction that would close a gap between content and view edge after moving by
// delta. With a view of 0..100 and content of -20..130, a delta of 30 puts the minimum at 10, so
// the offset is -10. updateBounds() makes the content at least view-sized, so a gap can't open at
// both edges at once.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == ScrollMovement::Unrestricted) return offset;
  const Vec2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    if (at(mn, axis) > at(viewBounds_.min, axis)) at(offset, axis) = at(viewBounds_.min, axis) - at(mn, axis);
    else if (at(mx, axis) < at(viewBounds_.max, axis)) at(offset, axis) = at(viewBounds_.max, axis) - at(mx, axis);
  }
  return offset;
}

void ScrollRect::setContentAnchoredPosition(Vec2 p) {
  Object* c = content.get();
  if (!c) return;
  const Vec2 now = c->anchoredPosition();
  // A locked axis keeps its present position, whatever the caller asks for.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p != now) {
    c->setAnchoredPosition(p);
    updateBounds();
  }
}

void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  updateBounds();
  // Pointer and content are recorded together; onDrag() measures from this pair instead of adding
  // up deltas, so damping in one event doesn't build up in the next.
  pointerStart_ = view()->worldToLocal(e.position);
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
  onBeginDragEvent.invoke(e);
}

void ScrollRect::onDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  updateBounds();
  const Vec2 delta = view()->worldToLocal(e.position) - pointerStart_;
  Vec2 position = contentStart_ + delta;
  // The bounds describe the content where it is now, so the proposed position must be passed as a
  // difference from the current one.
  const Vec2 offset = calculateOffset(position - content->anchoredPosition());
  position += offset;
  // The line above has pulled the content fully back to the edge; this gives part of the overshoot
  // back. With a view of 100 and an offset of -100, the content ends about 35.5 past the edge.
  if (movementType == ScrollMovement::Elastic) {
    if (offset.x != 0) position.x -= rubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= rubberDelta(offset.y, viewBounds_.size().y);
  }
  setContentAnchoredPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDragEvent.invoke(e);
}

// Runs the motion after release, measures velocity during a drag, then reports changes. The
// velocity step must come before prevPosition_ is overwritten at the end.
void ScrollRect::lateUpdate(float) {
  Object* c = content.get();
  if (!c) return;
  const float dt = clock().unscaledDeltaTime();
  updateBounds();
  const Vec2 offset = calculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{}) && dt > 0) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Outside the bounds the spring takes over from inertia on that axis, starting from the
      // current velocity so that a fling runs smoothly into it.
      if (movementType == ScrollMovement::Elastic && at(offset, axis) != 0) {
        float speed = at(velocity_, axis);
        at(position, axis) = smoothDamp(at(position, axis), at(position, axis) + at(offset, axis), speed, elasticity, dt);
        if (std::abs(speed) < 1) speed = 0;
        at(velocity_, axis) = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at a rate of 0.25, a
        // speed of 1000 falls to 250 after one second however many frames that takes. Speeds under
        // 1 are cut to 0 so the motion ends.
        at(velocity_, axis) *= std::pow(decelerationRate, dt);
        if (std::abs(at(velocity_, axis)) < 1) at(velocity_, axis) = 0;
        at(position, axis) += at(velocity_, axis) * dt;
      } else {
        at(velocity_, axis) = 0;
      }
    }
    // Corrects the new position before it is applied, so a clamped content doesn't show past its
    // edge for a frame.
    if (movementType == ScrollMovement::Clamped) position += calculateOffset(position - c->anchoredPosition());
    setContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    // Blends towards the measured speed, so one jerky frame doesn't decide the fling: at dt 0.02 a
    // fifth of the difference is taken, and from 0.1 upwards all of it.
    const Vec2 v = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vec2::lerp(velocity_, v, std::min(1.f, dt * 10));
  }
  // Bounds are compared as well as position, because resizing the view or content changes the
  // scrollbars without moving anything.
  const bool moved = !hasPrev_ || c->anchoredPosition() != prevPosition_ || viewBounds_.min != prevView_.min ||
                     viewBounds_.max != prevView_.max || contentBounds_.min != prevContent_.min ||
                     contentBounds_.max != prevContent_.max;
  if (moved) {
    updateScrollbars();
    if (hasPrev_) onValueChanged.invoke(normalizedPosition());
    prevPosition_ = c->anchoredPosition();
    prevView_ = viewBounds_, prevContent_ = contentBounds_;
    hasPrev_ = true;
  }
}

Vec2 ScrollRect::normalizedPosition() {
  updateBounds();
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = at(contentBounds_.size(), axis) - at(viewBounds_.size(), axis);
    // With nothing hidden the division would blow up, so the result snaps to 1 or 0 by whether the
    // content's minimum lies below the view's.
    if (hidden <= 0.001f) at(out, axis) = at(viewBounds_.min, axis) > at(contentBounds_.min, axis) + 0.001f ? 1.f : 0.f;
    else at(out, axis) = (at(viewBounds_.min, axis) - at(contentBounds_.min, axis)) / hidden;
  }
  return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setNormalizedAxis(0, p.x);
  setNormalizedAxis(1, p.y);
}

void ScrollRect::setNormalizedAxis(int axis, float value) {
  Object* c = content.get();
  if (!c) return;
  updateBounds();
  const float hidden = at(contentBounds_.size(), axis) - at(viewBounds_.size(), axis);
  // The inverse of normalizedPosition(): 0.25 with 200 hidden puts the content's minimum 50 below
  // the view's. The value isn't clamped, so one outside 0..1 goes past an edge.
  const float wantMin = at(viewBounds_.min, axis) - value * hidden;
  const float shift = wantMin - at(contentBounds_.min, axis);
  if (std::abs(shift) <= 0.001f) return;
  Vec2 p = c->anchoredPosition();
  at(p, axis) += shift;
  c->setAnchoredPosition(p);  // programmatic moves work on either axis, like Unity's
  updateBounds();
  // Stops any fling, which would otherwise carry the content away from the position just set.
  velocity_ = {};
}

void ScrollRect::updateScrollbars() {
  const Vec2 n = normalizedPosition();
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).get();
    if (!bar) continue;
    const float cs = at(contentBounds_.size(), axis);
    bar->setSize(cs > 0 ? std::clamp(at(viewBounds_.size(), axis) / cs, 0.f, 1.f) : 1.f);
    // Setting the value silently breaks the loop: a notification would call back into
    // setNormalizedAxis() and cancel the velocity of a running fling.
    bar->setValueWithoutNotify(at(n, axis));
  }
}

// ---- Scrollbar ----

void Scrollbar::describe(FieldList<Scrollbar>& f) {
  f.field("handle", &Scrollbar::handle).field("direction", &Scrollbar::direction).field("value", &Scrollbar::value_)
      .field("size", &Scrollbar::size_);
}

int Scrollbar::axis() const {
  return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1;
}
bool Scrollbar::reversed() const {
  return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { set(v, false); }

void Scrollbar::set(float v, bool notify) {
  v = std::clamp(v, 0.f, 1.f);
  // An unchanged value, including one clamped back to the same limit, neither moves the handle nor
  // notifies.
  if (v == value_) return;
  value_ = v;
  updateHandle();
  if (notify) onValueChanged.invoke(value_);
}

void Scrollbar::setSize(float s) {
  s = std::clamp(s, 0.f, 1.f);
  if (s == size_) return;
  size_ = s;
  updateHandle();
}

void Scrollbar::updateHandle() {
  Object* h = handle.get();
  if (!h) return;
  const float v = reversed() ? 1 - value_ : value_;
  // The handle slides over the part of the track it doesn't cover: value 0.5 and size 0.2 give
  // anchors 0.4 to 0.6, and size 1 fills the track at any value.
  const float lo = v * (1 - size_), hi = lo + size_;
  Vec2 mn = h->anchorMin(), mx = h->anchorMax();
  at(mn, axis()) = lo, at(mx, axis()) = hi;
  // Across the bar the handle spans the full width.
  at(mn, 1 - axis()) = 0, at(mx, 1 - axis()) = 1;
  h->setAnchors(mn, mx);
}

void Scrollbar::onBeginDrag(PointerEventData& e) {
  dragStart_ = object()->worldToLocal(e.position);
  dragStartValue_ = value_;
}

void Scrollbar::onDrag(PointerEventData& e) {
  // Distance the handle can travel: a track of 200 with size 0.25 leaves 150, so moving the
  // pointer by 75 changes the value by 0.5. A handle that fills the track has no travel, hence the
  // return before dividing.
  const float length = at(object()->rectSize(), axis()) * (1 - size_);
  if (length <= 0) return;
  const float moved = at(object()->worldToLocal(e.position) - dragStart_, axis()) / length;
  // Measured from the value at drag start, and notifying, so a bound ScrollRect follows the
  // handle.
  setValue(dragStartValue_ + (reversed() ? -moved : moved));
}

}  // namespace eng
