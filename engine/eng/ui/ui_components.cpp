/*
 * Binds interface component classes to the strings that templates name them by, in one function
 * that keeps no state of its own. The widget headers are included because each class is passed as
 * a template argument.
 */
#include "eng/ui/ui_components.hpp"

#include "eng/core/registry.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/layout_group.hpp"
#include "eng/ui/line_renderer.hpp"
#include "eng/ui/raycaster.hpp"
#include "eng/ui/scroll_rect.hpp"
#include "eng/ui/fit_to_text.hpp"
#include "eng/ui/text.hpp"

namespace eng {

// The strings are what template data holds, so changing one breaks the templates that use it. A
// new component needs its own line before templates can create it by name.
void registerUiComponents() {
  registerComponent<Canvas>("Canvas");
  registerComponent<Raycaster>("Raycaster");
  registerComponent<CanvasGroup>("CanvasGroup");
  registerComponent<Mask>("Mask");
  registerComponent<RectMask2D>("RectMask2D");
  registerComponent<Image>("Image");
  registerComponent<Text>("Text");
  registerComponent<FitToText>("FitToText");
  registerComponent<Button>("Button");
  registerComponent<Toggle>("Toggle");
  registerComponent<ToggleGroup>("ToggleGroup");
  registerComponent<ScrollRect>("ScrollRect");
  registerComponent<Scrollbar>("Scrollbar");
  registerComponent<LayoutGroup>("LayoutGroup");
  registerComponent<Animator>("Animator");
  registerComponent<LineRenderer>("LineRenderer");
  registerComponent<TrailRenderer>("TrailRenderer");
  registerComponent<ParticleBurst>("ParticleBurst");
}

}  // namespace eng
