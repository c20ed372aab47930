// Signal building blocks of the synthesiser. Every block works on float samples in
// -1..1 at a sample rate given by the caller (usually 44100 Hz); nothing reads a clock
// or a global random source, so the same inputs always give the same samples.
// Saw and square are smoothed at their jumps (polyBLEP), so high notes do not fold back
// into harsh inharmonic tones. Not supported: oversampling, sample playback.
#pragma once
#include <cstdint>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Deterministic white noise (xorshift32); the same seed gives the same sequence.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
  float next();  // uniform in -1..1
 private:
  uint32_t state_;
};

// One oscillator sample at phase 0..1; step is the phase advance per sample (Hz / rate);
// duty is the high part of a square wave (usually 0.5).
float oscillator(Wave wave, double phase, double step, float duty, Noise& noise);

// Attack-decay-sustain-release envelope; times in seconds, sustain as a level 0..1.
struct Adsr {
  float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
};
// Envelope level at time t (s) for a note held for gate seconds; reaches exactly 0 at
// gate + release and stays 0 after.
float adsrLevel(const Adsr& env, float gate, float t);

// One-pole filter (6 dB/octave). Call setCutoff before each block or sample that changes it.
class OnePole {
 public:
  void setCutoff(float hz, float sampleRate);
  float lowpass(float x);   // smooths
  float highpass(float x);  // removes what lowpass keeps (and DC)
 private:
  float a_ = 1.f, z_ = 0.f;
};

// Resonant state-variable filter (Chamberlin form, 12 dB/octave); q usually 0.5..8.
class Svf {
 public:
  void set(float hz, float q, float sampleRate);
  struct Out { float low, band, high; };
  Out process(float x);
 private:
  float f_ = 0.1f, damp_ = 1.f, low_ = 0.f, band_ = 0.f;
};

// Feedback echo applied in place to one channel of interleaved frames;
// time in seconds, feedback 0..0.95, mix 0..1 of the wet signal added.
void applyEcho(std::vector<float>& samples, int channels, int channel, float sampleRate,
               float time, float feedback, float mix);

}  // namespace synth
