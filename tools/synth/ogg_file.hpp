// Ogg Vorbis output through libvorbis (variable bit rate), for the music loops: a loop
// that is 6 MB as 16-bit WAV is a few hundred kB here, and SDL_mixer streams it.
// The stream's last granule position is the clip's exact frame count, so a decoder gives
// back exactly frames() frames and a loop restarts on its first sample. The stream serial
// number is fixed, so the same clip always gives the same bytes.
// Not supported: more than 2 channels, chained streams, managed (fixed) bit rates.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "clip.hpp"

namespace synth {

// Vorbis quality -0.1..1 (libvorbis' scale; 0.3 is about 110 kbit/s for stereo music).
inline constexpr float kMusicQuality = 0.3f;

// The whole file image of a clip; empty when the encoder refuses the settings.
std::vector<uint8_t> encodeOgg(const Clip& clip, float quality = kMusicQuality);

}  // namespace synth
