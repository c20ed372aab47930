// Developer mode: test controls (the lobby's gold button, the settings panel's entry to
// the developer panel "wndgm") exist only when the game was started with it
// (`linkfall --developer`). Off unless the start-up configuration turns it on.
#pragma once

bool DeveloperMode();
void SetDeveloperMode(bool on);
