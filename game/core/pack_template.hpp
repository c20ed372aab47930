// A template straight from an asset pack, for the board's pieces ("Item_MapCell",
// "Item_Tile" of pack "gamepad", "game_line") and the effects of pack "effect": the pack
// is mounted on first use and stays mounted (no reference counts, unlike AssetManager).
#pragma once
#include <string>

namespace eng {
class Object;
}

// A new copy of template `name` of `pack` under `parent`; null (and an error logged) when missing.
eng::Object* LoadPackTemplate(const std::string& pack, const std::string& name, eng::Object* parent);
