// What a lost level still lacked, goal by goal, for the lose screen: one line per goal
// with something left, in the level's goal order, from the language table's
// missing-goal texts ("Blue tiles: {0} more", "Ducks: {0} more", ...).
//
//   for (const std::string& line : NearMissLines(gc.Goal, gc.Goals())) ...
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "game/config/tile_map_config.hpp"

// The text id of a goal's missing line: 20050 + colour for tiles, 20060 + barrier kind,
// 20070 bubbles, 20079 any other goal.
int NearMissTextId(int category, int tileType);
std::vector<std::string> NearMissLines(const std::vector<TileMapConfig_Goal>& goals,
                                       const std::unordered_map<std::string, int>& remaining);
