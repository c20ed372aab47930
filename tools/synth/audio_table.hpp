// The audio configuration table made from the recipes: one row per clip,
// {"ID", "BundleName": "audio", "AudioName", "Type": 0 effect / 1 music}, sorted by ID.
#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "recipe.hpp"

namespace synth {

inline constexpr const char* kAudioPack = "audio";

nlohmann::json audioTable(const std::vector<Recipe>& recipes);

}  // namespace synth
