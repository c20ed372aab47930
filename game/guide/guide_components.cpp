/*
 * Binds the tutorial's component classes to string names in the engine's registry; the strings are
 * separate from the C++ names, so renaming a class leaves its registered name unchanged.
 */
#include "game/guide/guide_components.hpp"

#include "eng/core/registry.hpp"
#include "game/guide/guide_desc.hpp"
#include "game/guide/guide_mask.hpp"
#include "game/guide/guide_targets.hpp"
#include "game/guide/guide_ui.hpp"

void registerGuideComponents() {
  eng::registerComponent<GuideUI>("GuideUI");
  eng::registerComponent<GuideMask>("GuideMask");
  eng::registerComponent<GuideTargets>("GuideTargets");
  eng::registerComponent<GuideCellImage>("GuideCellImage");
  eng::registerComponent<GuideSingleUIBase>("GuideSingleUIBase");
  eng::registerComponent<GuideDesc>("GuideDesc");
}
