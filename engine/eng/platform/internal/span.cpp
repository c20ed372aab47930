/*
 * Fills, blends and bilinearly filters pixels one row at a time, keeping no state between calls.
 * The scalar loops in `portable` set the exact result of the blend and filter kernels. With SSE2,
 * the functions of the same names take four pixels a step and hand the last zero to three to those
 * loops, so both must round and clamp alike or a row's tail would differ from its body. Without
 * SSE2 they forward the whole row.
 */
#include "eng/platform/internal/span.hpp"

#include <algorithm>

#include "eng/platform/internal/bilinear.hpp"
#include "eng/platform/internal/pixel.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::detail {

// ---- Portable: one pixel at a time, one channel at a time ----

namespace portable {
namespace {

uint32_t over(uint32_t s, uint32_t d) {
  const uint32_t inv = 255 - alphaOf(s);
  uint32_t out = 0;
  // For premultiplied input the sum stays within 255; the clamp matters when a colour channel
  // exceeds its alpha, and matches the saturating pack of the SSE2 path. With s = 100, alpha 128
  // and d = 200: 200 * 127 / 255 rounds to 100, giving 200.
  for (int c = 0; c < 4; ++c) out |= std::min(255u, channelOf(s, c) + mul255(channelOf(d, c), inv)) << (8 * c);
  return out;
}

uint32_t add(uint32_t s, uint32_t d) {
  uint32_t out = 0;
  // The clamp comes before the shift: 200 + 100 = 300 would otherwise carry into the next channel.
  for (int c = 0; c < 4; ++c) out |= std::min(255u, channelOf(s, c) + channelOf(d, c)) << (8 * c);
  return out;
}

}  // namespace

void fillOver(uint32_t* dst, int n, uint32_t c) {
  for (int i = 0; i < n; ++i) dst[i] = over(c, dst[i]);
}
void fillAdd(uint32_t* dst, int n, uint32_t c) {
  for (int i = 0; i < n; ++i) dst[i] = add(c, dst[i]);
}
void blendOver(uint32_t* dst, const uint32_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = over(src[i], dst[i]);
}
void blendOverTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  // The tint goes in first, so the destination is weakened by the tinted alpha, not the texel's
  // own.
  for (int i = 0; i < n; ++i) dst[i] = over(mulPixel(src[i], tint), dst[i]);
}
void blendAdd(uint32_t* dst, const uint32_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = add(src[i], dst[i]);
}
void blendAddTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  for (int i = 0; i < n; ++i) dst[i] = add(mulPixel(src[i], tint), dst[i]);
}

void lerpRows(uint32_t* dst, const uint32_t* a, const uint32_t* b, int n, uint32_t f) {
  for (int i = 0; i < n; ++i) dst[i] = lerpPixel(a[i], b[i], f);
}
void lerpColumns(uint32_t* dst, const uint32_t* row, const int32_t* taps, const uint16_t* weights, int n) {
  for (int i = 0; i < n; ++i) dst[i] = lerpPixel(row[taps[2 * i]], row[taps[2 * i + 1]], weights[i]);
}

}  // namespace portable

void fillCopy(uint32_t* dst, int n, uint32_t c) { std::fill_n(dst, n, c); }

#if defined(__SSE2__)

// ---- SSE2: four pixels a step as two registers of 2 pixels x 4 channels x 16 bits ----

namespace {

// Unaligned access, since a span may start at any pixel of a row.
inline __m128i load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Rounded t / 255 of 16-bit products (the mul255 form, lane by lane).
inline __m128i div255(__m128i t) {
  // The largest product, 255 * 255 = 65025, ends at 65407 after both additions, so it fits an
  // unsigned lane; the shifts must be logical because such values have the top bit set. For 128 *
  // 255 = 32640: 32768, plus 128, shifted gives 128.
  t = _mm_add_epi16(t, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

inline __m128i mul255(__m128i a, __m128i b) { return div255(_mm_mullo_epi16(a, b)); }

// Each pixel's alpha in its four lanes.
inline __m128i spreadAlpha(__m128i p) {
  // Alpha is the top byte of a pixel, hence lane 3 of its four; the low and high shuffles serve
  // one pixel each.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i over16(__m128i s, __m128i d) {
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), spreadAlpha(s));
  // A lane can reach 510 here; callers must narrow it with the saturating pack, which does the
  // clamping.
  return _mm_add_epi16(s, mul255(d, inv));
}

inline __m128i widenTint(uint32_t tint) { return _mm_unpacklo_epi8(_mm_set1_epi32(int(tint)), _mm_setzero_si128()); }

// Four source pixels over four destination pixels, tinted first when kTinted (an
// untinted draw skips the multiply).
template <bool kTinted>
inline __m128i over4(__m128i s, __m128i d, __m128i tint16) {
  const __m128i z = _mm_setzero_si128();
  __m128i slo = _mm_unpacklo_epi8(s, z), shi = _mm_unpackhi_epi8(s, z);
  // The unpacked tint holds two copies of the colour, so the same register multiplies both halves.
  if constexpr (kTinted) slo = mul255(slo, tint16), shi = mul255(shi, tint16);
  const __m128i lo = over16(slo, _mm_unpacklo_epi8(d, z));
  const __m128i hi = over16(shi, _mm_unpackhi_epi8(d, z));
  return _mm_packus_epi16(lo, hi);
}

template <bool kTinted>
inline __m128i add4(__m128i s, __m128i d, __m128i tint16) {
  if constexpr (kTinted) {
    const __m128i z = _mm_setzero_si128();
    // Rounded back to bytes before the addition, as the scalar path does, so the byte-wise
    // saturating add can finish the job.
    s = _mm_packus_epi16(mul255(_mm_unpacklo_epi8(s, z), tint16), mul255(_mm_unpackhi_epi8(s, z), tint16));
  }
  return _mm_adds_epu8(s, d);
}

// (a * (256 - w) + b * w + 128) >> 8 on 16-bit lanes; no lane passes 255 * 256 + 128.
inline __m128i lerp16(__m128i a, __m128i b, __m128i w) {
  // Weights of 0..255 leave `a` a share of 256 down to 1, so w = 0 returns `a` exactly. For a =
  // 100, b = 200, w = 64: 19200 + 12800 + 128 = 32128, shifted gives 125.
  const __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), w);
  const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, g), _mm_mullo_epi16(b, w)), _mm_set1_epi16(128));
  return _mm_srli_epi16(sum, 8);
}

inline __m128i pair(uint32_t p, uint32_t q) {
  return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p)), _mm_cvtsi32_si128(int(q))), _mm_setzero_si128());
}

// Weights i and i + 1, each in the four lanes of its pixel.
inline __m128i weightPair(const uint16_t* w) {
  const __m128i x = _mm_cvtsi32_si128(int(uint32_t(w[0]) | uint32_t(w[1]) << 16));
  // Doubling twice turns w0, w1 into w0 four times, then w1 four times; only two weights are read,
  // so nothing past the group is touched.
  const __m128i y = _mm_unpacklo_epi16(x, x);
  return _mm_unpacklo_epi32(y, y);
}

}  // namespace

void lerpRows(uint32_t* dst, const uint32_t* a, const uint32_t* b, int n, uint32_t f) {
  const __m128i z = _mm_setzero_si128(), w = _mm_set1_epi16(short(f));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i pa = load(a + i), pb = load(b + i);
    const __m128i lo = lerp16(_mm_unpacklo_epi8(pa, z), _mm_unpacklo_epi8(pb, z), w);
    const __m128i hi = lerp16(_mm_unpackhi_epi8(pa, z), _mm_unpackhi_epi8(pb, z), w);
    store(dst + i, _mm_packus_epi16(lo, hi));
  }
  // The `portable::` prefix is essential: unqualified, the call would reach this function again
  // and never end.
  portable::lerpRows(dst + i, a + i, b + i, n - i, f);
}

void lerpColumns(uint32_t* dst, const uint32_t* row, const int32_t* t, const uint16_t* weights, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4, t += 8) {
    // SSE2 has no gather, so texels are fetched singly: even taps are the left texels of two
    // neighbouring columns, odd taps the right ones.
    const __m128i lo = lerp16(pair(row[t[0]], row[t[2]]), pair(row[t[1]], row[t[3]]), weightPair(weights + i));
    const __m128i hi = lerp16(pair(row[t[4]], row[t[6]]), pair(row[t[5]], row[t[7]]), weightPair(weights + i + 2));
    store(dst + i, _mm_packus_epi16(lo, hi));
  }
  // `t` has already moved on with the loop, while `weights` has not and needs the offset; `row`
  // stays whole because taps index from its start.
  portable::lerpColumns(dst + i, row, t, weights + i, n - i);
}

void fillOver(uint32_t* dst, int n, uint32_t c) {
  const __m128i s = _mm_set1_epi32(int(c));
  int i = 0;
  for (; i + 4 <= n; i += 4) store(dst + i, over4<false>(s, load(dst + i), s));
  // Takes the packed colour `c`, not the register, for the remaining pixels.
  portable::fillOver(dst + i, n - i, c);
}

void fillAdd(uint32_t* dst, int n, uint32_t c) {
  const __m128i s = _mm_set1_epi32(int(c));
  int i = 0;
  // Bytes saturate at 255 by themselves, so no widening is needed.
  for (; i + 4 <= n; i += 4) store(dst + i, _mm_adds_epu8(s, load(dst + i)));
  portable::fillAdd(dst + i, n - i, c);
}

void blendOver(uint32_t* dst, const uint32_t* src, int n) {
  const __m128i none = _mm_setzero_si128();
  int i = 0;
  // `none` only fills the tint parameter, which the untinted form never reads.
  for (; i + 4 <= n; i += 4) store(dst + i, over4<false>(load(src + i), load(dst + i), none));
  portable::blendOver(dst + i, src + i, n - i);
}

void blendOverTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  const __m128i t = widenTint(tint);
  int i = 0;
  for (; i + 4 <= n; i += 4) store(dst + i, over4<true>(load(src + i), load(dst + i), t));
  portable::blendOverTinted(dst + i, src + i, n - i, tint);
}

void blendAdd(uint32_t* dst, const uint32_t* src, int n) {
  const __m128i none = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) store(dst + i, add4<false>(load(src + i), load(dst + i), none));
  portable::blendAdd(dst + i, src + i, n - i);
}

void blendAddTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  const __m128i t = widenTint(tint);
  int i = 0;
  for (; i + 4 <= n; i += 4) store(dst + i, add4<true>(load(src + i), load(dst + i), t));
  portable::blendAddTinted(dst + i, src + i, n - i, tint);
}

#else

// The same signatures as the SSE2 branch, so callers need no condition of their own; a kernel
// added to one branch needs its twin here.
void lerpRows(uint32_t* dst, const uint32_t* a, const uint32_t* b, int n, uint32_t f) {
  portable::lerpRows(dst, a, b, n, f);
}
void lerpColumns(uint32_t* dst, const uint32_t* row, const int32_t* taps, const uint16_t* weights, int n) {
  portable::lerpColumns(dst, row, taps, weights, n);
}
void fillOver(uint32_t* dst, int n, uint32_t c) { portable::fillOver(dst, n, c); }
void fillAdd(uint32_t* dst, int n, uint32_t c) { portable::fillAdd(dst, n, c); }
void blendOver(uint32_t* dst, const uint32_t* src, int n) { portable::blendOver(dst, src, n); }
void blendOverTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  portable::blendOverTinted(dst, src, n, tint);
}
void blendAdd(uint32_t* dst, const uint32_t* src, int n) { portable::blendAdd(dst, src, n); }
void blendAddTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  portable::blendAddTinted(dst, src, n, tint);
}

#endif

}  // namespace eng::detail
