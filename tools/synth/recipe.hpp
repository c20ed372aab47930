// Sound recipes: the data that says how each clip of the game is made, read from JSON
// (assets/audio_recipes.json). A recipe becomes a flat list of voices plus finishing
// settings; rendering a recipe always gives the same samples.
//
// JSON of one voice (every field optional; "use" starts from a named preset):
//   {"use": "bell", "wave": "sine|square|saw|triangle|noise", "duty": 0.5,
//    "freq": 440 | "C5" | [from, to], "sweep": "exp|lin", "sweep_time": 0.1,
//    "transpose": 12,
//    "vibrato": [hz, cents], "unison": [copies, cents], "start": 0, "gate": 0.1,
//    "adsr": [attack, decay, sustain, release], "gain_db": -6, "pan": 0,
//    "filter": {"kind": "lowpass|highpass|bandpass|soft_lowpass|soft_highpass",
//               "cutoff": hz | [from, to], "q": 0.7}, "seed": 1,
//    "notes": ["C5", "E5"], "step": 0.06, "gain_step_db": -1}
// "notes" makes one voice per note, each "step" seconds after the last.
// Not supported: expressions, includes, per-note envelopes inside "notes".
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "voice.hpp"

namespace synth {

struct Echo {
  float time = 0.f, feedback = 0.f, mix = 0.f;  // s, 0..0.95, 0..1; time 0 means none
};

enum class ClipType { Effect = 0, Music = 1 };

struct Recipe {
  int id = 0;                 // sound id of the audio table
  std::string name;           // clip name, "sfx_<id>_<word>" or "music_<id>_<word>"
  ClipType type = ClipType::Effect;
  int channels = 1;
  float rate = 44100.f;
  float peakDb = -3.f;        // loudest sample after normalising, dBFS
  float loopSeconds = 0.f;    // music: exact loop length; effects: 0
  Echo echoLeft, echoRight;   // mono clips use echoLeft
  std::vector<Voice> voices;
  std::string source;         // the recipe's JSON text, for change detection
};

// Voice presets by name, from the "voices" object of the recipes file.
using Presets = nlohmann::json;

// Reads one voice (or, with "notes", several) and appends them to out. Throws
// std::runtime_error with the field's name on a malformed value.
void readVoices(const nlohmann::json& j, const Presets& presets, std::vector<Voice>& out);
// Reads every recipe ("effects" and "music") of a recipes file's JSON.
std::vector<Recipe> readRecipes(const nlohmann::json& file);

}  // namespace synth
