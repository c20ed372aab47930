// PNG decoding into textures (libpng) against the way sprites were decoded before:
// SDL_image's loader, the surface converted to RGBA32 and premultiplied. Every raster the
// build ships (all 8-bit RGBA) and a table of small files of every other colour type,
// depth and layout must give the same texture, pixel for pixel; files the old loader
// refused are refused too. Screenshots' encoding reads back as what was written.
#include <gtest/gtest.h>
#include <png.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "eng/platform/internal/pixel.hpp"
#include "eng/platform/internal/png_memory.hpp"
#include "eng/platform/internal/texture.hpp"
#include "platform_fixture.hpp"

namespace fs = std::filesystem;
using namespace eng;
using namespace eng::detail;

namespace {

// The old path: SDL_image's surface in whatever format it chose, converted to RGBA32.
std::optional<Texture> oldDecode(const std::string& bytes) {
  SDL_Surface* surf = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!surf) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surf);
  if (!rgba) return std::nullopt;
  Texture t = textureFromStraight(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
  SDL_FreeSurface(rgba);
  return t;
}

::testing::AssertionResult sameTexture(const Texture& got, const Texture& want) {
  if (got.w != want.w || got.h != want.h)
    return ::testing::AssertionFailure() << "expected: " << want.w << "x" << want.h << ", got: " << got.w << "x"
                                         << got.h;
  for (size_t i = 0; i < want.pixels.size(); ++i)
    if (got.pixels[i] != want.pixels[i])
      return ::testing::AssertionFailure() << "pixel (" << i % want.w << "," << i / want.w << ") expected: 0x"
                                           << std::hex << want.pixels[i] << ", got: 0x" << got.pixels[i];
  for (int y = 0; y < want.h; ++y) {
    const RowRun &a = got.rows[y], &b = want.rows[y];
    if (a.begin != b.begin || a.end != b.end || a.opaqueBegin != b.opaqueBegin || a.opaqueEnd != b.opaqueEnd)
      return ::testing::AssertionFailure() << "row runs of row " << y << " differ";
  }
  if (got.opaque != want.opaque) return ::testing::AssertionFailure() << "opaque flags differ";
  return ::testing::AssertionSuccess();
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The new decoder gives exactly the old one's pixels (SDL_image, then the texture's conversion).
void ExpectDecodesAsBefore(const std::string& bytes) {
  const std::optional<Texture> want = oldDecode(bytes);
  ASSERT_TRUE(want) << IMG_GetError();
  Texture got;
  std::string error;
  ASSERT_TRUE(decodePng(bytes, got, error)) << error;
  EXPECT_TRUE(sameTexture(got, *want));
}

TEST(PngDecode, EveryShippedRasterDecodesAsBefore) {
  int rasters = 0;
  for (const auto& e : fs::recursive_directory_iterator(LINKFALL_PACK_DIR)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || !name.ends_with(".raster.png")) continue;
    SCOPED_TRACE(e.path().string());
    ExpectDecodesAsBefore(readAll(e.path()));
    ++rasters;
  }
  EXPECT_GT(rasters, 100) << "the build's packs hold the rasters";
}

// ---- Small files of every colour type ----

struct PngForm {
  const char* name;
  int colorType, bitDepth;
  int paletteSize = 0;                // palette entries
  std::vector<png_byte> trnsAlpha{};  // tRNS of a palette file
  bool trnsColour = false;            // tRNS of a grey or RGB file (a value that occurs)
  bool interlaced = false;
};

int channelsOf(int type) {
  switch (type) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // palette
  }
}

constexpr int kFormW = 13, kFormH = 7;

// Sample i (row-major, channel by channel) of a file of that form.
int sampleOf(const PngForm& f, int i) {
  const int maxSample = f.colorType == PNG_COLOR_TYPE_PALETTE ? f.paletteSize - 1 : (1 << f.bitDepth) - 1;
  return (i * 7919 + i / 5) % (maxSample + 1);
}
// The tRNS colour of a keyed grey or RGB file: the colour of its pixel 1.
int keySample(const PngForm& f, int channel) { return sampleOf(f, channelsOf(f.colorType) + channel); }

[[noreturn]] void writeFailed(png_structp, png_const_charp message) {
  ADD_FAILURE() << "libpng cannot write the test file: " << message;
  std::abort();
}

void appendBytes(png_structp png, png_bytep data, size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

// A 13 x 7 file of that form whose samples run through every value of the depth (palette
// indices through the palette), so each channel and each alpha level shows.
std::string pngOf(const PngForm& f) {
  constexpr int w = kFormW, h = kFormH;
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, writeFailed, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, w, h, f.bitDepth, f.colorType, f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (int i = 0; i < f.paletteSize; ++i)
    palette.push_back({png_byte(i * 37 + 11), png_byte(255 - i * 23), png_byte(i * 91)});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
  if (!f.trnsAlpha.empty()) png_set_tRNS(png, info, f.trnsAlpha.data(), int(f.trnsAlpha.size()), nullptr);
  auto sample = [&](int i) { return sampleOf(f, i); };
  if (f.trnsColour) {
    png_color_16 key{};
    key.gray = key.red = png_uint_16(keySample(f, 0));
    if (f.colorType == PNG_COLOR_TYPE_RGB) {
      key.green = png_uint_16(keySample(f, 1));
      key.blue = png_uint_16(keySample(f, 2));
    }
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  const int channels = channelsOf(f.colorType);
  std::vector<std::vector<png_byte>> rows(h);
  for (int y = 0; y < h; ++y) {
    std::vector<png_byte>& row = rows[y];
    row.assign(png_get_rowbytes(png, info), 0);
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) {
        const int i = (y * w + x) * channels + c;
        const unsigned v = unsigned(sample(i));
        if (f.bitDepth == 16) {
          row[size_t(x * channels + c) * 2] = png_byte(v >> 8);
          row[size_t(x * channels + c) * 2 + 1] = png_byte(v);
        } else if (f.bitDepth == 8) {
          row[size_t(x * channels + c)] = png_byte(v);
        } else {  // packed, one channel
          const int bit = x * f.bitDepth;
          row[size_t(bit / 8)] |= png_byte(v << (8 - f.bitDepth - bit % 8));
        }
      }
  }
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

class PngForms : public ::testing::TestWithParam<PngForm> {};

TEST_P(PngForms, DecodeAsBefore) { ExpectDecodesAsBefore(pngOf(GetParam())); }

std::vector<png_byte> ramp(int n) {
  std::vector<png_byte> a;
  for (int i = 0; i < n; ++i) a.push_back(png_byte(i * 255 / (n - 1)));
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngForms,
    ::testing::Values(PngForm{"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8}, PngForm{"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
                      PngForm{"rgb8", PNG_COLOR_TYPE_RGB, 8}, PngForm{"rgb16", PNG_COLOR_TYPE_RGB, 16},
                      PngForm{"rgb8_key", PNG_COLOR_TYPE_RGB, 8, 0, {}, true},
                      PngForm{"palette8", PNG_COLOR_TYPE_PALETTE, 8, 200},
                      PngForm{"palette4_alpha", PNG_COLOR_TYPE_PALETTE, 4, 16, ramp(16)},
                      PngForm{"palette2_some_alpha", PNG_COLOR_TYPE_PALETTE, 2, 4, {255, 128}},
                      PngForm{"palette1_one_clear", PNG_COLOR_TYPE_PALETTE, 1, 2, {0}},
                      PngForm{"grey8", PNG_COLOR_TYPE_GRAY, 8}, PngForm{"grey16", PNG_COLOR_TYPE_GRAY, 16},
                      PngForm{"grey4", PNG_COLOR_TYPE_GRAY, 4}, PngForm{"grey1", PNG_COLOR_TYPE_GRAY, 1},
                      PngForm{"grey_alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
                      PngForm{"grey_alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
                      PngForm{"rgba8_interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, {}, false, true},
                      PngForm{"palette4_interlaced", PNG_COLOR_TYPE_PALETTE, 4, 16, ramp(16), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The old loader misread a colour key in two forms: a grey file's key became black
// whatever its value (and the pixels garbage), a 16-bit RGB key was matched on the low
// bytes. Here the pixels of exactly the key's colour are transparent and all others are
// what the same file without its key decodes to.
TEST(PngDecode, ColourKeysOfGreyAndDeepFilesClearExactlyTheKeyedPixels) {
  for (const PngForm& keyed : {PngForm{"grey8_key", PNG_COLOR_TYPE_GRAY, 8, 0, {}, true},
                               PngForm{"grey2_key", PNG_COLOR_TYPE_GRAY, 2, 0, {}, true},
                               PngForm{"rgb16_key", PNG_COLOR_TYPE_RGB, 16, 0, {}, true}}) {
    SCOPED_TRACE(keyed.name);
    PngForm plain = keyed;
    plain.trnsColour = false;
    const std::optional<Texture> want = oldDecode(pngOf(plain));
    ASSERT_TRUE(want);
    Texture got;
    std::string error;
    ASSERT_TRUE(decodePng(pngOf(keyed), got, error)) << error;
    ASSERT_EQ(got.w, want->w);
    ASSERT_EQ(got.h, want->h);
    const int channels = channelsOf(keyed.colorType);
    int cleared = 0;
    for (int p = 0; p < kFormW * kFormH; ++p) {
      bool isKey = true;
      for (int c = 0; c < channels; ++c) isKey = isKey && sampleOf(keyed, p * channels + c) == keySample(keyed, c);
      cleared += isKey;
      EXPECT_EQ(got.pixels[p], isKey ? 0u : want->pixels[p]) << "pixel " << p;
    }
    EXPECT_GE(cleared, 1);
  }
}

// ---- Broken files ----

TEST(PngDecode, FilesTheOldLoaderRefusedAreRefused) {
  const std::string good = pngOf({"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8});
  std::string badCrc = good;
  badCrc[30] ^= 0x40;  // inside the header chunk
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a PNG", "GIF89a and some more bytes of nothing in particular"},
      {"only the signature", good.substr(0, 8)},
      {"cut in the header", good.substr(0, 20)},
      {"cut in the image data", good.substr(0, good.size() / 2)},
      {"header checksum wrong", badCrc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(oldDecode(c.bytes)) << "the old loader read it";
    Texture t;
    std::string error;
    EXPECT_FALSE(decodePng(c.bytes, t, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(t.w * t.h, 0);
  }
}

// ---- Encoding ----

TEST(PngEncode, WhatIsWrittenReadsBackStraight) {
  constexpr int w = 17, h = 5;
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h * 4; ++i) rgba.push_back(uint8_t(i * 37 % 256));
  std::string png = "kept";
  std::string error;
  ASSERT_TRUE(encodePng(rgba.data(), w, h, png, error)) << error;
  ASSERT_EQ(png.substr(0, 4), "kept") << "appends";
  SDL_Surface* surf = IMG_Load_RW(SDL_RWFromConstMem(png.data() + 4, int(png.size() - 4)), 1);
  ASSERT_NE(surf, nullptr) << IMG_GetError();
  SDL_Surface* read = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surf);
  ASSERT_EQ(read->w, w);
  ASSERT_EQ(read->h, h);
  for (int y = 0; y < h; ++y)
    EXPECT_EQ(0, std::memcmp(static_cast<uint8_t*>(read->pixels) + y * read->pitch, rgba.data() + y * w * 4, w * 4))
        << "row " << y;
  SDL_FreeSurface(read);
}

}  // namespace
