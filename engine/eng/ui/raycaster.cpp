/*
 * Finds the graphics under a point by walking a canvas's object tree in draw order, then reversing
 * the hits. Enabled raycasters register themselves in a shared list of non-owning pointers and
 * leave it when disabled. A query first checks the groups above the canvas, then descends, and a
 * blocked or clipped object ends its whole branch.
 */
#include "eng/ui/raycaster.hpp"

#include <algorithm>

#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/graphic.hpp"

namespace eng {

namespace {

std::vector<Raycaster*>& list() {
  static std::vector<Raycaster*> l;
  return l;
}

struct Walk {
  Vec2 pos;
  int order;
  int depth = 0;
  std::vector<RaycastResult>& out;

  void visit(Object* o, bool root, Vec2 at) {
    if (!o->activeInHierarchy()) return;
    // A pressed button is drawn shrunk about its origin; its subtree is hit as at rest.
    if (const float k = Selectable::pressScaledAt(o); k != 1) {
      const Vec2 origin = o->position();
      // With k = 0.9, a point 100 units from the origin is tested at 90. Children inherit the
      // moved point, while results report the untouched pos.
      at = origin + (at - origin) * k;
    }
    constexpr int kMax = 8;
    Graphic* graphics[kMax];
    int n = 0;
    // Graphics are only collected here, so a group or clip later in the component list can still
    // reject the object before any hit is recorded.
    for (Component* c : o->components()) {
      UiBehaviour* u = asUi(c, UiBehaviour::kCanvas | UiBehaviour::kGroup | UiBehaviour::kClips | UiBehaviour::kGraphic);
      if (!u) continue;
      const uint8_t roles = u->roles();
      if ((roles & UiBehaviour::kCanvas) && !root) return;  // a nested canvas: its own raycaster
      if ((roles & UiBehaviour::kGroup) && !static_cast<CanvasGroup*>(u)->blocksRaycasts) return;
      if ((roles & UiBehaviour::kClips) && !o->containsWorldPoint(at)) return;
      if ((roles & UiBehaviour::kGraphic) && n < kMax) graphics[n++] = static_cast<Graphic*>(u);
    }
    for (int i = 0; i < n; ++i) {
      // Counts missed graphics too: if the second of three is missed, the hits keep depths 1 and
      // 3.
      ++depth;
      if (graphics[i]->raycastTarget && graphics[i]->hitTest(o->worldToLocal(at))) out.push_back({o, graphics[i], pos, order, depth});
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) visit(o->child(i), false, at);
  }
};

}  // namespace

const std::vector<Raycaster*>& Raycaster::all() { return list(); }
void Raycaster::onEnable() { list().push_back(this); }
void Raycaster::onDisable() { std::erase(list(), this); }

int Raycaster::sortingOrder() const {
  const Canvas* c = object()->getComponent<Canvas>();
  return c ? c->sortingOrder : 0;
}

void Raycaster::raycastAll(Vec2 canvasPos, std::vector<RaycastResult>& out) const {
  out.clear();
  appendHits(canvasPos, out);
}

void Raycaster::appendHits(Vec2 canvasPos, std::vector<RaycastResult>& out) const {
  if (!isActiveAndEnabled()) return;
  // A nested canvas is walked on its own, so the groups above it are looked at here.
  for (const Object* o = object()->parent(); o; o = o->parent())
    for (Component* c : o->components())
      if (UiBehaviour* u = asUi(c, UiBehaviour::kGroup))
        if (!static_cast<CanvasGroup*>(u)->blocksRaycasts) return;
  // Only hits from this index on are reversed, so entries already in out keep their order.
  const std::size_t first = out.size();
  Walk w{canvasPos, sortingOrder(), 0, out};
  w.visit(object(), true, canvasPos);
  std::reverse(out.begin() + std::ptrdiff_t(first), out.end());
}

}  // namespace eng
