// Starts a data directory's player past the tutorial: the player record's guideStep at 8,
// written as the game writes it, when the record has none or 0 (a new player; records
// written by tools always carry the field); its other fields are kept. A record at a later
// stage is left as it is. The bot, the level tools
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
