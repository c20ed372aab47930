// SafeArea: keeps a screen panel's top edge below a display cut-out. When it first runs
// it lowers the panel's top edge by the height the cut-out takes (in canvas units) and
// keeps its bottom edge, logging "HX GAME LOG:" and that height. On a display without a
// cut-out (every desktop window) the height is 0 and the panel is unchanged.
//
// The display is described by Screen: its height and the safe area's height in pixels,
// and the pixels per canvas unit. The app sets it at start-up; the default is a display
// without a cut-out.
// Not supported: cut-outs at the sides or the bottom, a safe area that changes later.
#pragma once
#include "eng/core/component.hpp"

class SafeArea : public eng::Component {
 public:
  struct Screen {
    float heightPx = 1820;
    float safeHeightPx = 1820;
    float pixelsPerUnit = 1;
  };
  static void SetScreen(const Screen& screen);
  static const Screen& GetScreen();
  static bool IsFullScreen();  // the display has a cut-out at the top
  // Canvas units between the top of the screen and the top of the safe area.
  static float CutOutHeight();

 protected:
  void start() override;
};
