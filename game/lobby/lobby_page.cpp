/*
 * Turns a page index into its name, checking the range first.
 */
#include "game/lobby/lobby_page.hpp"

const char* LobbyPageName(int page) {
  static const char* const kNames[] = {"Shop", "Main", "Rank"};
  return page >= 0 && page < 3 ? kNames[page] : "";
}
