// Whether a tutorial step may be on show in the level being played: the one question
// the comforts that stay out of the tutorial's way (the idle hint) ask.
//
// Answered from the player's stored tutorial progress: on a tutorial level (1, 6, 11,
// 21, 37, 61, 81, 101) while that progress has not passed the last step, the level is
// treated as guided from start to end.
#pragma once

bool GuideStepShowing();
