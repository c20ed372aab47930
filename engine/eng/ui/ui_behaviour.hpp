// eng::UiBehaviour: the base of every interface component the scene renderer and the
// ray-caster look at while they walk a canvas. One dynamic_cast per component tells the
// walk "is this ours", the role bits then say what it is without further casts.
//
//   kDraws   draws itself (Graphic, LineRenderer, TrailRenderer, ParticleBurst)
//   kGraphic is a Graphic (colour, raycastTarget, hit test)
//   kGroup   is a CanvasGroup (alpha, interactable, blocksRaycasts for its subtree)
//   kClips   is a Mask or RectMask2D (children clipped to its rectangle)
//   kCanvas  is a Canvas (a drawing root of its own; walks of an outer canvas skip it)
//
// DrawContext is what a component receives when it is drawn: the renderer, the alpha of
// the CanvasGroups above it, and a render epoch that changes whenever a new SceneRenderer
// is made, so cached sprite and text handles of an old renderer are never reused.
#pragma once
#include <cstdint>

#include "eng/core/component.hpp"

namespace eng {

class Renderer;
class Object;

struct DrawContext {
  Renderer& renderer;
  float alpha = 1;          // product of the CanvasGroup alphas above, 0..1
  uint32_t epoch = 0;       // the SceneRenderer's epoch (see above)
};

class UiBehaviour : public Component {
 public:
  enum Role : uint8_t { kDraws = 1, kGraphic = 2, kGroup = 4, kClips = 8, kCanvas = 16 };
  uint8_t roles() const { return roles_; }
  // Draws in canvas units through ctx.renderer; called by SceneRenderer in hierarchy order.
  virtual void draw(DrawContext& ctx) {}

 protected:
  explicit UiBehaviour(uint8_t roles) : roles_(roles) {}

 private:
  uint8_t roles_;
};

// The interface component of `c` with any of `roles`, or null (not ours, disabled or destroyed).
UiBehaviour* asUi(Component* c, uint8_t roles);

namespace ui {
// A new epoch for a new SceneRenderer; widgets compare it with the one they cached under.
uint32_t nextRenderEpoch();
// The renderer of the most recently made SceneRenderer that is still alive, or null.
// Image::setNativeSize and Text::preferredSize use it outside drawing.
Renderer* activeRenderer();
void setActiveRenderer(Renderer* renderer, uint32_t epoch);
uint32_t activeEpoch();
}  // namespace ui

}  // namespace eng
