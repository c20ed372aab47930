/*
 * Cuts rectangular holes into the mask by writing one material vector per target image, and lists
 * the same images for input pass-through. ShowTarget walks the target list and gives each image
 * the hole slot of its list index. Holes add up until Clear, so a new set of targets needs Clear
 * first.
 */
#include "game/guide/guide_mask.hpp"

#include <cmath>
#include <string>

#include "eng/ui/canvas.hpp"
#include "eng/ui/material.hpp"
#include "game/core/event_permeate.hpp"

eng::Image* GuideMask::MaskImage() const { return object()->getComponent<eng::Image>(); }

void GuideMask::awake() {
  if (eng::Image* image = MaskImage()) image->material().kind = eng::ImageMaterial::Holes;
  object()->setActive(false);
}

void GuideMask::ShowTarget(float expand) {
  for (int idx = 0; idx < static_cast<int>(targets.size()); ++idx) SetOneTarget(targets[idx].get(), idx, expand);
}

void GuideMask::SetOneTarget(eng::Image* target, int idx, float expand) {
  eng::Image* image = MaskImage();
  // Leaving before AddEventTarget keeps the two in step: an image that gets no hole gets no
  // pass-through either.
  if (!target || !image || idx >= eng::ImageMaterial::kMaxHoles) return;
  AddEventTarget(target->object());
  eng::Canvas* canvasComponent = eng::Canvas::of(object()->parent());
  const eng::Object* canvas = canvasComponent ? canvasComponent->object() : nullptr;
  eng::Vec2 c[4];  // bottom-left, top-left, top-right, bottom-right
  target->object()->worldCorners(c);
  for (eng::Vec2& p : c) p = WordToCanvasPos(canvas, p);
  // Example in canvas units: corners (100, 200), (100, 300) and (220, 200) give half sizes 60 and
  // 50 and centre (160, 250); expand 1.1 stores (160, 250, 66, 55).
  const float width = 0.5f * std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
  const float height = 0.5f * std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
  const eng::Vec2 centre{c[0].x + 0.5f * (c[3].x - c[0].x), c[0].y + 0.5f * (c[1].y - c[0].y)};
  image->material().setVector("_center" + std::to_string(idx), {centre.x, centre.y, width * expand, height * expand});
}

void GuideMask::AddEventTarget(eng::Object* obj) {
  if (EventPermeate* permeate = object()->getComponent<EventPermeate>()) permeate->targets.push_back(obj->weak());
}

// Pass-through list, targets and holes go together, or input would still pass where no hole is
// visible.
void GuideMask::Clear() {
  if (EventPermeate* permeate = object()->getComponent<EventPermeate>()) permeate->targets.clear();
  targets.clear();
  if (eng::Image* image = MaskImage()) image->material().clearHoles();
}

eng::Vec2 GuideMask::WordToCanvasPos(const eng::Object* canvas, eng::Vec2 world) {
  return canvas ? canvas->worldToLocal(world) : world;
}

eng::Vec4 GuideMask::Hole(int idx) const {
  const eng::Image* image = MaskImage();
  return image ? image->material().hole(idx) : eng::Vec4{};
}
