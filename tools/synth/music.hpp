// The sequencer: turns a song recipe (tempo, one chord per bar, tracks of patterns) into
// voices, so that a whole music loop is data. Track kinds ("play"):
//   "chord"  — the bar's chord, close-voiced in "octave", every "every" beats
//   "arp"    — the chord's tones in "order" (indices; past the last tone go up an octave)
//   "bass"   — "pattern" of x (root), f (fifth), u (octave up), o (soft root), . (rest)
//   "drum"   — "pattern" of x (hit), o (soft hit), . (rest); "use" may list several voices
//   "melody" — "notes" text of NOTE:beats tokens, "-:beats" for a rest
// Patterns step "step" beats per character and repeat through the song; "from_bar" and
// "to_bar" limit a track to some bars. Any voice field of recipe.hpp in a track applies
// to all its notes. Not supported: tempo changes, swing, per-note velocities beyond x/o.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "recipe.hpp"

namespace synth {

// A music recipe from its JSON: stereo by default, loopSeconds = bars * beats per bar * 60 / bpm.
Recipe readSong(const nlohmann::json& song, const Presets& presets);

}  // namespace synth
