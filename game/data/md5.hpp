// MD5 digests (RFC 1321) as the server expects them: 32 lower-case hexadecimal characters.
#pragma once
#include <string>
#include <string_view>

struct MD5 {
  // Digest of the bytes of `str` (the game's texts are UTF-8 already).
  static std::string _32(std::string_view str);
};
