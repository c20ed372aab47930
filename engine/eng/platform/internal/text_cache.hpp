// Texts rendered by SDL_ttf into white textures, cached by (font, pixel size, style,
// string) with least-recently-used eviction under an entry and a byte budget. Fonts are
// opened from pack bytes per (font, pixel size, bold, outline) and kept open.
#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eng/platform/internal/texture_pool.hpp"
#include "eng/platform/renderer.hpp"

namespace eng {
class PackStore;
}

namespace eng::detail {

// A style turned into pixels for one output scale.
struct TextKey {
  const std::string* pack;
  const std::string* name;
  int px, outlinePx, wrapPx;
  bool bold;
  TextAlign align;
};

class TextCache {
 public:
  TextCache(TexturePool& pool, PackStore& packs, RenderStats& stats)
      : pool_(pool), packs_(packs), stats_(stats) {}
  ~TextCache();

  TextKey key(const TextStyle& style, float pixelsPerUnit) const;
  // Rendered sizes are in pixels; the renderer turns them into canvas units.
  const TextImage* get(const TextKey& key, std::string_view utf8);  // null: cannot render
  bool measure(const TextKey& key, std::string_view utf8, int& w, int& h);
  // At least measure()'s size, from each character's extent at one reference size, scaled,
  // with room for hinting's rounding and synthetic bold: nothing is shaped or laid out.
  // A wrapped text is at least as wide as its wrap width and of any height (h = INT_MAX).
  bool bound(const TextKey& key, std::string_view utf8, int& w, int& h);
  void setLimits(int maxEntries, size_t maxBytes);
  void clear();

 private:
  struct Entry {
    uint64_t hash = 0;
    std::string pack, name, text;
    int px = 0, outlinePx = 0, wrapPx = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    TextImage image;  // sizes in pixels
    size_t bytes = 0;
    uint64_t lastUse = 0;
    bool used = false;
  };
  struct FontFile {
    std::string bytes;  // TTF_Font reads from this memory for as long as it is open
    bool missing = false;
  };
  uint64_t hashOf(const TextKey& key, std::string_view utf8) const;
  bool matches(const Entry& e, const TextKey& key, std::string_view utf8) const;
  TTF_Font* font(const TextKey& key, int outlinePx);
  SDL_Surface* render(const TextKey& key, int outlinePx);
  bool fill(Entry& e, const TextKey& key, std::string_view utf8);
  uint32_t takeSlot();
  void evict(uint32_t index);
  void evictUntilWithin(int incomingEntries, size_t incomingBytes);

  TexturePool& pool_;
  PackStore& packs_;
  RenderStats& stats_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::unordered_map<uint64_t, uint32_t> byHash_;
  std::map<std::string, FontFile> files_;        // "pack/name"
  std::unordered_map<uint64_t, TTF_Font*> fonts_;  // hash of (file, px, bold, outline)
  std::string scratch_;                            // NUL-terminated copy for SDL_ttf
  uint64_t useCounter_ = 0;
  int maxEntries_ = 1024;
  size_t maxBytes_ = size_t(32) << 20;
};

}  // namespace eng::detail
