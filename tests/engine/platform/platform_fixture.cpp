/*
 * Produces the inputs of the platform tests on disk or in memory: scratch directories, plain
 * files, zip archives, images, a tone and a font. Tests usually take a TempDir first and build
 * paths under it, so its destructor clears away what the helpers wrote.
 */
#include "platform_fixture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace eng::test {

TempDir::TempDir() {
  // mkdtemp replaces the X characters in place, so the pattern must be a writable string.
  std::string pattern = (fs::temp_directory_path() / "linkfall-platform-XXXXXX").string();
  path_ = ::mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  std::error_code ec;
  // Gives the owner back access a test may have taken from the directory, without which remove_all
  // could fail. The error_code overloads report failures without throwing from the destructor.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

void writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

bool zipFolder(const std::string& folder, const std::string& zipPath) {
  // Changing directory first keeps the archive's paths relative to the folder; zipPath must
  // therefore be absolute.
  const std::string cmd = "cd '" + folder + "' && cmake -E tar cf '" + zipPath + "' --format=zip -- $(ls -A) >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0 && fs::exists(zipPath);
}

std::string squareSvg(int size, const std::string& fill) {
  const std::string s = std::to_string(size);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\" viewBox=\"0 0 " + s +
         " " + s + "\"><rect x=\"0\" y=\"0\" width=\"" + s + "\" height=\"" + s + "\" fill=\"" + fill + "\"/></svg>";
}

std::string toneWav(float seconds, int hz) {
  const int rate = 22050;
  const int samples = int(seconds * rate);
  auto u32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s += char(v >> (8 * i)); };
  auto u16 = [](std::string& s, uint16_t v) { s += char(v); s += char(v >> 8); };
  std::string w = "RIFF";
  // The RIFF size leaves out its own first 8 bytes. One second is 22050 samples, so 44100 data
  // bytes, a size of 44136 and a file of 44144 bytes.
  u32(w, 36 + samples * 2);
  w += "WAVEfmt ";
  u32(w, 16); u16(w, 1); u16(w, 1); u32(w, rate); u32(w, rate * 2); u16(w, 2); u16(w, 16);
  w += "data";
  u32(w, samples * 2);
  for (int i = 0; i < samples; ++i) u16(w, uint16_t(int16_t(8000 * std::sin(2 * 3.14159265 * hz * i / rate))));
  return w;
}

void writePng(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  fs::create_directories(fs::path(path).parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

void copyDejaVu(const std::string& toDir) {
  fs::create_directories(toDir);
  // Throws if the system font is not installed.
  fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", toDir + "/DejaVuSans.ttf",
                fs::copy_options::overwrite_existing);
}

}  // namespace eng::test
