/*
 * Asks the tutorial through its link; an unset link counts as false.
 */
#include "game/level/guide_query.hpp"

#include "game/level/level_links.hpp"

bool GuideStepShowing() {
  const auto& showing = levelLinks().guideStepShowing;
  return showing && showing();
}
