/*
 * Parses note and chord names through a shared helper, pitchClass, which reads the letter and
 * accidental and moves the position on; noteNumber then reads an octave from the rest and
 * parseChord a quality. Malformed text yields a marker value instead of an exception, so callers
 * must test for it.
 */
#include "notes.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace synth {
namespace {

// Pitch class of a letter with an optional accidental; advances pos past what it read.
int pitchClass(const std::string& s, size_t& pos) {
  static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (pos >= s.size()) return -1;
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[pos])));
  if (c < 'A' || c > 'G') return -1;
  int pc = kLetters[c - 'A'];
  ++pos;
  if (pos < s.size() && s[pos] == '#') { ++pc; ++pos; }
  else if (pos < s.size() && s[pos] == 'b') { --pc; ++pos; }
  // Wraps both ways: Cb goes from -1 to 11, B# from 12 to 0.
  return (pc + 12) % 12;
}

}  // namespace

int noteNumber(const std::string& name) {
  size_t pos = 0;
  int pc = pitchClass(name, pos);
  if (pc < 0 || pos >= name.size()) return -1;
  // The octave is read from the written letter, so "Cb4" is B3 and "B#3" is C4.
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  // Undoes that wrap: "Cb4" is 60 + 11 - 12 = 59, and "B#3" is 48 + 0 + 12 = 60.
  int shift = 0;
  if (letter == 'C' && name[1] == 'b') shift = -12;
  if (letter == 'B' && name[1] == '#') shift = 12;
  char* end = nullptr;
  long octave = std::strtol(name.c_str() + pos, &end, 10);
  // An octave must be present and end the name, so "C" and "C4x" are rejected.
  if (end == name.c_str() + pos || *end != '\0') return -1;
  return static_cast<int>((octave + 1) * 12 + pc + shift);
}

double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double parseHz(const std::string& text) {
  if (text.empty()) return 0;
  if (std::isdigit(static_cast<unsigned char>(text[0]))) return std::atof(text.c_str());
  int n = noteNumber(text);
  return n < 0 ? 0 : noteHz(n);
}

Chord parseChord(const std::string& name) {
  struct Quality { const char* suffix; std::vector<int> tones; };
  static const Quality kQualities[] = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},    {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},      {"add9", {0, 4, 7, 14}},  {"m9", {0, 3, 7, 10, 14}},
      {"dim", {0, 3, 6}}};
  Chord chord;
  size_t pos = 0;
  int pc = pitchClass(name, pos);
  if (pc < 0) return chord;
  std::string rest = name.substr(pos);
  for (const Quality& q : kQualities) {
    // The whole remainder must match, so "m7" is not taken for "m"; an unknown suffix leaves root
    // at -1.
    if (rest == q.suffix) {
      chord.root = pc;
      chord.intervals = q.tones;
    }
  }
  return chord;
}

}  // namespace synth
