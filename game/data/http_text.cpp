/*
 * Converts an answer body to UTF-8 by picking a decoder from the leading mark and running the rest
 * of the bytes through it. Each decoder reads one code point at a time and writes it with PutUtf8,
 * substituting U+FFFD for what it cannot decode. UTF-8 input takes the same route, so it is
 * validated and not just copied.
 */
#include "game/data/http_text.hpp"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Callers pass only code points up to U+10FFFF that are not surrogates; nothing is checked here.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// One sequence at `i`: its code point and length, or U+FFFD for the longest malformed
// prefix (at least one byte), as the Unicode standard recommends.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t c = 0, min = 0;
  // C0 and C1 could only begin overlong forms, and F5 to FF would exceed U+10FFFF. They match no
  // range and, like stray continuation bytes, are replaced one byte at a time.
  if (b0 >= 0xC2 && b0 <= 0xDF) len = 2, c = b0 & 0x1F, min = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3, c = b0 & 0x0F, min = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4, c = b0 & 0x07, min = 0x10000;
  else {
    ++i;
    return kReplacement;
  }
  std::size_t j = i + 1;
  for (int k = 1; k < len; ++k, ++j) {
    if (j >= s.size()) break;
    const auto b = static_cast<unsigned char>(s[j]);
    if ((b & 0xC0) != 0x80) break;
    const char32_t next = (c << 6) | (b & 0x3F);
    // Overlong forms, surrogates and values past U+10FFFF show at the second byte.
    if (k == 1) {
      const int rest = 6 * (len - 2);  // bits still to come after this byte
      // Compares only the bits known so far. E0 80 gives 0, below 0x800 >> 6 = 0x20, so it is
      // overlong; ED A0 gives 0x360, which shifted by 6 is the surrogate 0xD800; F4 90 gives
      // 0x110, above 0x10F.
      if (next < (min >> rest) || next > (0x10FFFFu >> rest) || (len == 3 && IsSurrogate(next << rest))) break;
    }
    c = next;
  }
  // The offending byte is not consumed, so decoding resumes there. E2 82 followed by 41 gives one
  // U+FFFD and then the letter A.
  if (j - i != static_cast<std::size_t>(len)) {
    i = j;
    return kReplacement;
  }
  i = j;
  return c;
}

std::string FromUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // NextUtf8 advances i by at least one byte, which is what ends this loop.
  for (std::size_t i = 0; i < s.size();) PutUtf8(out, NextUtf8(s, i));
  return out;
}

// Reads the most significant byte first in either order: little-endian 3D D8 is read from its end
// and gives 0xD83D. The caller makes sure that size bytes remain at the position.
std::uint32_t Unit(std::string_view s, std::size_t at, int size, bool big) {
  std::uint32_t v = 0;
  for (int k = 0; k < size; ++k) {
    const auto b = static_cast<unsigned char>(s[at + (big ? k : size - 1 - k)]);
    v = (v << 8) | b;
  }
  return v;
}

std::string FromUtf16(std::string_view s, bool big) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  for (; i + 2 <= s.size(); i += 2) {
    const char32_t u = Unit(s, i, 2, big);
    if (u >= 0xD800 && u <= 0xDBFF && i + 4 <= s.size()) {
      const char32_t low = Unit(s, i + 2, 2, big);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
        // extra step below skips the low half, and the loop skips the high one.
        PutUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // A high surrogate without its partner is replaced alone; the unit after it is decoded on its
    // own.
    PutUtf8(out, IsSurrogate(u) ? kReplacement : u);
  }
  if (i < s.size()) PutUtf8(out, kReplacement);  // an odd byte at the end
  return out;
}

std::string FromUtf32(std::string_view s, bool big) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  for (; i + 4 <= s.size(); i += 4) {
    const char32_t u = Unit(s, i, 4, big);
    PutUtf8(out, (u > 0x10FFFF || IsSurrogate(u)) ? kReplacement : u);
  }
  if (i < s.size()) PutUtf8(out, kReplacement);
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string DecodeAnswerText(std::string_view bytes) {
  using namespace std::string_view_literals;
  // The four-byte marks first: UTF-32 LE begins with the UTF-16 LE mark.
  if (StartsWith(bytes, "\xFF\xFE\x00\x00"sv)) return FromUtf32(bytes.substr(4), false);
  // The sv suffix keeps the length, so the zero bytes count as part of the mark; a plain C string
  // would end at the first one.
  if (StartsWith(bytes, "\x00\x00\xFE\xFF"sv)) return FromUtf32(bytes.substr(4), true);
  if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return FromUtf8(bytes.substr(3));
  if (StartsWith(bytes, "\xFF\xFE"sv)) return FromUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, "\xFE\xFF"sv)) return FromUtf16(bytes.substr(2), true);
  return FromUtf8(bytes);
}
