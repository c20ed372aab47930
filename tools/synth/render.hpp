// Renders a recipe into a finished clip: voices mixed, echo, then for an effect DC
// removal, tail trim, peak normalising and edge fades; for music the tails are folded
// back onto the start so the loop is seamless, then DC removal and normalising.
#pragma once
#include <cstdint>
#include <string>

#include "clip.hpp"
#include "recipe.hpp"

namespace synth {

// Bump when rendering or encoding changes the file of an unchanged recipe, so cached
// clips are redone.
inline constexpr const char* kSynthVersion = "linkfall-synth-5";

Clip renderRecipe(const Recipe& recipe);
// 64-bit FNV-1a of the recipe's JSON text and kSynthVersion, as 16 hex digits.
std::string recipeHash(const Recipe& recipe);

}  // namespace synth
