// linkfall_spritebake: rasterises SVG sprites ahead of time at the pixel sizes the game
// draws them, so a start decodes PNGs instead of rasterising SVGs.
//   linkfall_spritebake --packs <packs dir> --sizes <sprite_sizes.json>
// The sizes file lists, per pack and sprite, the [width, height] pairs asked of the
// rasteriser (the image fits inside, aspect kept, as at run time; written by
// tools/spritebake/record_sizes.py). Each becomes <pack>/raster/<sprite>@<w>x<h>.raster.png
// beside the pack's other assets, made by the same rasteriser the game uses at run time
// (SDL_image), so the pixels are the ones the game would have made itself. They are
// written at zlib's strongest level (the packs store PNGs as they are). A raster newer
// than its SVG, the sizes file and this tool is kept; rasters no longer listed are removed.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/platform/internal/png_memory.hpp"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path packs, sizes;
};

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i];
    if (k == "--packs") o.packs = argv[i + 1];
    else if (k == "--sizes") o.sizes = argv[i + 1];
    else return false;
  }
  return !o.packs.empty() && !o.sizes.empty() && argc % 2 == 1;
}

// Sprite name -> its SVG file, for every SVG in the pack (the first in path order wins,
// as in the game's pack index).
std::map<std::string, fs::path> svgsOf(const fs::path& pack) {
  std::set<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(pack, ec))
    if (e.is_regular_file() && e.path().extension() == ".svg") files.insert(e.path());
  std::map<std::string, fs::path> out;
  for (const fs::path& f : files) out.emplace(f.stem().string(), f);
  return out;
}

// Newer than its SVG, the sizes file and this tool (a new tool may write other bytes).
bool upToDate(const fs::path& out, const fs::path& svg, const fs::path& sizes) {
  std::error_code ec;
  static const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const auto made = fs::last_write_time(out, ec);
  if (ec) return false;
  return made >= fs::last_write_time(svg, ec) && made >= fs::last_write_time(sizes, ec) &&
         made >= fs::last_write_time(self, ec);
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Straight RGBA32 bytes of the surface, rows packed.
std::string rgbaOf(SDL_Surface* surf) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  std::string bytes;
  for (int y = 0; y < rgba->h; ++y)
    bytes.append(static_cast<const char*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return bytes;
}

bool writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  f.close();
  return bool(f);
}

// Rasterises `svg` at w x h into `out` through a temporary file and a rename.
bool bake(const fs::path& svg, int w, int h, const fs::path& out) {
  const std::string source = readAll(svg);
  SDL_RWops* src = SDL_RWFromConstMem(source.data(), int(source.size()));
  SDL_Surface* surf = IMG_LoadSizedSVG_RW(src, w, h);
  SDL_RWclose(src);
  if (!surf) {
    std::fprintf(stderr, "linkfall_spritebake: cannot rasterise %s: %s\n", svg.c_str(), IMG_GetError());
    return false;
  }
  const std::string rgba = rgbaOf(surf);
  std::string png, problem = rgba.empty() ? SDL_GetError() : "";
  const bool encoded = !rgba.empty() && eng::detail::encodePng(reinterpret_cast<const uint8_t*>(rgba.data()),
                                                               surf->w, surf->h, png, problem, 9);
  SDL_FreeSurface(surf);
  const fs::path tmp = out.string() + ".tmp";
  std::error_code ec;
  const bool written = encoded && writeFile(tmp, png);
  if (written) fs::rename(tmp, out, ec);
  if (!written || ec) {
    std::fprintf(stderr, "linkfall_spritebake: cannot write %s %s\n", out.c_str(), problem.c_str());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

// Removes the rasters of a pack that the sizes file no longer lists.
void removeUnlisted(const fs::path& dir, const std::set<std::string>& wanted) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && !wanted.count(e.path().filename().string())) fs::remove(e.path(), ec);
}

int run(const Options& o) {
  nlohmann::json sizes = nlohmann::json::parse(readAll(o.sizes), nullptr, false);
  if (!sizes.is_object() || !sizes["sprites"].is_object()) {
    std::fprintf(stderr, "linkfall_spritebake: cannot read %s\n", o.sizes.c_str());
    return 1;
  }
  int made = 0, kept = 0;
  for (const auto& [pack, sprites] : sizes["sprites"].items()) {
    const auto svgs = svgsOf(o.packs / pack);
    const fs::path dir = o.packs / pack / "raster";
    fs::create_directories(dir);
    std::set<std::string> wanted;
    for (const auto& [name, list] : sprites.items()) {
      auto svg = svgs.find(name);
      if (svg == svgs.end()) {
        std::fprintf(stderr, "linkfall_spritebake: no SVG %s in pack %s (skipped)\n", name.c_str(), pack.c_str());
        continue;
      }
      for (const auto& wh : list) {
        const int w = wh.at(0).get<int>(), h = wh.at(1).get<int>();
        const std::string file = name + "@" + std::to_string(w) + "x" + std::to_string(h) + ".raster.png";
        wanted.insert(file);
        if (upToDate(dir / file, svg->second, o.sizes)) {
          ++kept;
          continue;
        }
        if (!bake(svg->second, w, h, dir / file)) return 1;
        ++made;
      }
    }
    removeUnlisted(dir, wanted);
  }
  std::printf("linkfall_spritebake: %d rasters made, %d up to date\n", made, kept);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseArgs(argc, argv, o)) {
    std::fprintf(stderr, "usage: linkfall_spritebake --packs <packs dir> --sizes <sprite_sizes.json>\n");
    return 2;
  }
  try {
    return run(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "linkfall_spritebake: %s\n", e.what());
    return 1;
  }
}
