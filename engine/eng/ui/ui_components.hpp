// Registration of the interface components under their type names, so templates can
// create them (see TEMPLATES.md of the core for the JSON form, ANIMATION.md here for the
// Animator's clips). The app calls registerUiComponents() once at start-up.
//
// Names: Canvas, Raycaster, CanvasGroup, Mask, RectMask2D, Image, Text, Button, Toggle,
// ToggleGroup, ScrollRect, Scrollbar, LayoutGroup, Animator, LineRenderer, TrailRenderer,
// ParticleBurst. Enum fields take the enum's name ("Filled") or its number.
#pragma once

namespace eng {

void registerUiComponents();

}  // namespace eng
