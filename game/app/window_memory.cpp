/*
 * Turns a window placement into one line of text and back, and carries it between runs through the
 * preferences. Restoring checks the text before it touches the display; remembering compares with
 * the stored text first, so an unchanged window causes no write.
 */
#include "game/app/window_memory.hpp"

#include <cstdio>

#include "game/data/pref_keys.hpp"

std::string FormatWindowPlacement(const eng::WindowPlacement& p) {
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.width) + "," +
         std::to_string(p.height) + "," + (p.fullScreen ? "1" : "0");
}

std::optional<eng::WindowPlacement> ParseWindowPlacement(const std::string& text) {
  eng::WindowPlacement p;
  int full = 0, used = 0;
  // %n stores the number of characters read and does not count as a field, so "100,50,600,800,0x"
  // yields five fields but is refused, because used is 16 and the size 17.
  if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d%n", &p.x, &p.y, &p.width, &p.height, &full, &used) != 5 ||
      used != static_cast<int>(text.size()))
    return std::nullopt;
  if (p.width < 64 || p.height < 64 || (full != 0 && full != 1)) return std::nullopt;
  p.fullScreen = full == 1;
  return p;
}

void RestoreWindow(eng::Display& display, bool keepSize) {
  if (display.headless()) return;
  std::optional<eng::WindowPlacement> stored = ParseWindowPlacement(eng::prefs().getString(PrefKeys::WINDOW, ""));
  if (!stored) return;
  if (keepSize) {
    const eng::WindowPlacement now = display.placement();
    stored->width = now.width;
    stored->height = now.height;
  }
  display.setPlacement(*stored);
}

void RememberWindow(const eng::Display& display) {
  if (display.headless() || !display.isOpen()) return;
  const std::string text = FormatWindowPlacement(display.placement());
  if (eng::prefs().getString(PrefKeys::WINDOW, "") == text) return;
  eng::prefs().setString(PrefKeys::WINDOW, text);
  PersistPrefs();
}
