/*
 * Scans an SVG's text for its first "<svg" tag and works out a size from that tag's attributes,
 * without parsing XML. The tag text is cut out first, then attribute values are picked from it by
 * name and read as numbers. A missing attribute comes back empty, which the number readers reject,
 * so failures end as nullopt.
 */
#include "eng/platform/internal/svg_size.hpp"

#include <cctype>
#include <cstdlib>
#include <string>

namespace eng::detail {
namespace {

// Value of attribute `name` inside the tag text, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    // The name must begin the tag text or follow white space, so a search for "width" passes over
    // the tail of "stroke-width".
    const bool startsWord = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    size_t p = pos + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (startsWord && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        const char quote = tag[p];
        const size_t end = tag.find(quote, p + 1);
        if (end != std::string_view::npos) return tag.substr(p + 1, end - p - 1);
      }
    }
    pos += name.size();
  }
  return {};
}

// A positive length in user units; nullopt for percentages and junk.
std::optional<float> length(std::string_view text) {
  if (text.empty() || text.find('%') != std::string_view::npos) return std::nullopt;
  const std::string s(text);
  char* end = nullptr;
  // strtof stops at the first character it cannot use, so "24px" gives 24. With no number at all,
  // end stays at the start of the text.
  const float v = std::strtof(s.c_str(), &end);
  if (end == s.c_str() || !(v > 0)) return std::nullopt;
  return v;
}

std::optional<Vec2> viewBoxSize(std::string_view viewBox) {
  std::string s(viewBox);
  for (char& c : s)
    if (c == ',') c = ' ';
  float v[4];
  const char* p = s.c_str();
  // Four numbers are needed though only the last two are kept: "0,0,24,16" gives 24 by 16.
  for (float& x : v) {
    char* end = nullptr;
    x = std::strtof(p, &end);
    if (end == p) return std::nullopt;
    p = end;
  }
  if (!(v[2] > 0 && v[3] > 0)) return std::nullopt;
  return Vec2{v[2], v[3]};
}

}  // namespace

std::optional<Vec2> svgNaturalSize(std::string_view svg) {
  size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return std::nullopt;
  const size_t end = svg.find('>', start);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view tag = svg.substr(start + 4, end - start - 4);
  const auto w = length(attribute(tag, "width"));
  const auto h = length(attribute(tag, "height"));
  if (w && h) return Vec2{*w, *h};
  return viewBoxSize(attribute(tag, "viewBox"));
}

}  // namespace eng::detail
