// eng::Raycaster: the graphic ray-caster of one canvas (a component on the Canvas object).
//
//   std::vector<eng::RaycastResult> hits;           // keep it: reused, no allocation
//   raycaster->raycastAll(pointerPos, hits);        // hits[0] is the topmost graphic
//
// A graphic is hit when its object is active, the component enabled, raycastTarget is
// set, the point lies in its rectangle and its hitFilter accepts it (a mask image's holes
// refuse), no CanvasGroup on it or above it (inside the canvas) has blocksRaycasts=false,
// and the point lies inside the rectangle of every Mask/RectMask2D above it. Transparent
// graphics are hit (an invisible rectangle is the usual input catcher). Objects under a
// nested Canvas belong to that canvas's own Raycaster.
// Results are topmost first: the reverse of the draw order. EventSystem::raycastAll
// merges all raycasters, higher sortingOrder first.
// Not supported: physics ray-casts, blocking by 3D objects, reversed-normal culling.
#pragma once
#include <vector>

#include "eng/core/component.hpp"
#include "eng/ui/pointer_events.hpp"

namespace eng {

class Raycaster : public Component {
 public:
  // Clears `out`, then fills it with every hit under `canvasPos`, topmost first.
  void raycastAll(Vec2 canvasPos, std::vector<RaycastResult>& out) const;
  // Appends this canvas's hits, topmost first, after what `out` holds.
  void appendHits(Vec2 canvasPos, std::vector<RaycastResult>& out) const;
  int sortingOrder() const;  // of the Canvas on this object (0 without one)

  // Enabled, active raycasters in the order they were enabled.
  static const std::vector<Raycaster*>& all();

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
