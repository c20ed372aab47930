// The fonts pack holds the DejaVu fonts cut down to the characters the game writes
// (tools/fonts/subset_font.py). Guards: every character of every shipped text has a glyph
// in both fonts, and the cut fonts draw every shipped text exactly as the whole system
// fonts do (same size, same pixels), plain, synthetic bold and outlined.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform_fixture.hpp"

namespace fs = std::filesystem;

namespace {

const char* const kFonts[] = {"DejaVuSans", "DejaVuSans-Bold"};
const std::string kSystemFonts = "/usr/share/fonts/truetype/dejavu/";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Language columns the game does not offer: the fonts have no CJK glyphs at all.
bool unoffered(const std::string& key) { return key.rfind("L_ZH", 0) == 0; }

void collectStrings(const nlohmann::json& v, std::set<std::string>& out) {
  if (v.is_string()) out.insert(v.get<std::string>());
  else if (v.is_array())
    for (const auto& x : v) collectStrings(x, out);
  else if (v.is_object())
    for (const auto& [key, x] : v.items())
      if (!unoffered(key)) collectStrings(x, out);
}

// Every string of every JSON file of the built packs (texts, templates, configs, levels).
std::set<std::string> shippedStrings() {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(LINKFALL_PACK_DIR))
    if (e.is_regular_file() && e.path().extension() == ".json")
      collectStrings(nlohmann::json::parse(readFile(e.path())), out);
  return out;
}

// The lines a label can show: texts split at line breaks, plus what the code composes
// (numbers, counts, prices, "x2", "3/5", "+50").
std::vector<std::string> shownLines() {
  std::set<std::string> lines = {"0123456789", "+50 x2 3/5 $0.99 LEVEL 120", "Fran\u00e7ais Deutsch English"};
  for (const std::string& s : shippedStrings()) {
    std::size_t from = 0;
    while (from <= s.size()) {
      const std::size_t nl = std::min(s.find('\n', from), s.size());
      if (nl > from) lines.insert(s.substr(from, nl - from));
      from = nl + 1;
    }
  }
  return {lines.begin(), lines.end()};
}

std::u32string codepoints(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = utf8[i];
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = cp << 6 | (utf8[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Why two renderings differ, or "" when they are the same size and pixels.
std::string difference(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b) return a == b ? "" : "one of them did not render";
  if (a->w != b->w || a->h != b->h)
    return std::to_string(a->w) + "x" + std::to_string(a->h) + " against " + std::to_string(b->w) + "x" +
           std::to_string(b->h);
  int differing = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      differing += std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch + 4 * x,
                               static_cast<const char*>(b->pixels) + y * b->pitch + 4 * x, 4) != 0;
  return differing ? std::to_string(differing) + " pixels differ" : "";
}

class FontSubset : public eng::test::PlatformTest {
 protected:
  static std::string packFont(const char* name) {
    return std::string(LINKFALL_PACK_DIR) + "/fonts/" + name + ".ttf";
  }
  static TTF_Font* open(const std::string& path, int px) {
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    EXPECT_NE(f, nullptr) << path << ": " << TTF_GetError();
    return f;
  }
};

TEST_F(FontSubset, EveryShippedCharacterHasAGlyph) {
  std::set<char32_t> wanted;
  for (char32_t c = 0x20; c < 0x7F; ++c) wanted.insert(c);  // whatever the code composes
  const std::set<std::string> shipped = shippedStrings();
  ASSERT_GT(shipped.size(), 500u) << "the shipped texts were not found under " LINKFALL_PACK_DIR;
  for (const std::string& s : shipped)
    for (char32_t c : codepoints(s))
      if (c >= 0x20 && c != 0x7F) wanted.insert(c);
  for (const char* name : kFonts) {
    TTF_Font* f = open(packFont(name), 16);
    ASSERT_NE(f, nullptr);
    std::string missing;
    for (char32_t c : wanted)
      if (!TTF_GlyphIsProvided32(f, Uint32(c))) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " U+%04X", unsigned(c));
        missing += hex;
      }
    TTF_CloseFont(f);
    EXPECT_TRUE(missing.empty()) << name << " lacks" << missing;
  }
}

TEST_F(FontSubset, DrawsEveryShownLineAsTheWholeFontDoes) {
  struct Style {
    int px, style, outline;
  };
  // Sizes around those the game draws at 540 x 960 and larger outputs.
  const Style styles[] = {{11, TTF_STYLE_NORMAL, 0}, {17, TTF_STYLE_NORMAL, 0}, {24, TTF_STYLE_BOLD, 0},
                          {33, TTF_STYLE_NORMAL, 2}, {46, TTF_STYLE_BOLD, 3}};
  const std::vector<std::string> lines = shownLines();
  ASSERT_GT(lines.size(), 200u);
  const SDL_Color white{255, 255, 255, 255};
  for (const char* name : kFonts) {
    for (const Style& st : styles) {
      TTF_Font* cut = open(packFont(name), st.px);
      TTF_Font* whole = open(kSystemFonts + name + ".ttf", st.px);
      ASSERT_TRUE(cut && whole);
      for (TTF_Font* f : {cut, whole}) TTF_SetFontStyle(f, st.style), TTF_SetFontOutline(f, st.outline);
      int differing = 0;
      std::string first;
      for (const std::string& line : lines) {
        SDL_Surface* a = TTF_RenderUTF8_Blended(cut, line.c_str(), white);
        SDL_Surface* b = TTF_RenderUTF8_Blended(whole, line.c_str(), white);
        if (std::string why = difference(a, b); !why.empty() && differing++ == 0) first = "\"" + line + "\": " + why;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
      }
      TTF_CloseFont(cut);
      TTF_CloseFont(whole);
      EXPECT_EQ(differing, 0) << name << " at " << st.px << " px, style " << st.style << ", outline " << st.outline
                              << ": " << differing << " of " << lines.size() << " lines differ, first " << first;
    }
  }
}

}  // namespace
