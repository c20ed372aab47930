// Feeds arbitrary bytes to the level file reader. Accepted files must hold what the board
// builders rely on: the full 9 x 7 shape, sorted stars, cells the grammar accepts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/config/cell_code.hpp"
#include "game/config/tile_map_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelFile f = ParseTileMapConfig(text, "LevelFuzz.json");
  if (!f.config) {
    if (f.error.empty()) __builtin_trap();
    return 0;
  }
  const TileMapConfig& c = *f.config;
  if (c.tileMap.size() < 9 || c.sptiles.size() < 9 || c.star.empty()) __builtin_trap();
  if (!std::is_sorted(c.star.begin(), c.star.end())) __builtin_trap();
  for (int r = 0; r < 9; ++r) {
    if (c.tileMap[r].size() < 7 || c.sptiles[r].size() < 7) __builtin_trap();
    for (int col = 0; col < 7; ++col)
      if (ReadCellCode(c.tileMap[r][col]).kind == CellCode::Kind::Invalid) __builtin_trap();
  }
  (void)BoardOffset(c);
  return 0;
}
