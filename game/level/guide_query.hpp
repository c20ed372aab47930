// Whether a tutorial step may be on show in the level being played: the one question
// the comforts that stay out of the tutorial's way (the idle hint) ask. The tutorial
// answers it through the level links (a stage started and not ended); without a tutorial
// nothing is on show.
#pragma once

bool GuideStepShowing();
