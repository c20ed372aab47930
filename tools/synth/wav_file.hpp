// 16-bit PCM WAV output (RIFF, little-endian, 44-byte header), the format SDL_mixer
// loads without extra decoders. Samples are clamped to -1..1 and rounded, never dithered,
// so the same clip always gives the same bytes.
// Not supported: other bit depths, float WAV, reading WAV files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "clip.hpp"

namespace synth {

// The whole file image of a clip: header then interleaved 16-bit samples.
std::vector<uint8_t> encodeWav(const Clip& clip);
// Writes bytes to path through a temporary file and a rename; false on any error.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace synth
