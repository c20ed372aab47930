#include "eng/ui/raycaster.hpp"

#include <algorithm>

#include "eng/core/object.hpp"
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

  void visit(Object* o, bool root) {
    if (!o->activeInHierarchy()) return;
    const auto& comps = o->components();
    for (Component* c : comps) {
      UiBehaviour* u = asUi(c, UiBehaviour::kCanvas | UiBehaviour::kGroup | UiBehaviour::kClips);
      if (!u) continue;
      if ((u->roles() & UiBehaviour::kCanvas) && !root) return;  // a nested canvas: its own raycaster
      if ((u->roles() & UiBehaviour::kGroup) && !static_cast<CanvasGroup*>(u)->blocksRaycasts) return;
      if ((u->roles() & UiBehaviour::kClips) && !o->containsWorldPoint(pos)) return;
    }
    for (Component* c : comps) {
      UiBehaviour* u = asUi(c, UiBehaviour::kGraphic);
      if (!u) continue;
      Graphic* g = static_cast<Graphic*>(u);
      ++depth;
      if (g->raycastTarget && g->hitTest(o->worldToLocal(pos))) out.push_back({o, g, pos, order, depth});
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) visit(o->child(i), false);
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
  const std::size_t first = out.size();
  Walk w{canvasPos, sortingOrder(), 0, out};
  w.visit(object(), true);
  std::reverse(out.begin() + std::ptrdiff_t(first), out.end());
}

}  // namespace eng
