// Writes rendered clips into a packs folder as <out>/audio/<clip name>.ogg for music and
// effects longer than kLongestWavSeconds (ogg_file.hpp), .wav for the short effects,
// skipping any clip whose recipe hash matches the one recorded in <out>/synth_cache.json
// (kept beside the packs, not inside one) and whose file is still there. A clip's file in
// the other format is removed.
#pragma once
#include <string>
#include <vector>

#include "recipe.hpp"

namespace synth {

inline constexpr float kLongestWavSeconds = 1.f;

// Number of clips rendered this time (0 when all were up to date), or -1 if a file could
// not be written; the error is printed to stderr.
int writeClips(const std::vector<Recipe>& recipes, const std::string& outDir);

}  // namespace synth
