// Musical names to numbers: note names ("C4", "F#5", "Bb2") to MIDI numbers and hertz
// (A4 = 440 Hz, equal temperament), and chord names ("Am7", "Fmaj7", "Gsus4") to a root
// and the semitone offsets of their tones.
// Not supported: double sharps/flats, slash chords, microtonal names.
#pragma once
#include <string>
#include <vector>

namespace synth {

// MIDI number of a note name, e.g. "A4" -> 69, "C#3" -> 49; -1 if the name is malformed.
int noteNumber(const std::string& name);
// Frequency in Hz of a MIDI number (69 -> 440).
double noteHz(double midi);
// Frequency of a note name, or of a plain number given as text ("440"); 0 when malformed.
double parseHz(const std::string& text);

struct Chord {
  int root = -1;                // pitch class 0..11 (C = 0), -1 if malformed
  std::vector<int> intervals;   // semitones above the root, ascending, first is 0
};
// Chord from a name: root letter, optional #/b, then one of "", "m", "7", "maj7", "m7",
// "sus2", "sus4", "add9", "m9", "dim"; e.g. "Am7" -> root 9, {0,3,7,10}.
Chord parseChord(const std::string& name);

}  // namespace synth
