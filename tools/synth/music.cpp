/*
 * Turns a song's JSON into a flat list of timed voices. readSong sets tempo, bars and chords
 * first, because the tracks depend on them. For each track, makeTrack then builds the base voices,
 * and playPattern, playChords or playMelody walks the song in beats and calls emit, which appends
 * copies of the bases with times in seconds. A malformed chord, melody note or track kind throws
 * and ends the whole song.
 */
#include "music.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "notes.hpp"

namespace synth {
namespace {

using nlohmann::json;

struct Song {
  float beat = 0.5f;          // seconds per beat
  int beatsPerBar = 4;
  int bars = 8;
  std::vector<Chord> chords;  // one per bar, cycling
};

// Holds a reference to the track's JSON, so the song document must outlive it. toBar is exclusive.
struct Track {
  const json& trackDef;
  std::vector<Voice> bases;   // one per listed preset, with the track's fields applied
  int fromBar, toBar;
};

const Chord& chordAt(const Song& s, float beat) {
  // With 4 beats per bar, beat 9 is in bar 2, which takes chord 0 again when two chords are
  // listed.
  size_t bar = static_cast<size_t>(beat / static_cast<float>(s.beatsPerBar));
  return s.chords[bar % s.chords.size()];
}

// MIDI numbers of the chord's tones, close-voiced within the octave starting at C(octave).
std::vector<int> voiced(const Chord& c, int octave) {
  std::vector<int> tones;
  // Am7 in octave 4 has base 60 and root 9: its tones fold to 69, 60, 64, 67 and sort to 60, 64,
  // 67, 69.
  int base = (octave + 1) * 12;
  for (int iv : c.intervals) tones.push_back(base + (c.root + iv) % 12);
  std::sort(tones.begin(), tones.end());
  return tones;
}

bool inRange(const Song& s, const Track& t, float beat) {
  int bar = static_cast<int>(beat / static_cast<float>(s.beatsPerBar));
  return bar >= t.fromBar && bar < t.toBar;
}

void emit(const Track& t, const Song& s, float beat, float lengthBeats, double midi, float gain,
          std::vector<Voice>& out) {
  for (const Voice& base : t.bases) {
    Voice v = base;
    v.start = beat * s.beat;
    v.gate = lengthBeats * s.beat;
    // A negative midi keeps the preset's own pitch, as drums need. Otherwise the sweep ratio is
    // kept: a preset going from 200 to 100 Hz, played at A4, goes from 440 to 220.
    if (midi >= 0) v.freqTo = v.freqFrom = noteHz(midi) * (base.freqTo / base.freqFrom);
    v.gain *= gain;
    // Seeding by start time in sixteenths of a beat varies the noise between hits yet repeats it
    // exactly on the next run.
    v.seed = base.seed * 7919u + static_cast<uint32_t>(beat * 16.f);
    out.push_back(v);
  }
}

// Hit level of a pattern character; 0 for a rest.
float hitGain(char c) { return c == '.' ? 0.f : (c == 'o' ? 0.5f : 1.f); }

void playPattern(const Track& t, const Song& s, bool bass, std::vector<Voice>& out) {
  std::string pattern = t.trackDef.at("pattern");
  float step = t.trackDef.value("step", 0.25f), length = t.trackDef.value("length", step * 0.9f);
  int octave = t.trackDef.value("octave", 2);
  float total = static_cast<float>(s.bars * s.beatsPerBar);
  size_t i = 0;
  // The small margin stops rounding in the summed beats from adding a step at the song's end. i
  // also advances over rests and excluded bars, so the pattern stays aligned to the song's start,
  // not to from_bar.
  for (float beat = 0.f; beat < total - 1e-4f; beat += step, ++i) {
    char c = pattern[i % pattern.size()];
    if (hitGain(c) == 0.f || !inRange(s, t, beat)) continue;
    double midi = -1;
    if (bass) {
      const Chord& ch = chordAt(s, beat);
      // Octave 2 with root 9 gives 45; 'f' makes it 52 and 'u' 57.
      midi = (octave + 1) * 12 + ch.root + (c == 'f' ? 7 : 0) + (c == 'u' ? 12 : 0);
    }
    emit(t, s, beat, length, midi, hitGain(c), out);
  }
}

void playChords(const Track& t, const Song& s, bool arp, std::vector<Voice>& out) {
  int octave = t.trackDef.value("octave", 4);
  float every = t.trackDef.value(arp ? "step" : "every", arp ? 0.5f : 4.f);
  float length = t.trackDef.value("length", every);
  std::vector<int> order = t.trackDef.value("order", std::vector<int>{0, 1, 2, 1});
  float total = static_cast<float>(s.bars * s.beatsPerBar);
  size_t i = 0;
  for (float beat = 0.f; beat < total - 1e-4f; beat += every, ++i) {
    if (!inRange(s, t, beat)) continue;
    std::vector<int> tones = voiced(chordAt(s, beat), octave);
    if (!arp) {
      // Dividing by the root of the tone count evens out loudness between chords: four tones get
      // 0.5 each.
      for (int m : tones) emit(t, s, beat, length, m, 1.f / std::sqrt(static_cast<float>(tones.size())), out);
      continue;
    }
    int idx = order[i % order.size()];
    if (idx < 0) continue;  // a negative index is a rest in the arpeggio
    int n = static_cast<int>(tones.size());
    // With three tones, index 4 plays tone 1 an octave higher.
    emit(t, s, beat, length, tones[idx % n] + 12 * (idx / n), 1.f, out);
  }
}

void playMelody(const Track& t, const Song& s, std::vector<Voice>& out) {
  std::istringstream in(t.trackDef.at("notes").get<std::string>());
  std::vector<std::pair<int, float>> line;  // MIDI (-1 rest), beats
  for (std::string tok; in >> tok;) {
    size_t colon = tok.find(':');
    if (colon == std::string::npos) throw std::runtime_error("melody token without ':' " + tok);
    std::string note = tok.substr(0, colon);
    int midi = note == "-" ? -1 : noteNumber(note);
    if (note != "-" && midi < 0) throw std::runtime_error("bad melody note " + note);
    line.emplace_back(midi, std::stof(tok.substr(colon + 1)));
  }
  if (line.empty()) return;
  float total = static_cast<float>(s.bars * s.beatsPerBar);
  // Unlike a pattern, a melody starts its first note at from_bar.
  float beat = static_cast<float>(t.fromBar * s.beatsPerBar), legato = t.trackDef.value("legato", 0.9f);
  bool repeat = t.trackDef.value("repeat", false);
  for (size_t i = 0; beat < total - 1e-4f; ++i) {
    if (i == line.size()) {
      if (!repeat) break;
      i = 0;
    }
    auto [midi, beats] = line[i];
    // Legato shortens only the sounding part; the next note still starts after the full beats, and
    // rests advance time too.
    if (midi >= 0 && inRange(s, t, beat)) emit(t, s, beat, beats * legato, midi, 1.f, out);
    beat += beats;
  }
}

Track makeTrack(const json& trackDef, const Presets& presets, const Song& s) {
  Track t{trackDef, {}, trackDef.value("from_bar", 0), trackDef.value("to_bar", s.bars)};
  // What is left after removing the sequencing keys is read as voice fields, so a new track key
  // must join this list.
  json fields = trackDef;
  for (const char* k : {"use", "play", "pattern", "notes", "order", "step", "every", "length",
                        "octave", "from_bar", "to_bar", "repeat", "legato"}) fields.erase(k);
  std::vector<std::string> names;
  if (trackDef.at("use").is_array()) names = trackDef["use"].get<std::vector<std::string>>();
  else names.push_back(trackDef["use"]);
  for (const std::string& n : names) {
    json one = fields;
    one["use"] = n;
    readVoices(one, presets, t.bases);
  }
  return t;
}

}  // namespace

Recipe readSong(const json& song, const Presets& presets) {
  Recipe r;
  r.id = song.at("id");
  r.name = song.at("name");
  r.type = ClipType::Music;
  r.channels = song.value("channels", 2);
  r.rate = song.value("rate", 44100.f);
  r.peakDb = song.value("peak_db", -8.f);
  Song s;
  // At 120 bpm a beat lasts 0.5 s, so 8 bars of 4 beats loop after 16 s.
  s.beat = 60.f / song.at("bpm").get<float>();
  s.beatsPerBar = song.value("beats_per_bar", 4);
  s.bars = song.at("bars");
  for (const std::string c : song.at("chords")) {
    Chord ch = parseChord(c);
    if (ch.root < 0) throw std::runtime_error("bad chord " + c);
    s.chords.push_back(ch);
  }
  r.loopSeconds = static_cast<float>(s.bars * s.beatsPerBar) * s.beat;
  if (song.contains("echo")) {
    const json& e = song["echo"];
    r.echoLeft = {e.at("left").at("time"), e["left"].value("feedback", 0.3f), e["left"].value("mix", 0.3f)};
    r.echoRight = {e.at("right").at("time"), e["right"].value("feedback", 0.3f), e["right"].value("mix", 0.3f)};
  }
  for (const json& trackDef : song.at("tracks")) {
    Track t = makeTrack(trackDef, presets, s);
    std::string play = trackDef.at("play");
    if (play == "chord" || play == "arp") playChords(t, s, play == "arp", r.voices);
    else if (play == "bass" || play == "drum") playPattern(t, s, play == "bass", r.voices);
    else if (play == "melody") playMelody(t, s, r.voices);
    else throw std::runtime_error("unknown track kind " + play);
  }
  // Includes all presets, so editing any of them changes the source of every song.
  r.source = song.dump() + presets.dump();
  return r;
}

}  // namespace synth
