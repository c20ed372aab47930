// PNG files in memory, through libpng. Decoding writes straight into a texture's own
// pixels (one buffer from the file to the texture, no surface in between); encoding
// builds the whole file in a string, so a screenshot reaches the disk in one checked
// atomic write.
//
// Decoded pixels are those SDL_image's loader gave after conversion to RGBA32 and
// premultiplying: 16-bit channels keep their high byte, palette, grey and tRNS expand to
// RGBA, interlaced files are read whole. No gamma or colour-space chunk is applied.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "eng/platform/internal/texture.hpp"

namespace eng::detail {

// Decodes a PNG file into a premultiplied texture; false with `error` set when the bytes
// are not a PNG libpng can read (truncated, bad checksum, too large).
bool decodePng(std::string_view bytes, Texture& out, std::string& error);

// Width and height from a PNG file's header alone (no pixel is read); false when the
// bytes do not start like a PNG, or name a size decodePng() refuses.
bool pngSize(std::string_view bytes, int& w, int& h);

// Appends the PNG form of straight-alpha RGBA32 pixels (rows packed, w * 4 bytes each) to
// `out`; false with `error` set when encoding fails. `level` is zlib's, 0 (none) to 9
// (smallest, slowest); 6 is libpng's own default.
bool encodePng(const uint8_t* rgba, int w, int h, std::string& out, std::string& error, int level = 6);

}  // namespace eng::detail
