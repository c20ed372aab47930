// The weighted colour choice of new tiles, apart from the random draw so that its ties
// can be checked: TileManager::GetRandomTileType draws r in [0, total] and walks here.
#pragma once
#include <cstddef>

#include "game/config/tile_map_config.hpp"

// The first entry whose rate is at least what is left of r (ties go to the earlier
// entry; r = 0 picks the first even at weight 0); colour 0 when the walk ends without one.
int PickTileType(const TileMapConfig_TileSet* set, std::size_t count, float r);
