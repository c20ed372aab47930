/*
 * Tracks enabled canvases and answers questions about an object by walking up its parents.
 * CanvasGroup changes bump a shared counter that lets widgets reuse an earlier answer. The render
 * epoch state at the end pairs the active renderer with a number.
 */
#include "eng/ui/canvas.hpp"

#include <algorithm>

#include "eng/core/object.hpp"

namespace eng {

namespace {
std::vector<Canvas*>& canvasList() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

const std::vector<Canvas*>& Canvas::all() { return canvasList(); }

void Canvas::onEnable() { canvasList().push_back(this); }

void Canvas::onDisable() { std::erase(canvasList(), this); }

Canvas* Canvas::of(const Object* o) {
  // The walk starts at the object itself, so its own canvas wins over one further up.
  for (; o; o = o->parent())
    if (Canvas* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

namespace {
uint32_t gInteractionGeneration = 1;
}

uint32_t CanvasGroup::interactionGeneration() { return gInteractionGeneration; }
void CanvasGroup::awake() { ++gInteractionGeneration; }
void CanvasGroup::onEnable() { ++gInteractionGeneration; }
void CanvasGroup::onDisable() { ++gInteractionGeneration; }

void CanvasGroup::setInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  ++gInteractionGeneration;
}

bool CanvasGroup::allowsInteraction(const Object* o) {
  for (; o; o = o->parent())
    for (Component* c : o->components())
      if (UiBehaviour* u = asUi(c, kGroup))
        if (!static_cast<CanvasGroup*>(u)->interactable_) return false;
  return true;
}

Rect RectMask2D::clipRect() const {
  Vec2 c[4];
  object()->worldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Taking the extremes of all four corners also covers rotated objects. Corners (0,1), (1,0),
  // (2,1), (1,2) give x 0, y 0, width 2, height 2.
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

UiBehaviour* asUi(Component* c, uint8_t roles) {
  if (!c->isActiveAndEnabled()) return nullptr;
  UiBehaviour* u = dynamic_cast<UiBehaviour*>(c);
  return u && (u->roles() & roles) ? u : nullptr;
}

namespace ui {
namespace {
uint32_t gEpoch = 0, gActiveEpoch = 0;
Renderer* gActive = nullptr;
}  // namespace
uint32_t nextRenderEpoch() { return ++gEpoch; }
Renderer* activeRenderer() { return gActive; }
uint32_t activeEpoch() { return gActiveEpoch; }
void setActiveRenderer(Renderer* renderer, uint32_t epoch) {
  gActive = renderer;
  // Epochs are handed out from 1, so 0 marks that no renderer is active.
  gActiveEpoch = renderer ? epoch : 0;
}
}  // namespace ui

}  // namespace eng
