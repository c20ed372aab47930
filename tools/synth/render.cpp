/*
 * Mixes a recipe's voices into one clip and finishes it, and hashes recipes so that unchanged ones
 * can be recognised. Voices add into the shared clip, which is then lengthened for the echoes
 * before they are applied. Music and effects part ways after that, but both end with normalising,
 * so the peak level holds for the finished samples.
 */
#include "render.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace synth {
namespace {

float echoTail(const Echo& e) {
  if (e.time <= 0.f) return 0.f;
  // Counts the repeats until the level falls to a thousandth: feedback 0.5 needs 10, so a 0.2 s
  // echo gets 2 s. The lower clamp keeps the logarithm finite at feedback 0, and the cap of 40
  // limits very slow decays.
  float fb = std::clamp(e.feedback, 0.05f, 0.95f);
  return e.time * std::min(40.f, std::ceil(-3.f / std::log10(fb)));
}

void applyEchoTo(Clip& clip, int channel, const Echo& e) {
  if (e.time > 0.f) applyEcho(clip.samples, clip.channels, channel, clip.rate, e.time, e.feedback, e.mix);
}

}  // namespace

Clip renderRecipe(const Recipe& recipe) {
  Clip clip;
  clip.channels = recipe.channels;
  clip.rate = recipe.rate;
  for (const Voice& v : recipe.voices) renderVoice(v, clip);
  // Room for the echoes to die away (about -60 dB) before folding or trimming.
  float tail = std::max(echoTail(recipe.echoLeft), echoTail(recipe.echoRight));
  clip.resizeFrames(clip.frames() + static_cast<size_t>(tail * clip.rate));
  applyEchoTo(clip, 0, recipe.echoLeft);
  if (clip.channels == 2) applyEchoTo(clip, 1, recipe.echoRight);
  if (recipe.type == ClipType::Music) {
    foldLoop(clip, static_cast<size_t>(std::lround(recipe.loopSeconds * clip.rate)));
    removeDc(clip);
    normalise(clip, recipe.peakDb);
    return clip;
  }
  removeDc(clip);
  // The threshold follows the clip's own peak, about 66 dB below it, because normalising comes
  // later.
  trimTail(clip, peak(clip) * 0.0005f, 0.03f);
  // Fading before normalising keeps a sharp attack at the promised peak.
  fadeEdges(clip, 0.002f, 0.012f);
  normalise(clip, recipe.peakDb);
  return clip;
}

std::string recipeHash(const Recipe& recipe) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  };
  mix(recipe.source);
  mix(kSynthVersion);
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace synth
