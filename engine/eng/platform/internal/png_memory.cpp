#include "eng/platform/internal/png_memory.hpp"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace eng::detail {
namespace {

// libpng reports errors by longjmp to the setjmp of the call that failed. The functions
// holding a setjmp keep only trivially destructible objects in their own frame; whatever
// needs a destructor lives in the caller.

// Past this width or height a file is refused before anything is allocated for it.
constexpr png_uint_32 kMaxSide = 8192;

struct Problem {
  char text[200] = "";
};

void onError(png_structp png, png_const_charp message) {
  auto* problem = static_cast<Problem*>(png_get_error_ptr(png));
  std::snprintf(problem->text, sizeof problem->text, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// ---- Decoding ----

struct Source {
  const char* data;
  size_t size, pos;
};

void readFrom(png_structp png, png_bytep to, size_t n) {
  Source& s = *static_cast<Source*>(png_get_io_ptr(png));
  if (s.size - s.pos < n) png_error(png, "the file ends early");
  std::memcpy(to, s.data + s.pos, n);
  s.pos += n;
}

// Every colour type and depth to 8-bit RGBA, the way SDL_image's loader and its
// conversion to RGBA32 turned them.
int askForRgba8(png_structp png, png_infop info) {
  const int type = png_get_color_type(png, info);
  const bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (keyed) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !keyed) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  return png_set_interlace_handling(png);
}

bool readHeader(png_structp png, png_infop info, int& passes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  passes = askForRgba8(png, info);
  png_read_update_info(png, info);
  return true;
}

// Rows go straight into the texture's pixels; an interlaced file's passes refine them
// in place. The chunks after the image are not read (nor were they before).
bool readRows(png_structp png, Texture& t, int passes) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < t.h; ++y)
      png_read_row(png, reinterpret_cast<png_bytep>(t.pixels.data() + size_t(y) * size_t(t.w)), nullptr);
  return true;
}

// ---- Encoding ----

void appendTo(png_structp png, png_bytep data, size_t n) {
  bool stored = true;
  try {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
  } catch (const std::bad_alloc&) {
    stored = false;
  }
  if (!stored) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

bool writeRows(png_structp png, png_infop info, const uint8_t* rgba, int w, int h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, rgba + size_t(y) * size_t(w) * 4);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool pngSize(std::string_view bytes, int& w, int& h) {
  // Signature, then the header chunk: length 13, "IHDR", width, height (big-endian).
  static constexpr unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                               'I',  'H', 'D', 'R'};
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kStart, sizeof kStart) != 0) return false;
  auto u32 = [&](size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return png_uint_32(b[0]) << 24 | png_uint_32(b[1]) << 16 | png_uint_32(b[2]) << 8 | b[3];
  };
  const png_uint_32 pw = u32(16), ph = u32(20);
  if (pw == 0 || ph == 0 || pw > kMaxSide || ph > kMaxSide) return false;
  w = int(pw);
  h = int(ph);
  return true;
}

bool decodePng(std::string_view bytes, Texture& out, std::string& error) {
  Problem problem;
  Source source{bytes.data(), bytes.size(), 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &problem, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_read_fn(png, &source, readFrom);
  int passes = 1;
  bool ok = readHeader(png, info, passes);
  if (ok && png_get_rowbytes(png, info) != size_t(png_get_image_width(png, info)) * 4) {
    std::snprintf(problem.text, sizeof problem.text, "unexpected row layout");
    ok = false;
  }
  if (ok) {
    out = unfinishedTexture(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
    ok = readRows(png, out, passes);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    out = Texture{};
    error = problem.text;
    return false;
  }
  finishFromStraight(out);
  return true;
}

bool encodePng(const uint8_t* rgba, int w, int h, std::string& out, std::string& error, int level) {
  Problem problem;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &problem, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  const size_t before = out.size();
  png_set_write_fn(png, &out, appendTo, flushNothing);
  png_set_compression_level(png, level);
  const bool ok = writeRows(png, info, rgba, w, h);
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    out.resize(before);
    error = std::string("PNG encoding failed: ") + problem.text;
  }
  return ok;
}

}  // namespace eng::detail
