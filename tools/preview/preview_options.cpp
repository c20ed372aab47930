/*
 * Turns command-line text into colours and sizes, answering malformed input with false.
 */
#include "preview_options.hpp"

#include <cstdio>

#include "eng/core/registry.hpp"

bool ParseHexColor(const std::string& text, eng::Color& out) {
  std::string t = text;
  // The short form doubles each digit, as CSS does: "#223" is "#222233".
  if (t.size() == 4 && t[0] == '#') t = {'#', t[1], t[1], t[2], t[2], t[3], t[3]};
  return eng::detail::parseColor(t, out);
}

bool ParseSize(const std::string& text, eng::Vec2& out) {
  float w = 0, h = 0;
  char tail = 0;
  // The %c catches trailing text: "676x870" fills two fields, "676x870px" fills three and is
  // refused.
  if (std::sscanf(text.c_str(), "%fx%f%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) return false;
  out = {w, h};
  return true;
}
