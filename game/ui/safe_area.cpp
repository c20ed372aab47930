#include "game/ui/safe_area.hpp"

#include <cstdio>

#include "eng/core/log.hpp"
#include "eng/core/object.hpp"

namespace {
SafeArea::Screen gScreen;
}

void SafeArea::SetScreen(const Screen& screen) { gScreen = screen; }
const SafeArea::Screen& SafeArea::GetScreen() { return gScreen; }

bool SafeArea::IsFullScreen() { return (gScreen.heightPx - gScreen.safeHeightPx) * 0.5f > 0; }

float SafeArea::CutOutHeight() { return (gScreen.heightPx - gScreen.safeHeightPx) / gScreen.pixelsPerUnit; }

// The top edge moves down by c: the height shrinks by c and the pivot point moves down
// by its share of c, so the bottom edge stays where it was.
void SafeArea::start() {
  const float c = CutOutHeight();
  char text[48];
  std::snprintf(text, sizeof text, "HX GAME LOG:%g", double(c));
  eng::log::info(text);
  eng::Object* panel = object();
  const eng::Vec2 size = panel->sizeDelta(), pos = panel->anchoredPosition();
  panel->setSizeDelta({size.x, size.y - c});
  panel->setAnchoredPosition({pos.x, pos.y - c * panel->pivot().y});
}
