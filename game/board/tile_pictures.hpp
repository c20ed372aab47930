// Tile and goal pictures by category, type and colour: which sprite of which pack.
//
//   MoveAble n          "common"   "tile_<n>"
//   Barrier 0/1/2       "itemicon" "prop_6" / "prop_5" / "Special_Candy"
//   Barrier 3/4         "itemicon" "singleColor_<colour>" / "rocket_<colour>"
//   Barrier 30-35       "itemicon" "singleColor_<type-30>"   (single-colour goals)
//   Barrier 40-45       "itemicon" "rocket_<type-40>"        (rocket goals)
//   Barrier other >= 30 "itemicon" "-1" (no such sprite); other < 30: empty name
//   SpecialTile t       "itemicon" "special_<t-1>"
//   anything else       no picture (empty pack and name)
#pragma once
#include <string>

#include "game/board/board_types.hpp"

struct TilePicture {
  std::string pack;
  std::string name;  // empty: no sprite
};

TilePicture GetTileSprite(TileType category, int type, int color);
// The picture of one flying rocket of a colour: "singleRocket_<colour>" of "itemicon".
TilePicture GetRocketSingleSprite(int color);
