/*
 * Cuts up to two holes in a mask image, one around the image passed in and one around the board,
 * and shows the item's name, tip and icon beside them. Interface events show and hide it, while a
 * tap on its button only asks for the item use to be cancelled. The handlers stay registered while
 * it is hidden, since the show event has to reach it then.
 */
#include "game/level/hole_ui_mask.hpp"

#include <cmath>

#include "eng/core/object.hpp"
#include "eng/ui/canvas.hpp"
#include "game/config/constant.hpp"
#include "game/level/level_ui.hpp"

namespace {
// The search starts at the object itself and climbs, so the nearest canvas wins.
const eng::Object* CanvasOf(const eng::Object* o) {
  for (; o; o = o->parent())
    if (o->getComponent<eng::Canvas>()) return o;
  return nullptr;
}

// The rectangle of `target` as a hole vector (centre x, centre y, half width, half height)
// in the local units of `canvas` (world units without one).
eng::Vec4 HoleAround(const eng::Object& target, const eng::Object* canvas) {
  eng::Vec2 c[4];  // bottom-left, top-left, top-right, bottom-right
  target.worldCorners(c);
  // Corners are converted before measuring, so the half sizes follow the canvas scale as well as
  // the centre.
  for (eng::Vec2& p : c) p = canvas ? canvas->worldToLocal(p) : p;
  // Corners (10, 20), (10, 60), (110, 60), (110, 20) give half sizes 50 and 20 and the centre (60,
  // 40).
  const float hw = 0.5f * std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
  const float hh = 0.5f * std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
  return {c[0].x + 0.5f * (c[3].x - c[0].x), c[0].y + 0.5f * (c[1].y - c[0].y), hw, hh};
}
}  // namespace

void HoleUIMask::describe(eng::FieldList<HoleUIMask>& f) {
  f.field("m_mask", &HoleUIMask::m_mask)
      .field("m_btn", &HoleUIMask::m_btn)
      .field("m_board", &HoleUIMask::m_board)
      .field("labTips", &HoleUIMask::labTips)
      .field("txt_name", &HoleUIMask::txt_name)
      .field("img_icon", &HoleUIMask::img_icon);
}

void HoleUIMask::awake() {
  level_ui::BindClick(m_btn, 0, [] { level_ui::LevelBus().NotifyEvent(ManagerEventID::GC_CancelUseItem); });
  UIEvent& ui = level_ui::UiBus();
  ui.AddEvent(UIEventID::ShowItemMask, this, &HoleUIMask::ShowTarget);
  ui.AddEvent(UIEventID::HideItemMask, this, &HoleUIMask::Hide);
  m_listening = true;
  Hide();
}

void HoleUIMask::onDestroy() {
  // Set only in awake, so an object destroyed before that has no handlers to remove.
  if (!m_listening) return;
  UIEvent& ui = level_ui::UiBus();
  ui.RemoveEvent(UIEventID::ShowItemMask, this, &HoleUIMask::ShowTarget);
  ui.RemoveEvent(UIEventID::HideItemMask, this, &HoleUIMask::Hide);
}

void HoleUIMask::Show() { object()->setActive(true); }
void HoleUIMask::Hide() { object()->setActive(false); }

void HoleUIMask::ShowTarget(eng::Image* img, std::string tips, std::string name, std::string iconName) {
  Show();
  if (eng::Image* mask = m_mask.get()) {
    const eng::Object* canvas = CanvasOf(mask->object());
    eng::ImageMaterial& holes = mask->material();
    // Old holes go first: when no image is passed, slot 0 would otherwise keep the previous
    // target's hole.
    holes.clearHoles();
    if (img) holes.setHole(0, HoleAround(*img->object(), canvas));
    if (const eng::Object* board = m_board.get()) holes.setHole(1, HoleAround(*board, canvas));
  }
  level_ui::SetText(labTips, tips);
  level_ui::SetText(txt_name, name);
  if (eng::Image* icon = img_icon.get()) icon->setSprite(Constant::BUNDLE_ITEM_ICON + "/" + iconName);
}
