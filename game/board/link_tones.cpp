/*
 * Maps a tile's index or a path's length to a sound id by arithmetic, keeping no state.
 */
#include "game/board/link_tones.hpp"

#include <algorithm>
#include <array>

namespace {
constexpr int kPlainPath = 3;
constexpr int kVariants = 5;

struct Variants {
  int base, first;  // the base sound and its first higher variant
};
constexpr std::array<Variants, 4> kReleaseVariants{{{14, 61}, {12, 71}, {3, 81}, {4, 91}}};
}  // namespace

// Clamping first keeps a negative index from giving an id below 40.
int LinkNoteSound(int index) { return kLinkNoteFirstSound + std::max(index, 0) % kLinkNotes; }

int ReleaseSoundForPath(int baseSound, int pathLength) {
  // Five tiles give step 2, so base 14 becomes 62.
  const int step = std::min(pathLength - kPlainPath, kVariants);
  if (step <= 0) return baseSound;
  for (const Variants& v : kReleaseVariants)
    if (v.base == baseSound) return v.first + step - 1;
  return baseSound;
}
