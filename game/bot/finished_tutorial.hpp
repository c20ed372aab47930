// Starts a data directory's player past the tutorial: the player record's guideStep at 8,
// written as the game writes it. A record that already names a stage (any guideStep) is
// left as it is; a record without one keeps its other fields. The bot, the level tools
// and tests that are not about the tutorial start this way, since the tutorial's mask
// covers the first levels until it is played.
//
//   std::string problem;
//   if (!bot::FinishTutorial(dataDir, &problem)) fail(problem);
#pragma once
#include <string>

namespace bot {

bool FinishTutorial(const std::string& dataDir, std::string* problem);

}  // namespace bot
