// A texture of the software renderer: premultiplied RGBA8 pixels (pixel.hpp), rows
// packed with no padding, and per row the columns worth drawing: [begin, end) holds every
// pixel of non-zero alpha, [opaqueBegin, opaqueEnd) the longest run of alpha 255 inside
// it. Blits skip the transparent ends of rows (most of an icon or a text) and copy the
// opaque middle of an untinted row instead of blending it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace eng::detail {

// Leaves new elements uninitialised: a texture's pixels are always written whole after
// they are sized, so zero-filling them first is wasted work (and page faults).
template <class T>
struct UninitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitAllocator<U>;
  };
  UninitAllocator() = default;
  template <class U>
  UninitAllocator(const UninitAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using PixelBuffer = std::vector<uint32_t, UninitAllocator<uint32_t>>;

struct RowRun {
  int begin = 0, end = 0;              // end == begin: the row is fully transparent
  int opaqueBegin = 0, opaqueEnd = 0;  // inside [begin, end); empty when no pixel is opaque
};

struct Texture {
  int w = 0, h = 0;
  PixelBuffer pixels;            // w * h
  std::vector<RowRun> rows;      // h
  bool opaque = false;           // every pixel has alpha 255

  const uint32_t* row(int y) const { return pixels.data() + size_t(y) * size_t(w); }
};

// Copies premultiplied pixels (`pitch` in pixels) and works out the row runs.
Texture makeTexture(const uint32_t* premultipliedPixels, int w, int h, int pitch);
// Byte order of straight-alpha 32-bit pixels in memory.
enum class ByteOrder { Rgba, Bgra };
// Straight-alpha RGBA32 bytes (R, G, B, A; or B, G, R, A) to a premultiplied texture.
Texture textureFromStraight(const uint8_t* rgba, int w, int h, int pitchBytes, ByteOrder order = ByteOrder::Rgba);
// The same in place, for a decoder that writes straight RGBA32 into the pixels of
// unfinishedTexture(w, h) itself: one buffer from the file to the texture.
Texture unfinishedTexture(int w, int h);  // pixels sized, not set
void finishFromStraight(Texture& t);      // premultiplies them and works out the row runs

}  // namespace eng::detail
