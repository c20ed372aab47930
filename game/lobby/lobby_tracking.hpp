// Where the lobby hands its play reports over: starting a game from the lobby, opening
// the level map, and the first-login report one frame after the lobby starts. The
// analytics service installs these; until then (and in tests that leave them empty) the
// reports are dropped.
//
//   lobbyTracking().levelPanelClick = [] { ... };
#pragma once
#include <functional>

struct LobbyTracking {
  std::function<void()> startGame;        // the lobby's start button was pressed
  std::function<void()> levelPanelClick;  // the level map was opened (at most once a second)
  std::function<void()> firstLogin;       // the lobby is up
};

LobbyTracking& lobbyTracking();

// Calls the hook when it is set.
inline void Track(const std::function<void()>& hook) {
  if (hook) hook();
}
