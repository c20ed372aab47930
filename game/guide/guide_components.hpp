// Registers the tutorial's template components: GuideUI, GuideMask, GuideTargets,
// GuideCellImage, GuideSingleUIBase and GuideDesc.
#pragma once

void registerGuideComponents();
