/*
 * Draws canvases in sorting order, each by a recursive walk of its object tree. draw() rebuilds
 * the canvas order every frame, drawCanvas() works out the alpha inherited from groups above, and
 * visit() passes alpha down while nesting clips around children. The constructor registers the
 * renderer under an epoch that every draw context then carries.
 */
#include "eng/ui/scene_renderer.hpp"

#include "eng/core/object.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/ui/canvas.hpp"

namespace eng {

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer), epoch_(ui::nextRenderEpoch()) {
  order_.reserve(16);
  ui::setActiveRenderer(&renderer_, epoch_);
}

SceneRenderer::~SceneRenderer() {
  // If another SceneRenderer has registered since, its registration must survive this one's
  // destruction.
  if (ui::activeEpoch() == epoch_) ui::setActiveRenderer(nullptr, 0);
}

void SceneRenderer::renderFrame(Color clear) {
  renderer_.begin(clear);
  draw();
  renderer_.end();
}

void SceneRenderer::draw() {
  visited_ = 0;
  order_.assign(Canvas::all().begin(), Canvas::all().end());
  for (std::size_t i = 1; i < order_.size(); ++i) {  // stable insertion sort by sortingOrder
    Canvas* c = order_[i];
    std::size_t j = i;
    // The strict comparison leaves canvases of equal order in the sequence Canvas::all() gave.
    for (; j > 0 && order_[j - 1]->sortingOrder > c->sortingOrder; --j) order_[j] = order_[j - 1];
    order_[j] = c;
  }
  for (Canvas* c : order_) drawCanvas(*c);
}

void SceneRenderer::drawCanvas(Canvas& canvas) {
  if (!canvas.isActiveAndEnabled()) return;
  float alpha = 1;
  for (const Object* o = canvas.object()->parent(); o; o = o->parent())  // groups above a nested canvas
    for (Component* c : o->components())
      if (UiBehaviour* u = asUi(c, UiBehaviour::kGroup)) alpha *= static_cast<CanvasGroup*>(u)->alpha;
  visit(canvas.object(), alpha, true);
}

void SceneRenderer::visit(Object* o, float alpha, bool root) {
  if (!o->activeInHierarchy()) return;
  ++visited_;
  constexpr int kMax = 8;
  UiBehaviour* drawables[kMax];
  int n = 0;
  RectMask2D* clip = nullptr;
  // Roles are collected before anything is drawn, so a group or mask listed after a graphic still
  // affects it. Drawables past the eighth are skipped.
  for (Component* c : o->components()) {
    UiBehaviour* u = asUi(c, 0xFF);
    if (!u) continue;
    const uint8_t roles = u->roles();
    if ((roles & UiBehaviour::kCanvas) && !root) return;  // drawn in its own sortingOrder turn
    if (roles & UiBehaviour::kGroup) alpha *= static_cast<CanvasGroup*>(u)->alpha;
    if (roles & UiBehaviour::kClips) clip = static_cast<RectMask2D*>(u);
    if ((roles & UiBehaviour::kDraws) && n < kMax) drawables[n++] = u;
  }
  if (alpha <= 0) return;
  DrawContext ctx{renderer_, alpha, epoch_};
  const bool hideOwnGraphic = clip && !clip->showsOwnGraphic();
  for (int i = 0; i < n; ++i)
    if (!(hideOwnGraphic && (drawables[i]->roles() & UiBehaviour::kGraphic))) drawables[i]->draw(ctx);
  // Pushed after the object's own drawables, so the clip applies to the children; each push needs
  // the matching pop below.
  if (clip) renderer_.pushClip(clip->clipRect());
  for (std::size_t i = 0; i < o->childCount(); ++i) visit(o->child(i), alpha, false);
  if (clip) renderer_.popClip();
}

}  // namespace eng
