// registerLobbyComponents(): the lobby's and the level start panel's component types, by
// the names their templates use.
#pragma once

void registerLobbyComponents();
