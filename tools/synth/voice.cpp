/*
 * Synthesises one voice sample by sample and adds it into a clip. For each sample the swept pitch
 * drives the oscillator copies, and their sum passes through the filter, envelope, gain and pan.
 * Oscillator phases, noise and filter memory carry over from one sample to the next, so the
 * samples must be computed in order. Because the result is added, voices may overlap freely.
 */
#include "voice.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace synth {
namespace {

double sweptHz(const Voice& v, float t, float length) {
  // After sweepTime the clamp below holds the pitch at freqTo for the rest of the voice.
  float span = v.sweepTime > 0.f ? v.sweepTime : length;
  double u = std::clamp(static_cast<double>(t / span), 0.0, 1.0);
  // Halfway from 200 to 800 Hz this gives 400 Hz, the middle in pitch, where the linear form gives
  // 500. It needs both ends positive.
  if (v.sweepExp && v.freqFrom > 0 && v.freqTo > 0) return v.freqFrom * std::pow(v.freqTo / v.freqFrom, u);
  return v.freqFrom + (v.freqTo - v.freqFrom) * u;
}

// Keeps filter memory between samples, so each voice needs its own. It refers to the Voice, which
// must outlive it.
class VoiceFilter {
 public:
  explicit VoiceFilter(const Voice& v) : v_(v) {}
  float process(float x, float cutoff, float rate) {
    switch (v_.filter) {
      case FilterKind::None: return x;
      case FilterKind::SoftLowPass: pole_.setCutoff(cutoff, rate); return pole_.lowpass(x);
      case FilterKind::SoftHighPass: pole_.setCutoff(cutoff, rate); return pole_.highpass(x);
      default: break;
    }
    svf_.set(cutoff, v_.q, rate);
    Svf::Out o = svf_.process(x);
    if (v_.filter == FilterKind::LowPass) return o.low;
    if (v_.filter == FilterKind::HighPass) return o.high;
    return o.band;
  }
 private:
  const Voice& v_;
  OnePole pole_;
  Svf svf_;
};

}  // namespace

float voiceLength(const Voice& v) { return v.gate + v.env.release; }

void renderVoice(const Voice& v, Clip& clip) {
  float length = voiceLength(v);
  size_t first = static_cast<size_t>(std::max(0.f, v.start) * clip.rate);
  size_t count = static_cast<size_t>(length * clip.rate) + 1;
  if (clip.frames() < first + count) clip.resizeFrames(first + count);

  int copies = std::clamp(v.unison, 1, 7);
  std::vector<double> phase(static_cast<size_t>(copies), 0.0);
  std::vector<double> ratio(static_cast<size_t>(copies), 1.0);
  for (int k = 0; k < copies; ++k) {
    // Three copies with detuneCents 20 sit at -20, 0 and +20 cents; the single-copy case avoids
    // dividing by zero.
    double spread = copies == 1 ? 0.0 : (2.0 * k / (copies - 1) - 1.0) * v.detuneCents;
    ratio[k] = std::pow(2.0, spread / 1200.0);
    phase[k] = copies == 1 ? 0.0 : 0.37 * k;  // staggered phases keep unison from summing to a spike
  }
  Noise noise(v.seed);
  VoiceFilter filter(v);
  // Panning lowers the far side only: pan 0.5 gives left 0.5 and right 1, and the centre leaves
  // both at full level.
  float left = v.pan <= 0.f ? 1.f : 1.f - v.pan, right = v.pan >= 0.f ? 1.f : 1.f + v.pan;
  double shift = std::pow(2.0, v.transpose / 12.0);
  double cutRatio = v.cutoffFrom > 0 ? v.cutoffTo / v.cutoffFrom : 1.0;
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / clip.rate;
    double hz = sweptHz(v, t, length) * shift;
    if (v.vibratoCents > 0.f) hz *= std::pow(2.0, v.vibratoCents / 1200.0 * std::sin(6.2831853 * v.vibratoHz * t));
    float x = 0.f;
    for (int k = 0; k < copies; ++k) {
      double step = hz * ratio[k] / clip.rate;
      x += oscillator(v.wave, phase[k], step, v.duty, noise);
      // The phase is accumulated, not computed from t, so the waveform stays continuous while the
      // pitch moves.
      phase[k] += step;
      if (phase[k] >= 1.0) phase[k] -= std::floor(phase[k]);
    }
    // Detuned copies add up roughly in power, so four are divided by 2, not 4.
    x /= std::sqrt(static_cast<float>(copies));
    // From 2000 to 500 Hz the ratio is 0.25, which gives 1000 Hz halfway through.
    float cutoff = static_cast<float>(v.cutoffFrom * std::pow(cutRatio, std::min(1.f, t / length)));
    x = filter.process(x, cutoff, clip.rate) * adsrLevel(v.env, v.gate, t) * v.gain;
    size_t at = (first + i) * clip.channels;
    if (clip.channels == 1) {
      clip.samples[at] += x;
    } else {
      clip.samples[at] += x * left;
      clip.samples[at + 1] += x * right;
    }
  }
}

}  // namespace synth
