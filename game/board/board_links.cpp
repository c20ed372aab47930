/*
 * Holds the one table of board links, created on demand, and the small helpers that stand beside
 * it.
 */
#include "game/board/board_links.hpp"

#include <algorithm>
#include <array>

#include "game/presentation/audio_manager.hpp"

BoardLinks& boardLinks() {
  // Allocated on first use and never deleted, so the links stay usable while other statics are
  // destroyed at exit.
  static BoardLinks* links = new BoardLinks();
  return *links;
}

void ResetBoardLinks() { boardLinks() = BoardLinks{}; }

bool IsGuideLevel(int level) {
  static constexpr std::array<int, 8> kLevels{1, 6, 11, 21, 37, 61, 81, 101};
  return std::find(kLevels.begin(), kLevels.end(), level) != kLevels.end();
}

void PlayBoardSound(int soundId) {
  const BoardLinks& links = boardLinks();
  if (links.playSound) return links.playSound(soundId);
  AudioManager::instance().PlaySound(soundId);
}
