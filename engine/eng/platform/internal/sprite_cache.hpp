// Sprites by (pack, name): SVGs rasterised per size bucket, PNGs decoded once. A record
// per sprite lives as long as the cache, so SpriteIds stay valid; its textures come and go.
#pragma once
#include <cstdint>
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

// Size bucket of a requested pixel size: next multiple of 8 (of 32 above 256), 8..4096.
int spriteBucket(int px);

class SpriteCache {
 public:
  SpriteCache(TexturePool& pool, PackStore& packs, RenderStats& stats)
      : pool_(pool), packs_(packs), stats_(stats) {}
  ~SpriteCache() { clear(); }

  SpriteId resolve(std::string_view pack, std::string_view name);
  TextureId texture(SpriteId id, int pixelW, int pixelH, uint64_t frame);
  Vec2 naturalSize(SpriteId id);
  bool exists(SpriteId id);
  // Releases every texture and forgets what was loaded (missing sprites are retried).
  void clear();

 private:
  struct Size {
    int w, h;
    TextureId tex;
    uint64_t lastUse;
  };
  struct Sprite {
    std::string pack, name;
    bool loaded = false, missing = false, svg = false;
    std::string svgSource;  // kept to rasterise new sizes
    Vec2 natural;
    std::vector<Size> sizes;
  };
  Sprite* get(SpriteId id);
  bool load(Sprite& s);
  bool loadPng(Sprite& s, const std::string& bytes);
  TextureId rasterise(Sprite& s, int w, int h);
  void keep(Sprite& s, Size size);

  TexturePool& pool_;
  PackStore& packs_;
  RenderStats& stats_;
  std::vector<Sprite> sprites_;
  std::unordered_multimap<uint64_t, uint32_t> byKey_;  // hash of (pack, name) -> index
};

}  // namespace eng::detail
