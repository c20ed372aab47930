// ReleaseSets: the working sets of one release, kept in its routine frame so releases
// that run at once (a duck's beside the one that dropped it) never share them, and a
// release allocates nothing. Filled in the release's order:
//
//   taken     the path's own destroyed tiles (their count decides a new special), then
//             every tile the release takes: neighbour damage, blasts and rocket hits
//   barriers  barriers destroyed beside the path (neighbour damage)
//   skills    the specials and rockets among the taken ones that fire first
//   fired     every special fired, wave after wave
//   removed   the taken tiles this release removes (none another release takes already)
//   positions world positions of the removed ordinary tiles, for the score
#pragma once
#include <array>
#include <cstddef>
#include <span>

#include "eng/core/math.hpp"
#include "game/board/tile_ref_set.hpp"

struct ReleaseSets {
  TileRefSet taken;
  TileRefSet barriers;
  TileRefSet skills;
  TileRefSet fired;
  TileRefSet removed;
  std::array<eng::Vec2, TileRefSet::kCapacity> positions{};
  std::size_t ordinary = 0;  // entries of positions in use
  bool anyWoodBox = false;   // a wooden box among the removed: its sound wins

  std::span<const eng::Vec2> OrdinaryPositions() const { return {positions.data(), ordinary}; }
};
