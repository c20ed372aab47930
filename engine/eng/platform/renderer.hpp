// The low-level drawing API, identical for the window and the headless backend (see
// window.hpp). It knows canvas units, textures, sprites and texts, and nothing of scene
// objects: the interface layer walks its objects and calls this.
//
// Every frame is drawn by our own software rasteriser (internal/raster.hpp) into a
// premultiplied RGBA8 frame in memory; headless keeps it (savePNG, readPixel read it), a
// window shows it (window.hpp: the window surface or one streaming texture). Cheapest first:
// plain fills; upright textures at their own pixel size (copied 1:1); upright scaled
// textures (bilinear); anything rotated, skewed or given as triangles (bilinear, colour
// per vertex). Textures live in memory as premultiplied RGBA8.
//
// Coordinates: canvas units (canvas.hpp), origin at the centre, y up. Texture coordinates:
// u right, v down, 0..1 over the texture (v = 0 is the top row of the image).
//
// A frame:   r.begin(Color::black());  ... draws ...  r.end();  [r.savePNG(..)]  present
//
// Recorded frames: the draws between begin() and end() are recorded and rasterised in
// end(). With setSkipUnchanged(true) (the game's frame loop) a frame whose recording
// equals the last rasterised one (same draws, textures, clips, output size) is not
// rasterised again: the frame in memory already holds exactly those pixels, and
// frameChanged() tells the display there is nothing new to show. Off by default, so
// benches and tests that draw by hand always pay for the full frame.
//
// Handles: TextureId values are generation-checked; a handle to a texture that was
// evicted (old texts) or released reads as missing and draws nothing, never a wrong image.
// TextureId{} (0) is the built-in white texture: untextured, tinted by vertex colour.
//
// Caching: sprites are rasterised once per (sprite, size bucket) — sizes round up to the
// next multiple of 8 px (of 32 px above 256) so a sprite scaled by a tween does not
// re-rasterise every frame; a bucket holds the first size asked of it and moves to
// another size of the bucket once that is asked 16 times in a row (a sprite at rest is
// pixel-exact); at most kSpriteSizesKept sizes per sprite stay alive. The sizes the
// game usually draws are rasterised at build time into the packs, so a start decodes
// PNGs instead of rasterising SVGs (packs.hpp, ".raster.png"). Texts
// are kept in an LRU cache keyed by (style, pixel size, string) with bounded memory.
// A steady frame allocates nothing: vertex buffers are reused, lookups hash string views.
//
// Pixels: a pixel is covered when its centre is; triangles sharing an edge draw each
// pixel on it once. Upright quads snap their corners to whole pixels, keeping the rounded
// size. Colours are 8 bits per channel, blended premultiplied (alpha 0 and 255 are exact).
//
// Not supported: render-to-texture, shaders, rotated clip rectangles (clips are canvas
// axis-aligned), per-draw blend modes other than normal alpha and additive, right-to-left
// text shaping, SVG sprites bigger than 4096 px, use from any thread but the main one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "eng/core/math.hpp"
#include "eng/platform/canvas.hpp"

namespace eng {

class PackStore;

struct TextureId {
  uint32_t value = 0;
  constexpr bool operator==(const TextureId&) const = default;
  constexpr bool isWhite() const { return value == 0; }
};
inline constexpr TextureId kWhiteTexture{0};
inline constexpr TextureId kNoTexture{0xFFFFFFFFu};  // missing: draws nothing

// A sprite asset (pack + name) resolved once; draw by id afterwards. Valid for the life of
// the renderer. SpriteId{} means "none".
struct SpriteId {
  uint32_t value = 0;
  constexpr bool operator==(const SpriteId&) const = default;
  constexpr explicit operator bool() const { return value != 0; }
};

struct Vertex {
  Vec2 pos;  // canvas units
  Color color;
  Vec2 uv;
};

enum class BlendMode { Alpha, Additive };

// Distances in canvas units from each edge, for 9-slice borders.
struct Insets {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class TextAlign { Left, Center, Right };  // lines of wrapped text

struct TextStyle {
  std::string fontPack = "fonts";
  std::string fontName = "DejaVuSans";
  float size = 40;        // canvas units (font point size at 1 px per unit); usually 24..96
  bool bold = false;      // synthesised; a real bold face is just another fontName
  float outline = 0;      // outline thickness in canvas units; 0 = no outline texture
  float wrapWidth = 0;    // canvas units; 0 = a single line ("\n" still breaks)
  TextAlign align = TextAlign::Left;
};

// A rendered text: `fill` is white glyphs (tint by vertex colour); `outline`, when the style
// has one, is the same text thickened, to be drawn first, centred on the same point.
struct TextImage {
  TextureId fill = kNoTexture;
  TextureId outline = kNoTexture;
  Vec2 size;         // of `fill`, canvas units
  Vec2 outlineSize;  // of `outline`, canvas units (size + 2 * outline on each axis)
};

struct RenderStats {
  int spriteRasterisations = 0;  // SVG/PNG decodes since start
  int svgRasterisations = 0;     // of them, SVGs rasterised at run time (no raster made ahead)
  int spriteTextures = 0;        // sprite textures alive now
  int textRenders = 0;           // text rasterisations since start
  int textEntries = 0;           // texts in the cache now
  size_t textBytes = 0;          // pixel bytes held by cached texts
  int drawCalls = 0;             // in the last rasterised frame (begin..end)
  int triangles = 0;             // in the last rasterised frame
  uint64_t framesRasterised = 0; // frames end() drew since start (skipped ones excluded)
};

class Renderer {
 public:
  static constexpr int kSpriteSizesKept = 6;

  // Used by Display; `packs` supplies sprite/font bytes. The output starts at 540 x 960.
  explicit Renderer(PackStore& packs);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // ---- Canvas mapping (recomputed by the Display on resize) ----
  void setOutputSize(int widthPx, int heightPx);
  Vec2 outputSize() const { return canvas_.outputSize(); }
  float pixelsPerUnit() const { return canvas_.pixelsPerUnit(); }
  Vec2 canvasToPixel(Vec2 canvas) const { return canvas_.canvasToPixel(canvas); }
  Vec2 pixelToCanvas(Vec2 px) const { return canvas_.pixelToCanvas(px); }
  const CanvasMapping& canvas() const { return canvas_; }

  // ---- Frame ----
  // Clears the output to black, then the canvas area to `clear`; every draw is clipped to
  // the canvas area (the letterbox stays black unless setBarsContinueCanvas(true)).
  void begin(Color clear);
  void end();  // pairs with begin, clip stack must be empty; the frame is rasterised here
  void setBlendMode(BlendMode mode);  // for the draws that follow; reset to Alpha by begin
  BlendMode blendMode() const { return blend_; }
  // See "Recorded frames" above.
  void setSkipUnchanged(bool skip);
  // On: the letterbox bars repeat the canvas area's outermost row or column outwards, so a
  // screen taller or wider than the canvas shows its background (and any dim over it) to
  // every edge instead of black bands. Off by default (black bars).
  void setBarsContinueCanvas(bool on);
  // Whether the last end() rasterised (true for the first frame, after a resize or a cache
  // clear, and whenever skipping is off).
  bool frameChanged() const;
  // Makes the next end() rasterise even when its recording is unchanged.
  void invalidate();
  // The frame in memory: premultiplied RGBA8 (bytes R, G, B, A), rows packed, output size.
  const uint32_t* pixels() const;

  // ---- Drawing (all through one geometry path) ----
  // `indices` into `v`, three per triangle; n <= 65536.
  void drawTriangles(TextureId tex, const Vertex* v, int n, const int* indices, int ni);
  // corners: bottom-left, bottom-right, top-right, top-left (any rotation or skew);
  // uv: the part of the texture, {u0, v0, width, height}, {0,0,1,1} = all of it.
  void drawQuad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint);
  void drawRect(Rect r, Color color);                        // filled, axis-aligned
  void drawTexture(TextureId tex, Rect dest, Color tint);   // whole texture into dest
  // 9-slice: corners keep `border` (canvas units) and sample `uvBorder` (0..1 of the
  // texture per edge); the edges and centre stretch.
  void drawNineSlice(TextureId tex, Rect dest, Insets border, Insets uvBorder, Color tint);
  // Nested clips intersect; canvas units. popClip without a push is ignored.
  void pushClip(Rect canvasRect);
  void popClip();

  // ---- Sprites ----
  // Resolves (pack, name) once; a missing sprite logs once and yields a SpriteId whose
  // texture is kNoTexture.
  SpriteId spriteId(std::string_view pack, std::string_view name);
  // Texture of the sprite rasterised for drawing at about pixelW x pixelH (SVG, aspect kept,
  // fitted inside) or at its own size (PNG). Pass lround(size * pixelsPerUnit()): an
  // upright quad of that size is copied 1:1, the fastest textured path.
  TextureId sprite(SpriteId id, int pixelW, int pixelH);
  TextureId sprite(std::string_view pack, std::string_view name, int pixelW, int pixelH);
  // Natural size in canvas units: the SVG's width/height (or viewBox), the PNG's pixels.
  // {0,0} when missing.
  Vec2 spriteSize(SpriteId id);
  Vec2 spriteSize(std::string_view pack, std::string_view name);
  bool spriteExists(SpriteId id);
  // An SVG size the build rasterised ahead of time is decoded from its PNG, the same
  // pixels; off, every size is rasterised from the SVG (to compare the two). On by default.
  void useBakedSprites(bool on);

  // ---- Text ----
  // Rasterises at style.size * pixelsPerUnit(), cached. Empty text gives kNoTexture and a
  // zero size; a missing font logs once and does the same.
  TextImage text(const TextStyle& style, std::string_view utf8);
  // Size in canvas units without keeping a texture (wrapped text is rendered and cached).
  Vec2 measure(const TextStyle& style, std::string_view utf8);
  // At least measure()'s size, worked out from each character's extent without shaping or
  // laying out anything; a wrapped text's height is unbounded (infinity). {-1,-1}: unknown
  // (no font).
  Vec2 measureBound(const TextStyle& style, std::string_view utf8);
  // Bounds of the text cache; the least recently used texts go first. Defaults: 1024
  // texts, 32 MB of pixels.
  void setTextCacheLimits(int maxEntries, size_t maxBytes);

  // ---- Textures and output ----
  Vec2 textureSize(TextureId tex) const;  // pixels; {1,1} for white, {0,0} when missing
  // PNG of the output as drawn so far this frame (straight alpha; after end()), encoded
  // in memory and written atomically: on failure the file at `path` is unchanged, false
  // is returned and the reason logged and put in `error` when given.
  bool savePNG(const std::string& path, std::string* error = nullptr);
  // Reads one output pixel (tests, the automation runner); {0,0,0,0} outside the output.
  Color readPixel(int x, int y);
  // Drops every cached sprite and text texture (handles turn missing; SpriteIds survive).
  void clearCaches();
  const RenderStats& stats() const;

 private:
  void rasterise();  // replays this frame's recording into the frame in memory
  void triangles(TextureId tex, const Vertex* v, int n, const int* indices, int ni);
  void quad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint);
  void nineSlice(TextureId tex, Rect dest, Insets border, Insets uvBorder, Color tint);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  CanvasMapping canvas_;
  BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
