// Loading the board's templates from asset packs: "Item_MapCell" and "Item_Tile" of pack
// "gamepad", "game_line" and the effects of pack "effect". The pack is mounted on first use.
#pragma once
#include <string>

namespace eng {
class Object;
}

// A new copy of template `name` of `pack` under `parent`; null (and an error logged) when missing.
eng::Object* LoadBoardTemplate(const std::string& pack, const std::string& name, eng::Object* parent);
