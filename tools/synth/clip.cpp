/*
 * Finishes a rendered clip in place, walking interleaved samples where frame i of channel c sits
 * at i * channels + c. The steps keep no state between calls, but their order matters: removeDc
 * changes the peak that normalise measures, and fadeEdges lays its ramps on the ends the clip has
 * at that moment, so length changes belong before it.
 */
#include "clip.hpp"

#include <algorithm>
#include <cmath>

#include "dsp.hpp"

namespace synth {

float peak(const Clip& clip) {
  float p = 0.f;
  for (float s : clip.samples) p = std::max(p, std::fabs(s));
  return p;
}

float meanOf(const Clip& clip, int channel) {
  size_t n = clip.frames();
  if (n == 0) return 0.f;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += clip.samples[i * clip.channels + channel];
  return static_cast<float>(sum / static_cast<double>(n));
}

void removeDc(Clip& clip) {
  for (int c = 0; c < clip.channels; ++c) {
    // A fresh filter per channel keeps the left channel's state out of the right.
    OnePole hp;
    hp.setCutoff(20.f, clip.rate);
    for (size_t i = 0; i < clip.frames(); ++i) {
      float& s = clip.samples[i * clip.channels + c];
      s = hp.highpass(s);
    }
  }
}

void normalise(Clip& clip, float peakDb) {
  float p = peak(clip);
  if (p <= 0.f) return;
  // For example, -3 dB is 0.708, so a peak of 0.5 gives a gain of 1.416.
  float gain = std::pow(10.f, peakDb / 20.f) / p;
  for (float& s : clip.samples) s *= gain;
}

void fadeEdges(Clip& clip, float fadeIn, float fadeOut) {
  size_t n = clip.frames();
  // The + 1 keeps the divisor above zero and silences the edge frame even for a fade of 0 seconds.
  size_t in = std::min(n, static_cast<size_t>(fadeIn * clip.rate) + 1);
  size_t out = std::min(n, static_cast<size_t>(fadeOut * clip.rate) + 1);
  for (size_t i = 0; i < n; ++i) {
    float g = 1.f;
    if (i < in) g = std::min(g, static_cast<float>(i) / static_cast<float>(in));
    if (i + out >= n) g = std::min(g, static_cast<float>(n - 1 - i) / static_cast<float>(out));
    for (int c = 0; c < clip.channels; ++c) clip.samples[i * clip.channels + c] *= g;
  }
}

void foldLoop(Clip& clip, size_t loopFrames) {
  if (loopFrames == 0) return;
  size_t n = clip.frames();
  size_t ch = static_cast<size_t>(clip.channels);
  // The modulo lets a tail longer than the loop wrap repeatedly: with 100 loop frames, frame 250
  // lands on 50.
  for (size_t i = loopFrames; i < n; ++i) {
    for (size_t c = 0; c < ch; ++c) clip.samples[(i % loopFrames) * ch + c] += clip.samples[i * ch + c];
  }
  clip.resizeFrames(loopFrames);
}

void trimTail(Clip& clip, float threshold, float minSeconds) {
  size_t keep = clip.frames();
  size_t minFrames = static_cast<size_t>(minSeconds * clip.rate);
  size_t ch = static_cast<size_t>(clip.channels);
  while (keep > minFrames) {
    bool quiet = true;
    for (size_t c = 0; c < ch; ++c) quiet = quiet && std::fabs(clip.samples[(keep - 1) * ch + c]) < threshold;
    if (!quiet) break;
    --keep;
  }
  clip.resizeFrames(keep);
}

}  // namespace synth
