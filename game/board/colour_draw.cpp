/*
 * Walks the weights in order, subtracting each one passed: weights 2 and 3 with r = 4 leave 2,
 * which picks the second.
 */
#include "game/board/colour_draw.hpp"

int PickTileType(const TileMapConfig_TileSet* set, std::size_t count, float r) {
  for (std::size_t i = 0; i < count; ++i) {
    if (r <= set[i].rate) return set[i].tileType;
    r -= set[i].rate;
  }
  return 0;
}
