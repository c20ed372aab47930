#include "eng/platform/checksum.hpp"

// The same library that inflates the archive packs: libdeflate here, zlib in the browser.
#ifdef __EMSCRIPTEN__
#include <zlib.h>
#else
#include <libdeflate.h>
#endif

namespace eng {

std::uint32_t crc32(std::string_view bytes) {
#ifdef __EMSCRIPTEN__
  return static_cast<std::uint32_t>(
      ::crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
#else
  return libdeflate_crc32(0, bytes.data(), bytes.size());
#endif
}

}  // namespace eng
