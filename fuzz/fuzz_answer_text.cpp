// Feeds arbitrary bytes to the decoding of server answers. The text must always be valid
// UTF-8, at most three bytes per input byte, and read back unchanged when decoded again
// (unless it begins with the UTF-8 mark itself, which a second read strips).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/http_text.hpp"

namespace {

bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    std::uint32_t c = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = DecodeAnswerText(bytes);
  if (!ValidUtf8(text)) __builtin_trap();
  if (text.size() > 3 * size) __builtin_trap();
  if (text.rfind("\xEF\xBB\xBF", 0) != 0 && DecodeAnswerText(text) != text) __builtin_trap();
  return 0;
}
