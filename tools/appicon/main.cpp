// appicon: renders the desktop icon from the game's own sprites, headless: a 3 x 3 patch
// of the board with a path linked along the diagonal, on a dark rounded plate.
//
//   appicon --packs build/packs --out linkfall.png [--size 256]
//
// The canvas is drawn at size/1024 pixels per unit and the middle square is cut out.
// Exit codes: 0 written, 1 a sprite or the file failed, 2 bad options.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "eng/platform/canvas.hpp"
#include "eng/platform/packs.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "tools/preview/png_crop.hpp"

namespace {

constexpr float kCell = 300;   // canvas units; the icon is 1024 units across
constexpr float kTile = 250;
constexpr float kLink = 70;    // width of the link line
constexpr int kPath = 1;       // the colour of the linked path
// Tile colours of the patch, top row first; the diagonal is the path.
constexpr int kColours[3][3] = {{kPath, 3, 0}, {4, kPath, 2}, {0, 5, kPath}};

eng::Vec2 CellCentre(int column, int rowFromTop) { return {(column - 1) * kCell, (1 - rowFromTop) * kCell}; }

eng::Rect Square(eng::Vec2 centre, float size) { return {centre.x - size / 2, centre.y - size / 2, size, size}; }

int Px(eng::Renderer& r, float units) { return int(std::lround(units * r.pixelsPerUnit())); }

bool DrawSprite(eng::Renderer& r, const char* name, eng::Rect dest) {
  const eng::TextureId tex = r.sprite("common", name, Px(r, dest.w), Px(r, dest.h));
  if (r.textureSize(tex).x == 0) return std::fprintf(stderr, "appicon: no sprite common/%s\n", name), false;
  r.drawTexture(tex, dest, eng::Color::white());
  return true;
}

// A straight strip of the link line's picture from a to b.
void DrawLink(eng::Renderer& r, eng::Vec2 a, eng::Vec2 b) {
  const eng::Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  const eng::Vec2 n{-d.y / len * kLink / 2, d.x / len * kLink / 2};
  const eng::Vec2 corners[4] = {a - n, b - n, b + n, a + n};
  const eng::TextureId tex = r.sprite("common", "link_line", Px(r, len), Px(r, kLink));
  r.drawQuad(tex, corners, {0, 0, 1, 1}, eng::Color::white());
}

bool DrawIcon(eng::Renderer& r) {
  r.drawRect(Square({0, 0}, 1000), eng::Color::rgba8(0x1B, 0x22, 0x50));
  bool ok = true;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      ok &= DrawSprite(r, (row + column) % 2 ? "cell_bg_alt" : "cell_bg", Square(CellCentre(column, row), kCell - 8));
  DrawLink(r, CellCentre(0, 0), CellCentre(1, 1));
  DrawLink(r, CellCentre(1, 1), CellCentre(2, 2));
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const std::string tile = "tile_" + std::to_string(kColours[row][column]);
      const bool linked = kColours[row][column] == kPath && row == column;
      ok &= DrawSprite(r, tile.c_str(), Square(CellCentre(column, row), linked ? kTile + 20 : kTile));
    }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Renders the desktop icon of the game from its sprites"};
  std::string packs, out;
  int size = 256;
  app.add_option("--packs", packs, "folder of built packs")->required();
  app.add_option("--out", out, "PNG to write")->required();
  app.add_option("--size", size, "icon size in pixels")->check(CLI::Range(16, 1024))->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  eng::packs().setRoot(packs);
  if (!eng::platform::init(true)) return std::fputs("appicon: cannot start SDL\n", stderr), 1;
  int code = 1;
  {
    eng::Display display;
    const float ppu = size / eng::kCanvasWidth;
    const int h = int(std::lround(eng::kCanvasHeight * ppu));
    if (!display.openHeadless(size, h) || !eng::packs().mount("common"))
      return std::fputs("appicon: cannot open the display or the pack \"common\"\n", stderr), 1;
    eng::Renderer& r = display.renderer();
    r.begin(eng::Color::clear());
    const bool drawn = DrawIcon(r);
    r.end();
    const std::string whole = out + ".canvas.png";
    std::string error;
    if (drawn && r.savePNG(whole, &error) && CropPng(whole, out, 0, (h - size) / 2, size, size)) code = 0;
    else std::fprintf(stderr, "appicon: cannot write %s %s\n", out.c_str(), error.c_str());
    std::filesystem::remove(whole);
  }
  eng::packs().unmountAll();
  eng::platform::shutdown();
  return code;
}
