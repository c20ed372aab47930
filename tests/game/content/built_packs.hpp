// The packs as the build lays them out (LINKFALL_PACK_DIR), mounted on the engine's pack
// store, and the small questions the content check asks of them.
//
//   const std::set<std::string> names = MountBuiltPacks();
//   std::string why = MissingAsset("itemicon", "prop_6", eng::AssetKind::Sprite);  // "" when present
#pragma once
#include <set>
#include <string>
#include <vector>

#include "eng/platform/packs.hpp"

// Mounts every pack folder under LINKFALL_PACK_DIR; returns their names.
std::set<std::string> MountBuiltPacks();
// Why (pack, name) of `kind` cannot be loaded, or empty when it can.
std::string MissingAsset(const std::string& pack, const std::string& name, eng::AssetKind kind);
// The failure text of a list of problems, one per line; empty list: empty text.
std::string Lines(const std::vector<std::string>& problems);
