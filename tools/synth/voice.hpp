// One voice: an oscillator with a pitch sweep, vibrato, optional detuned unison copies,
// an ADSR envelope and a filter whose cutoff can sweep; rendered by adding into a clip.
// Every sound of the game is one or more voices. Not supported: FM, wavetables, LFOs
// other than vibrato, per-voice echo (echo is applied to a whole clip).
#pragma once
#include <cstdint>

#include "clip.hpp"
#include "dsp.hpp"

namespace synth {

enum class FilterKind { None, LowPass, HighPass, BandPass, SoftLowPass, SoftHighPass };

struct Voice {
  Wave wave = Wave::Sine;
  float duty = 0.5f;            // square waves only
  double freqFrom = 440.0;      // Hz at the start
  double freqTo = 440.0;        // Hz at the end of the sweep
  float transpose = 0.f;        // semitones applied on top of the frequencies (overtones)
  float sweepTime = -1.f;       // s for the sweep; negative means the whole voice
  bool sweepExp = true;         // exponential (musical) or linear sweep
  float vibratoHz = 0.f, vibratoCents = 0.f;
  int unison = 1;               // copies, spread over +-detuneCents (1..7)
  float detuneCents = 0.f;
  float start = 0.f;            // s from the clip start
  float gate = 0.1f;            // s the note is held; it then releases
  Adsr env;
  float gain = 1.f;             // linear
  float pan = 0.f;              // -1 left .. 1 right (stereo clips only)
  FilterKind filter = FilterKind::None;
  float cutoffFrom = 2000.f, cutoffTo = 2000.f;  // Hz, swept exponentially over the voice
  float q = 0.707f;
  uint32_t seed = 1;            // noise seed: same seed, same noise
};

// Seconds the voice sounds: gate plus release.
float voiceLength(const Voice& v);
// Adds the voice into the clip, growing the clip if the voice runs past its end.
void renderVoice(const Voice& v, Clip& clip);

}  // namespace synth
