// The sounds a path makes. Tile n of a path (the first is 0) plays note n of a rising
// major scale over two octaves, C5 to C7 (sound ids 40-54), and starts over after the top
// note; a path that backs up plays its new tail's note, so the tune steps back down.
// A finger release sounds higher the longer its path: the ordinary, wooden-box, sweep and
// blast sounds each have five higher variants, one step of a pentatonic scale per tile
// beyond three, up to an octave at eight. The clips are made by tools/synth from
// assets/audio_recipes.json (each variant is its base recipe's "series").
#pragma once

inline constexpr int kLinkNoteFirstSound = 40;
inline constexpr int kLinkNotes = 15;

// The note of the tile at `index` in the path.
int LinkNoteSound(int index);
// The variant of release sound `baseSound` for a path of `pathLength` tiles: the base
// sound itself for 3 tiles or fewer, for a sound without variants and for releases that
// are not a finger's (pathLength 0).
int ReleaseSoundForPath(int baseSound, int pathLength);
