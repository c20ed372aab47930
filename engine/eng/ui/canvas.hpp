// Drawing roots and the components that shape a subtree's drawing and hits.
//
//   Canvas       marks a drawing root. SceneRenderer draws every enabled, active canvas in
//                ascending sortingOrder (the game's layers: scene 1, window 2, tip 3); ties
//                keep the order in which the canvases were enabled. Inside a canvas the
//                hierarchy order is the draw order (parent before children, first child
//                first). A Canvas below another canvas is its own root: the outer walk
//                skips its subtree, and it is drawn in its own sortingOrder turn; the
//                CanvasGroups above it still apply, masks above it do not. Pointer rays
//                reach a canvas only through a Raycaster on the same object.
//   CanvasGroup  alpha multiplies into the drawing of its whole subtree (nested groups
//                multiply); interactable=false makes Buttons, Toggles and ScrollRects below
//                it ignore input; blocksRaycasts=false makes its subtree invisible to the
//                ray-cast (pointer input goes to whatever lies beneath).
//   Mask         clips its children's drawing and hits to its rectangle (the canvas-aligned
//                bounding box of its corners); showMaskGraphic draws its own Image.
//   RectMask2D   the same clip, with no graphic involved.
//
// Not supported: stencil masks of arbitrary sprite shape (the clip is always the
// rectangle), canvas render modes (every canvas is an overlay in canvas units: world
// coordinates are canvas units), CanvasGroup.ignoreParentGroups, pixel-perfect snapping.
#pragma once
#include <vector>

#include "eng/core/registry.hpp"
#include "eng/ui/ui_behaviour.hpp"

namespace eng {

class Canvas : public UiBehaviour {
 public:
  Canvas() : UiBehaviour(kCanvas) {}
  int sortingOrder = 0;
  static void describe(FieldList<Canvas>& f) { f.field("sortingOrder", &Canvas::sortingOrder); }

  // Enabled, active canvases in the order they were enabled (not sorted).
  static const std::vector<Canvas*>& all();
  // The nearest Canvas on `o` or its ancestors (enabled or not), or null.
  static Canvas* of(const Object* o);

 protected:
  void onEnable() override;
  void onDisable() override;
};

class CanvasGroup : public UiBehaviour {
 public:
  CanvasGroup() : UiBehaviour(kGroup) {}
  float alpha = 1;             // 0..1
  bool blocksRaycasts = true;
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  static void describe(FieldList<CanvasGroup>& f) {
    f.field("alpha", &CanvasGroup::alpha).field("interactable", &CanvasGroup::interactable_)
     .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }
  // False when an enabled CanvasGroup on `o` or an ancestor has interactable = false.
  static bool allowsInteraction(const Object* o);
  // Changes whenever a group's interactable flag or enabled state changes, so widgets can
  // keep the answer of allowsInteraction until then (moving an object under another
  // group is not counted: presses always ask afresh).
  static uint32_t interactionGeneration();

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  bool interactable_ = true;
};

class RectMask2D : public UiBehaviour {
 public:
  RectMask2D() : UiBehaviour(kClips) {}
  // The clip in canvas units: the bounding box of the object's world corners.
  Rect clipRect() const;
  virtual bool showsOwnGraphic() const { return true; }
};

class Mask : public RectMask2D {
 public:
  bool showMaskGraphic = true;
  static void describe(FieldList<Mask>& f) { f.field("showMaskGraphic", &Mask::showMaskGraphic); }
  bool showsOwnGraphic() const override { return showMaskGraphic; }
};

}  // namespace eng
