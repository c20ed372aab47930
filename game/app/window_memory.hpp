// The desktop window's place, size and full-screen state between runs, in the stored
// preferences ("LOCALDATA_WINDOW": "x,y,width,height,fullscreen").
//
//   RestoreWindow(display, keepSize);   // after the window opened
//   RememberWindow(display);            // whenever it may have changed, and at the end
//
// A stored value that does not read back as five numbers is ignored (the window stays
// where it opened). Headless displays are left alone and never stored.
#pragma once
#include <optional>
#include <string>

#include "eng/platform/window.hpp"

// "100,50,600,800,0" and back; nullopt for anything else or sizes below 64.
std::string FormatWindowPlacement(const eng::WindowPlacement& p);
std::optional<eng::WindowPlacement> ParseWindowPlacement(const std::string& text);

// Puts the window where the last run left it. keepSize: the size asked for on the command
// line wins over the stored one (the place and full screen still come back).
void RestoreWindow(eng::Display& display, bool keepSize);
// Stores the window's placement and writes the preferences when it changed.
void RememberWindow(const eng::Display& display);
