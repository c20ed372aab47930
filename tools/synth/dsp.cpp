/*
 * Computes sound sample by sample. Noise, OnePole and Svf carry state from one call to the next,
 * so a signal needs its own object and its samples in order, while adsrLevel depends on its
 * arguments alone. applyEcho takes a whole buffer, because its delay line lasts only for the call.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;

// Polynomial correction of a unit jump at phase 0, spread over one sample each side.
double polyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  // The correction climbs from -1 to 0 after the jump and from 0 to 1 before it, so a rising
  // square edge meets at 0. With dt 0.01, t 0.005 gives -0.25 and t 0.995 gives 0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}

float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float oscillator(Wave wave, double phase, double step, float duty, Noise& noise) {
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square: {
      // q is the phase counted from the falling edge: p 0.75 with duty 0.5 gives 0.25.
      double q = p - duty + 1.0;
      q -= std::floor(q);
      return static_cast<float>((p < duty ? 1.0 : -1.0) + polyBlep(p, step) - polyBlep(q, step));
    }
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0 - polyBlep(p, step));
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Noise: return noise.next();
  }
  return 0.f;
}

float adsrLevel(const Adsr& env, float gate, float t) {
  if (t < 0.f) return 0.f;
  // A zero attack or decay fails its comparison and is skipped, so neither division meets a zero.
  auto held = [&](float u) {
    if (u < env.attack) return u / env.attack;
    u -= env.attack;
    if (u < env.decay) return 1.f - (1.f - env.sustain) * (u / env.decay);
    return env.sustain;
  };
  if (t < gate) return held(t);
  float from = held(gate);  // a note released during its attack falls from where it got to
  if (env.release <= 0.f || t >= gate + env.release) return 0.f;
  float r = (t - gate) / env.release;
  return from * (1.f - r) * (1.f - r);  // quadratic fall sounds smoother than linear
}

void OnePole::setCutoff(float hz, float sampleRate) {
  hz = std::clamp(hz, 1.f, sampleRate * 0.45f);
  a_ = 1.f - std::exp(static_cast<float>(-kTwoPi) * hz / sampleRate);
}

float OnePole::lowpass(float x) { return z_ += a_ * (x - z_); }

float OnePole::highpass(float x) { return x - lowpass(x); }

void Svf::set(float hz, float q, float sampleRate) {
  // The Chamberlin form is stable only well below a sixth of the sample rate.
  hz = std::clamp(hz, 10.f, sampleRate / 6.5f);
  f_ = 2.f * static_cast<float>(std::sin(kTwoPi * 0.5 * hz / sampleRate));
  damp_ = 1.f / std::max(q, 0.5f);
}

Svf::Out Svf::process(float x) {
  // Order matters: low uses the previous band, high the new low, and band the new high.
  low_ += f_ * band_;
  float high = x - low_ - damp_ * band_;
  band_ += f_ * high;
  return {low_, band_, high};
}

void applyEcho(std::vector<float>& samples, int channels, int channel, float sampleRate,
               float time, float feedback, float mix) {
  // At least one sample of delay keeps the line non-empty and the modulo below valid.
  size_t delay = static_cast<size_t>(std::max(1.f, time * sampleRate));
  std::vector<float> line(delay, 0.f);
  size_t frames = samples.size() / static_cast<size_t>(channels);
  feedback = std::clamp(feedback, 0.f, 0.95f);
  for (size_t i = 0, w = 0; i < frames; ++i, w = (w + 1) % delay) {
    float& s = samples[i * channels + channel];
    float wet = line[w];
    // The line stores the sample before the wet part is mixed in, so mix does not affect how fast
    // the echoes die away.
    line[w] = s + wet * feedback;
    s += wet * mix;
  }
}

}  // namespace synth
