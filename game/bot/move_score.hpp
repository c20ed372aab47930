// Move choice: how good a path looks for the level's goals, judged on the board as it is
// (the bot never sees the refill), and the two strategies of the playtest bot.
//
//   bot::Goals goals = bot::ReadGoals(answer["level"]["goals"]);   // "1_3" -> 12 left
//   const bot::BotPath* p = bot::ChoosePath(paths, board, goals, bot::Strategy::Greedy, rng);
//
// Greedy weighs, in this order of importance: goal tiles and goal barriers the path
// removes, bubbles it pops, wooden boxes next to it, ducks it lets fall; then long paths
// (six or more tiles make a special) and specials it fires; then plain tile count, with a
// slight preference for low rows, whose removal moves more of the board. Random picks any
// legal path with equal chance.
// Not supported: boosters (the bot never uses them), looking more than one move ahead.
#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "eng/core/random.hpp"
#include "game/bot/move_search.hpp"

namespace bot {

enum class Strategy { Greedy, Random };

using Goals = std::map<std::string, int>;  // goal key -> count still to collect

Goals ReadGoals(const nlohmann::ordered_json& goals);
// The goal key of what removing this cell collects ("1_3", "2_0", "2_34"), "" for none.
std::string CellGoalKey(const BotCell& cell);
double ScorePath(const BotPath& path, const BotBoard& board, const Goals& goals);
// Null when `paths` is empty.
const BotPath* ChoosePath(const std::vector<BotPath>& paths, const BotBoard& board, const Goals& goals,
                          Strategy strategy, eng::Random& rng);

}  // namespace bot
