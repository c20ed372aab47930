// The level generator: a level file from a seed and a difficulty value. Shape, colour
// count and mix, barriers, overlays, goals, moves and provisional star thresholds all
// follow from the two; the same seed and difficulty give the same file.
//
//   bot::LevelPlan plan = bot::PlanFor(37);                  // the shipped set's plan
//   std::string why;
//   auto config = bot::Generate(plan, why);                  // nullopt: refused, see why
//   std::string text = bot::LevelJson(*config);              // one row per line
//
// Mechanics enter one at a time, each on its tutorial level: wooden boxes at 6, scrap at
// 11, bubbles at 21, single-colour barriers at 37, honey at 61, ducks at 81, rockets at
// 101; a level uses its chapter's newest mechanic and, sometimes, an older one.
// A board is refused when its opening has no move: random tiles may come out any colour,
// so only the fixed cells count, and every generated board carries a fixed opening group.
// Moves and stars set here are a first guess; level_calibrate.hpp tunes them with the bot.
// Not supported: board offsets (xOffset, yOffset stay 0), boards narrower than 5 columns.
#pragma once
#include <optional>
#include <string>

#include "game/config/tile_map_config.hpp"

namespace bot {

enum class Mechanic { None, WoodBox, Scrap, Bubble, SingleColor, Honey, Duck, Rocket };

struct LevelPlan {
  int level = 1;          // tutorial cells are stamped on levels that have them
  unsigned seed = 1;
  double difficulty = 0;  // 0 (gentle) .. 1 (hardest)
  Mechanic primary = Mechanic::None;    // the mechanic the goals are about
  Mechanic secondary = Mechanic::None;  // an older one mixed in, or None
};

// The first level of each mechanic (its tutorial level).
int IntroLevel(Mechanic m);
const char* MechanicName(Mechanic m);
// Difficulty of a level of the shipped set: rising across and within chapters of 20, with
// a breather now and then, tutorial levels gentle.
double CurveDifficulty(int level);
LevelPlan PlanFor(int level, unsigned seed = 0);  // seed 0: derived from the level
std::optional<TileMapConfig> Generate(const LevelPlan& plan, std::string& why);
// The refusal rule: the opening board (fixed cells only) offers a counted move.
bool OpeningHasMove(const TileMapConfig& config);
std::string LevelJson(const TileMapConfig& config);
// The level file's text with its "star" list replaced by `stars`, everything else as it
// was (the hand-made layout of the file stays); nullopt when the text has no star list.
std::optional<std::string> WithStars(const std::string& levelText, const std::vector<std::uint32_t>& stars);

}  // namespace bot
