// A clip being made: interleaved float frames plus the finishing steps every clip goes
// through before it is written (DC removal, loudness, edge fades, loop folding).
// Not supported: resampling, channel counts other than 1 and 2.
#pragma once
#include <cstddef>
#include <vector>

namespace synth {

struct Clip {
  int channels = 1;                // 1 mono, 2 stereo (left, right interleaved)
  float rate = 44100.f;            // frames per second
  std::vector<float> samples;      // channels * frames values, nominally -1..1

  size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
  void resizeFrames(size_t n) { samples.resize(n * static_cast<size_t>(channels), 0.f); }
  float seconds() const { return static_cast<float>(frames()) / rate; }
};

// Largest absolute sample value (0 for silence).
float peak(const Clip& clip);
// Mean of all samples of one channel: 0 for a clip without DC offset.
float meanOf(const Clip& clip, int channel);
// Removes DC and sub-audio rumble with a gentle high-pass (about 20 Hz).
void removeDc(Clip& clip);
// Scales so the peak is at peakDb dBFS (usually -3 for effects, -8 for music).
void normalise(Clip& clip, float peakDb);
// Fades in over fadeIn and out over fadeOut seconds (usually 0.002 / 0.01) so the clip
// starts and ends at exactly zero.
void fadeEdges(Clip& clip, float fadeIn, float fadeOut);
// Makes a seamless loop of loopFrames: everything rendered past the loop end (echo and
// release tails) is mixed back onto the loop start, then the clip is cut to loopFrames.
void foldLoop(Clip& clip, size_t loopFrames);
// Cuts trailing near-silence (below threshold) but keeps at least minSeconds.
void trimTail(Clip& clip, float threshold, float minSeconds);

}  // namespace synth
