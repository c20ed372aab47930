/*
 * Turns the recipes JSON into Recipe structs with flat voice lists. Effects are read here and
 * music entries are handed to readSong, both with the same presets. A voice is built in layers:
 * the defaults of Voice, then the named preset, then the entry's own fields, and last one copy per
 * note if it lists notes. Malformed input throws, so no partial list is returned.
 */
#include "recipe.hpp"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "music.hpp"
#include "notes.hpp"

namespace synth {
namespace {

using nlohmann::json;

// Amplitude scale: 0 dB gives 1, -6 dB about 0.5 and -20 dB gives 0.1.
float dbToGain(float db) { return std::pow(10.f, db / 20.f); }

// Takes a number as Hz and a string through parseHz; zero and negative results are rejected.
double readHz(const json& v) {
  double hz = v.is_number() ? v.get<double>() : parseHz(v.get<std::string>());
  if (hz <= 0) throw std::runtime_error("bad frequency " + v.dump());
  return hz;
}

Wave readWave(const std::string& s) {
  if (s == "sine") return Wave::Sine;
  if (s == "square") return Wave::Square;
  if (s == "saw") return Wave::Saw;
  if (s == "triangle") return Wave::Triangle;
  if (s == "noise") return Wave::Noise;
  throw std::runtime_error("unknown wave " + s);
}

FilterKind readFilter(const std::string& s) {
  if (s == "lowpass") return FilterKind::LowPass;
  if (s == "highpass") return FilterKind::HighPass;
  if (s == "bandpass") return FilterKind::BandPass;
  if (s == "soft_lowpass") return FilterKind::SoftLowPass;
  if (s == "soft_highpass") return FilterKind::SoftHighPass;
  throw std::runtime_error("unknown filter " + s);
}

// Fields of j (after its preset) applied over v.
void applyFields(const json& j, Voice& v) {
  // An absent field keeps what v already holds, which is what lets a second call layer over the
  // first.
  if (j.contains("wave")) v.wave = readWave(j["wave"]);
  v.duty = j.value("duty", v.duty);
  if (j.contains("freq")) {
    // A single value sets both ends, so it also cancels a sweep inherited from the preset.
    const json& f = j["freq"];
    v.freqFrom = readHz(f.is_array() ? f.at(0) : f);
    v.freqTo = readHz(f.is_array() ? f.at(1) : f);
  }
  // Anything other than "lin" selects the exponential sweep.
  if (j.contains("sweep")) v.sweepExp = j["sweep"] != "lin";
  v.sweepTime = j.value("sweep_time", v.sweepTime);
  v.transpose = j.value("transpose", v.transpose);
  if (j.contains("vibrato")) { v.vibratoHz = j["vibrato"].at(0); v.vibratoCents = j["vibrato"].at(1); }
  if (j.contains("unison")) { v.unison = j["unison"].at(0); v.detuneCents = j["unison"].at(1); }
  v.start = j.value("start", v.start);
  v.gate = j.value("gate", v.gate);
  if (j.contains("adsr")) {
    const json& a = j["adsr"];
    v.env = {a.at(0), a.at(1), a.at(2), a.at(3)};
  }
  if (j.contains("gain_db")) v.gain = dbToGain(j["gain_db"]);
  v.pan = j.value("pan", v.pan);
  if (j.contains("filter")) {
    const json& f = j["filter"];
    v.filter = readFilter(f.at("kind"));
    const json& c = f.at("cutoff");
    v.cutoffFrom = c.is_array() ? c.at(0).get<float>() : c.get<float>();
    v.cutoffTo = c.is_array() ? c.at(1).get<float>() : c.get<float>();
    v.q = f.value("q", v.q);
  }
  v.seed = j.value("seed", v.seed);
}

Echo readEcho(const json& j) {
  // The default Echo has time 0, which means no echo. When an echo is given, its time is required.
  if (j.is_null()) return {};
  return {j.at("time"), j.value("feedback", 0.3f), j.value("mix", 0.3f)};
}

}  // namespace

void readVoices(const json& j, const Presets& presets, std::vector<Voice>& out) {
  Voice v;
  if (j.contains("use")) {
    std::string name = j["use"];
    if (!presets.contains(name)) throw std::runtime_error("unknown voice preset " + name);
    // Only the sound fields of a preset take effect: a "use", "notes", "step" or "gain_step_db"
    // inside it is ignored.
    applyFields(presets[name], v);
  }
  applyFields(j, v);
  if (!j.contains("notes")) {
    out.push_back(v);
    return;
  }
  float step = j.value("step", 0.1f), gainStep = dbToGain(j.value("gain_step_db", 0.f));
  const json& notes = j["notes"];
  for (size_t i = 0; i < notes.size(); ++i) {
    Voice n = v;
    // A note replaces both sweep ends, so voices made from notes hold a steady pitch before
    // transpose and vibrato.
    n.freqFrom = n.freqTo = readHz(notes[i]);
    // With start 0.5 and step 0.06, the third note starts at 0.62 s.
    n.start = v.start + step * static_cast<float>(i);
    // The gain step compounds: at -6 dB per note, the gains are about 1, 0.5 and 0.25 times the
    // voice's own.
    n.gain = v.gain * std::pow(gainStep, static_cast<float>(i));
    n.seed = v.seed + static_cast<uint32_t>(i);
    out.push_back(n);
  }
}

std::vector<Recipe> readRecipes(const json& file) {
  const json& presets = file.contains("voices") ? file["voices"] : json::object();
  std::vector<Recipe> recipes;
  for (const json& e : file.value("effects", json::array())) {
    Recipe r;
    r.id = e.at("id");
    r.name = e.at("name");
    r.rate = e.value("rate", 44100.f);
    r.peakDb = e.value("peak_db", -3.f);
    r.echoLeft = readEcho(e.value("echo", json()));
    for (const json& v : e.at("voices")) readVoices(v, presets, r.voices);
    // The text includes all presets, so editing any one of them changes the hash of every effect,
    // even those that don't use it.
    r.source = e.dump() + presets.dump();
    recipes.push_back(std::move(r));
  }
  for (const json& m : file.value("music", json::array())) recipes.push_back(readSong(m, presets));
  return recipes;
}

}  // namespace synth
