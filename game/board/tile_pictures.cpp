/*
 * Builds pack and sprite names from a tile's category, type and colour, sending barriers through
 * their own lookup because a barrier's type can be either a plain kind or a goal code with the
 * colour folded in.
 */
#include "game/board/tile_pictures.hpp"

#include "game/config/constant.hpp"

namespace {
TilePicture Icon(std::string name) { return {Constant::BUNDLE_ITEM_ICON, std::move(name)}; }

TilePicture BarrierPicture(int type, int color) {
  switch (type) {
    case 0: return Icon("prop_6");
    case 1: return Icon("prop_5");
    case 2: return Icon("Special_Candy");
    case 3: return Icon("singleColor_" + std::to_string(color));
    case 4: return Icon("rocket_" + std::to_string(color));
    default: break;
  }
  // A goal code is ten times the kind plus the colour, so 42 gives "rocket_2"; `color` is ignored
  // here.
  if (type >= 30 && type <= 35) return Icon("singleColor_" + std::to_string(type - 30));
  if (type >= 40 && type <= 45) return Icon("rocket_" + std::to_string(type - 40));
  return Icon(type >= 30 ? "-1" : "");
}
}  // namespace

TilePicture GetTileSprite(TileType category, int type, int color) {
  switch (category) {
    case TileType::MoveAble: return {Constant::BUNDLE_COMMON, Constant::TILE_SPRITE_NAME_PREFIX + std::to_string(type)};
    case TileType::Barrier: return BarrierPicture(type, color);
    case TileType::SpecialTile: return Icon("special_" + std::to_string(type - 1));
    default: return {};
  }
}

TilePicture GetRocketSingleSprite(int color) { return Icon("singleRocket_" + std::to_string(color)); }
