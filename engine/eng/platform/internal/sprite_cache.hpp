// Sprites by (pack, name): SVGs rasterised per size bucket, PNGs decoded once. An SVG size
// the build rasterised ahead of time (a ".raster.png" of the same pixels in the pack,
// packs.hpp) is decoded instead of rasterised (libpng, png_memory.hpp), on worker threads
// while the frame is recorded (decode_queue.hpp; the texture has its size at once, its
// pixels by the time the frame is rasterised); other sizes fall back to the SVG (SDL_image,
// loaded on that first need: image_library.hpp). A record per sprite lives as long as the
// cache, so SpriteIds stay valid; its textures come and go.
#pragma once
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eng/platform/internal/decode_queue.hpp"
#include "eng/platform/internal/texture_pool.hpp"
#include "eng/platform/renderer.hpp"

namespace eng {
class PackStore;
}

namespace eng::detail {

// Size bucket of a requested pixel size: next multiple of 8 (of 32 above 256), 8..4096.
int spriteBucket(int px);

// A bucket is rasterised at the first size asked of it; when another size of the bucket
// is then asked this many times in a row, it is rasterised again at that size, so a
// sprite that comes to rest after a tween ends up pixel-exact (and copied 1:1).
inline constexpr int kSpriteSettleRequests = 16;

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
  // Textures handed out for rasters still decoding on workers get their pixels (one that
  // does not decode, its SVG's); the renderer calls it before it rasterises a frame.
  void finishDecodes();
  // Off: every size is rasterised from the SVG (to compare the two).
  void useBakedRasters(bool on) { useBaked_ = on; }

 private:
  struct Size {
    int bucketW, bucketH;  // cache key
    int w, h;              // size it was rasterised at
    TextureId tex;
    uint64_t lastUse;
    int wantW = 0, wantH = 0, streak = 0;  // another size asked repeatedly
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
  struct Pending {
    TextureId tex;
    uint32_t sprite;  // index in sprites_
    int w, h;         // size asked
    std::future<DecodeQueue::Result> result;
  };
  std::optional<std::string> baked(const Sprite& s, int w, int h);
  TextureId rasterise(Sprite& s, int w, int h);
  std::optional<Texture> fromSvg(Sprite& s, int w, int h);
  TextureId lookup(Sprite& s, Size& size, int w, int h, uint64_t frame);
  void keep(Sprite& s, Size size);

  TexturePool& pool_;
  PackStore& packs_;
  RenderStats& stats_;
  std::vector<Sprite> sprites_;
  std::unordered_multimap<uint64_t, uint32_t> byKey_;  // hash of (pack, name) -> index
  bool useBaked_ = true;
  DecodeQueue decodes_;  // before pending_: its jobs outlive their futures
  std::vector<Pending> pending_;
};

}  // namespace eng::detail
