// eng::SceneRenderer: draws the scene's interface through the platform Renderer.
//
//   eng::SceneRenderer view(display.renderer());
//   ... each frame, after scene().step(dt):  view.renderFrame(eng::Color::black());
//
// Canvases (canvas.hpp) are drawn in ascending sortingOrder; each canvas's subtree in
// hierarchy order: an object's own drawables (in component order), then its children.
// Inactive objects and disabled components are skipped with their subtrees; a
// CanvasGroup multiplies its alpha into everything below it (a subtree at alpha 0 is not
// walked); a Mask/RectMask2D clips its children (Renderer::pushClip) to its rectangle.
// Transforms: each drawable builds its geometry in its object's local space and applies
// the object's world matrix (position, rotation, scale, rect size and pivot).
// A steady frame allocates nothing: widgets keep their sprite and text handles, and the
// canvas order is sorted in place.
// Not supported: objects outside canvases (they are not drawn), cameras, render textures.
#pragma once
#include <vector>

#include "eng/core/math.hpp"

namespace eng {

class Renderer;
class Object;
class Canvas;

class SceneRenderer {
 public:
  explicit SceneRenderer(Renderer& renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void renderFrame(Color clear);  // begin(clear), draw(), end()
  void draw();                    // every canvas; call between Renderer::begin and end
  void drawCanvas(Canvas& canvas);
  Renderer& renderer() { return renderer_; }
  int objectsVisited() const { return visited_; }  // in the last draw() (tests, bench)

 private:
  void visit(Object* o, float alpha, bool root);

  Renderer& renderer_;
  uint32_t epoch_;
  std::vector<Canvas*> order_;
  int visited_ = 0;
};

}  // namespace eng
