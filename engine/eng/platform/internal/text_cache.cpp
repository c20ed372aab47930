/*
 * Keeps rendered strings in reusable slots, found by a hash of font, pixel sizes, style and text.
 * A lookup that misses renders the text, evicts the least recently used entries until the newcomer
 * fits, then takes a slot for it. The entry and byte totals live in the shared RenderStats and
 * eviction decides by them, so they must change together with the entries. Fonts and their file
 * bytes are outside that budget and stay until the cache is destroyed.
 */
#include "eng/platform/internal/text_cache.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "eng/core/log.hpp"
#include "eng/platform/internal/hash.hpp"
#include "eng/platform/packs.hpp"

namespace eng::detail {
namespace {

// Never below one pixel: 0.3 units at a scale of 1 rounds to 0 and becomes 1.
int toPixels(float units, float ppu) { return std::max(1, int(std::lround(units * ppu))); }

// The size bound() reads characters at: large enough that hinting moves an extent by a
// small share of it.
constexpr int kBoundPx = 64;

// The next code point of `utf8` from `at` (advanced past it); U+FFFD for a broken sequence.
char32_t nextCodePoint(std::string_view utf8, size_t& at) {
  const auto c = static_cast<unsigned char>(utf8[at++]);
  // The high bits of the lead byte tell how many bytes follow: 0xE2 >> 4 is 14, so two. A stray
  // continuation byte or an invalid lead gives -1.
  const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload. For E2 82 AC that is 2, and the loop then builds 0x82
  // and 0x20AC.
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The offending byte is not consumed, so the next call starts on it and a newline after a
    // cut-off sequence still counts.
    if (at >= utf8.size() || (static_cast<unsigned char>(utf8[at]) >> 6) != 2) return 0xFFFD;
    cp = cp << 6 | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
  }
  return cp;
}

}  // namespace

// Fonts are closed in the body, while files_ still holds the bytes they read from. The pool must
// still be alive here, since clear() releases textures into it.
TextCache::~TextCache() {
  clear();
  for (auto& [hash, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

// The key points at the style's strings, so it must not outlive the style. An outline or wrap
// width of 0 means none.
TextKey TextCache::key(const TextStyle& style, float ppu) const {
  return {&style.fontPack,
          &style.fontName,
          toPixels(style.size, ppu),
          style.outline > 0 ? toPixels(style.outline, ppu) : 0,
          style.wrapWidth > 0 ? toPixels(style.wrapWidth, ppu) : 0,
          style.bold,
          style.align};
}

uint64_t TextCache::hashOf(const TextKey& k, std::string_view utf8) const {
  return Hash()
      .add(*k.pack).add(*k.name)
      .add(uint64_t(k.px)).add(uint64_t(k.outlinePx)).add(uint64_t(k.wrapPx))
      .add(uint64_t(k.bold) | uint64_t(k.align) << 1)
      .add(utf8)
      .value();
}

// Compares the full contents, because two different texts may share a hash.
bool TextCache::matches(const Entry& e, const TextKey& k, std::string_view utf8) const {
  return e.used && e.px == k.px && e.outlinePx == k.outlinePx && e.wrapPx == k.wrapPx && e.bold == k.bold &&
         e.align == k.align && e.text == utf8 && e.pack == *k.pack && e.name == *k.name;
}

// The outline width is a separate argument because it is a setting of the font itself: an outlined
// text uses two fonts, one at width 0 and one at k.outlinePx. A failed open is remembered as null
// and not tried again.
TTF_Font* TextCache::font(const TextKey& k, int outlinePx) {
  const uint64_t h = Hash().add(*k.pack).add(*k.name).add(uint64_t(k.px)).add(uint64_t(k.bold)).add(uint64_t(outlinePx)).value();
  if (auto it = fonts_.find(h); it != fonts_.end()) return it->second;
  FontFile& file = files_[*k.pack + "/" + *k.name];
  if (file.bytes.empty() && !file.missing) {
    auto bytes = packs_.read(*k.pack, *k.name, AssetKind::Font);
    file.missing = !bytes || bytes->empty();
    if (file.missing) log::warning("font " + *k.name + " not found in pack " + *k.pack);
    else file.bytes = std::move(*bytes);
  }
  TTF_Font* f = nullptr;
  if (!file.missing) {
    // The 1 makes SDL_ttf close the stream along with the font. The bytes stay in files_, a
    // std::map whose elements do not move when others are added.
    f = TTF_OpenFontRW(SDL_RWFromConstMem(file.bytes.data(), int(file.bytes.size())), 1, k.px);
    if (!f) log::error("cannot open font " + *k.name + ": " + TTF_GetError());
  }
  if (f) {
    TTF_SetFontStyle(f, k.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(f, outlinePx);
  }
  fonts_.emplace(h, f);
  return f;
}

// Draws the text in scratch_, which the caller must have set. The caller owns the returned
// surface.
SDL_Surface* TextCache::render(const TextKey& k, int outlinePx) {
  TTF_Font* f = font(k, outlinePx);
  if (!f) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  // Only the wrapped renderer breaks lines at newlines, so it also serves text without a wrap
  // width; a width of 0 then breaks at newlines alone.
  if (k.wrapPx > 0 || scratch_.find('\n') != std::string::npos) {
    static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(f, kAlign[int(k.align)]);
    return TTF_RenderUTF8_Blended_Wrapped(f, scratch_.c_str(), white, uint32_t(k.wrapPx));
  }
  return TTF_RenderUTF8_Blended(f, scratch_.c_str(), white);
}

bool TextCache::fill(Entry& e, const TextKey& k, std::string_view utf8) {
  SDL_Surface* fillSurf = render(k, 0);
  if (!fillSurf) return false;
  e.image = TextImage{};
  e.image.fill = pool_.fromSurface(fillSurf);
  e.image.size = {float(fillSurf->w), float(fillSurf->h)};
  SDL_FreeSurface(fillSurf);
  if (k.outlinePx > 0) {
    // An outline that fails to render is left out and the text is kept with its fill only.
    if (SDL_Surface* outSurf = render(k, k.outlinePx)) {
      e.image.outline = pool_.fromSurface(outSurf);
      e.image.outlineSize = {float(outSurf->w), float(outSurf->h)};
      SDL_FreeSurface(outSurf);
    }
  }
  e.bytes = pool_.bytes(e.image.fill) + pool_.bytes(e.image.outline);
  e.pack = *k.pack;
  e.name = *k.name;
  e.text.assign(utf8);
  e.px = k.px;
  e.outlinePx = k.outlinePx;
  e.wrapPx = k.wrapPx;
  e.bold = k.bold;
  e.align = k.align;
  ++stats_.textRenders;
  return true;
}

// The returned pointer leads into entries_, so it holds only until a later call adds or evicts an
// entry. Failures are not cached: the next request renders again.
const TextImage* TextCache::get(const TextKey& k, std::string_view utf8) {
  const uint64_t h = hashOf(k, utf8);
  if (auto it = byHash_.find(h); it != byHash_.end()) {
    Entry& e = entries_[it->second];
    if (matches(e, k, utf8)) {
      e.lastUse = ++useCounter_;
      return &e.image;
    }
    evict(it->second);  // a 64-bit hash collision: the newer text takes the place
  }
  scratch_.assign(utf8);
  Entry fresh;
  if (!fill(fresh, k, utf8)) return nullptr;
  // Room is made before the new entry is stored, so it cannot be chosen for eviction itself. A
  // text larger than the whole byte budget empties the cache and is then stored anyway.
  evictUntilWithin(1, fresh.bytes);
  const uint32_t slot = takeSlot();
  Entry& e = entries_[slot];
  e = std::move(fresh);
  e.hash = h;
  e.used = true;
  e.lastUse = ++useCounter_;
  byHash_[h] = slot;
  ++stats_.textEntries;
  stats_.textBytes += e.bytes;
  return &e.image;
}

// A single unwrapped line is measured from the font alone. Other texts are rendered through get(),
// which leaves them cached for a later draw.
bool TextCache::measure(const TextKey& k, std::string_view utf8, int& w, int& h) {
  if (k.wrapPx == 0 && utf8.find('\n') == std::string_view::npos) {
    TTF_Font* f = font(k, 0);
    if (!f) return false;
    scratch_.assign(utf8);
    return TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) == 0;
  }
  const TextImage* img = get(k, utf8);
  if (!img) return false;
  w = int(img->size.x);
  h = int(img->size.y);
  return true;
}

bool TextCache::bound(const TextKey& k, std::string_view utf8, int& w, int& h) {
  TextKey ref = k;
  ref.px = kBoundPx;
  TTF_Font* f = font(ref, 0);
  if (!f) return false;
  const float scale = float(k.px) / kBoundPx;
  // Each extent may round a pixel either way at each size, and synthetic bold's widening
  // (in the reference metrics, scaled) once more.
  const float perGlyph = 1.5f + (k.bold ? 1 : 0);
  float line = 0, widest = 0;
  int lines = 1;
  for (size_t at = 0; at < utf8.size();) {
    const char32_t cp = nextCodePoint(utf8, at);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, Uint32(cp), &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    // Covers ink that sticks out on either side of the advance. At 16 px the scale is 0.25, so
    // minX -2, maxX 38 and advance 40 add (40 + 2 + 1) * 0.25 + 1.5 = 12.25.
    line += float(std::max(advance, maxX) - std::min(0, minX) + 1) * scale + perGlyph;
  }
  widest = std::max(widest, line);
  w = int(std::ceil(widest)) + 2;
  if (k.wrapPx > 0) {
    w = std::max(w, k.wrapPx + 2);
    h = INT_MAX;
    return true;
  }
  const int lineHeight = std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));
  // Rounded up per line before multiplying: a reference height of 75 at scale 0.25 gives 19 + 2 =
  // 21, so two lines take 42.
  h = lines * (int(std::ceil(float(lineHeight + 1) * scale)) + 2);
  return true;
}

uint32_t TextCache::takeSlot() {
  if (!free_.empty()) {
    const uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  entries_.emplace_back();
  return uint32_t(entries_.size() - 1);
}

// Does nothing on an unused slot, which lets clear() walk them all and keeps a slot from entering
// free_ twice.
void TextCache::evict(uint32_t index) {
  Entry& e = entries_[index];
  if (!e.used) return;
  pool_.release(e.image.fill);
  pool_.release(e.image.outline);
  byHash_.erase(e.hash);
  --stats_.textEntries;
  stats_.textBytes -= e.bytes;
  e.used = false;
  free_.push_back(index);
}

void TextCache::evictUntilWithin(int incomingEntries, size_t incomingBytes) {
  // Stops at zero entries even when the incoming bytes alone exceed the budget; otherwise it would
  // never end.
  while (stats_.textEntries > 0 && (stats_.textEntries + incomingEntries > maxEntries_ ||
                                    stats_.textBytes + incomingBytes > maxBytes_)) {
    uint32_t oldest = 0;
    uint64_t oldestUse = UINT64_MAX;
    for (uint32_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].used && entries_[i].lastUse < oldestUse) {
        oldest = i;
        oldestUse = entries_[i].lastUse;
      }
    evict(oldest);
  }
}

void TextCache::setLimits(int maxEntries, size_t maxBytes) {
  maxEntries_ = std::max(1, maxEntries);
  maxBytes_ = maxBytes;
  evictUntilWithin(0, 0);
}

void TextCache::clear() {
  for (uint32_t i = 0; i < entries_.size(); ++i) evict(i);
}

}  // namespace eng::detail
