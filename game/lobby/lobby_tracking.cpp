/*
 * Holds the one shared hook set, created on first use.
 */
#include "game/lobby/lobby_tracking.hpp"

LobbyTracking& lobbyTracking() {
  static LobbyTracking hooks;
  return hooks;
}
