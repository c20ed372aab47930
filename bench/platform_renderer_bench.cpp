// One interface-heavy frame drawn headless at 540 x 960 through the platform renderer:
// a background, 63 cells and 63 tile sprites, 80 labels (20 outlined), 24 nine-slice
// panels and 370 small icons and bars: about 600 draws, the size of a busy game screen.
// Each part is timed on its own too: 0 = clear, 1 = background, 2 = cells, 4 = tiles,
// 8 = panels, 16 = icons and bars, 32 = texts.
// The packs are written into a scratch directory so the benchmark needs no built assets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eng/platform/packs.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"

namespace fs = std::filesystem;
using namespace eng;

namespace {

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string tileSvg(const char* fill) {
  return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">") +
         "<circle cx=\"48\" cy=\"48\" r=\"44\" fill=\"" + fill + "\" stroke=\"#ffffff\" stroke-width=\"4\"/></svg>";
}

struct Scene {
  fs::path dir;
  PackStore store;
  Display display{&store};
  SpriteId tiles[6], panel, icon;
  TextStyle label, outlined;
  std::vector<std::string> texts;

  Scene() {
    char tmpl[] = "/tmp/linkfall-bench-XXXXXX";
    dir = ::mkdtemp(tmpl);
    const char* colours[6] = {"#e53935", "#43a047", "#1e88e5", "#fdd835", "#8e24aa", "#fb8c00"};
    for (int i = 0; i < 6; ++i) write(dir / "art" / ("tile_" + std::to_string(i) + ".svg"), tileSvg(colours[i]));
    write(dir / "art/panel.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><rect x=\"2\" y=\"2\" width=\"60\" "
          "height=\"60\" rx=\"12\" fill=\"#223344\" stroke=\"#88aacc\" stroke-width=\"3\"/></svg>");
    write(dir / "art/icon.svg", tileSvg("#ffd700"));
    fs::create_directories(dir / "fonts");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir / "fonts/DejaVuSans.ttf");
    platform::init(true);
    store.setRoot(dir.string());
    store.mount("art");
    store.mount("fonts");
    display.openHeadless(540, 960);
    Renderer& r = display.renderer();
    for (int i = 0; i < 6; ++i) tiles[i] = r.spriteId("art", "tile_" + std::to_string(i));
    panel = r.spriteId("art", "panel");
    icon = r.spriteId("art", "icon");
    label.size = 36;
    outlined.size = 48;
    outlined.outline = 3;
    for (int i = 0; i < 80; ++i) texts.push_back("Label " + std::to_string(i * 37));
  }
  ~Scene() {
    display.close();
    store.unmountAll();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Parts of the frame, to time one at a time; kAll is the whole busy frame.
  enum Part : unsigned { kBackground = 1, kCells = 2, kTiles = 4, kPanels = 8, kIcons = 16, kTexts = 32, kAll = 63 };

  void frame(unsigned parts = kAll) {
    Renderer& r = display.renderer();
    const float ppu = r.pixelsPerUnit();
    r.begin(Color::rgba8(20, 24, 40));
    if (parts & kBackground) r.drawRect({-512, -910, 1024, 1820}, Color::rgba8(30, 40, 70));
    for (int i = 0; i < 63 && (parts & (kCells | kTiles)); ++i) {
      const float x = -338 + (i % 7) * 96.6f, y = -435 + (i / 7) * 96.6f;
      if (parts & kCells) r.drawRect({x, y, 94, 94}, Color{1, 1, 1, 0.15f});
      if (parts & kTiles)
        r.drawTexture(r.sprite(tiles[i % 6], int(std::lround(96 * ppu)), int(std::lround(96 * ppu))), {x, y, 96, 96},
                      Color::white());
    }
    for (int i = 0; i < 24 && (parts & kPanels); ++i) {
      const float x = -500 + (i % 4) * 250.f, y = 500 + (i / 4) * 60.f;
      r.drawNineSlice(r.sprite(panel, 64, 64), {x, y, 240, 56}, {12, 12, 12, 12}, {0.2f, 0.2f, 0.2f, 0.2f}, Color::white());
    }
    r.pushClip({-512, -910, 1024, 400});
    for (int i = 0; i < 370 && (parts & kIcons); ++i) {
      const float x = -500 + (i % 37) * 27.f, y = -900 + (i / 37) * 38.f;
      if (i % 2) r.drawTexture(r.sprite(icon, 16, 16), {x, y, 24, 24}, Color::white());
      else r.drawRect({x, y, 24, 6}, Color::rgba8(200, 220, 80));
    }
    r.popClip();
    for (int i = 0; i < 80 && (parts & kTexts); ++i) {
      const bool outline = i < 20;
      const TextImage t = r.text(outline ? outlined : label, texts[i]);
      const float x = -500 + (i % 4) * 250.f, y = 500 + (i / 4) * 20.f;
      if (outline) r.drawTexture(t.outline, {x - 3, y - 3, t.outlineSize.x, t.outlineSize.y}, Color::black());
      r.drawTexture(t.fill, {x, y, t.size.x, t.size.y}, Color::white());
    }
    r.end();
  }
};

void BM_PlatformBusyFrame540x960(benchmark::State& state) {
  Scene scene;
  scene.frame();  // rasterises sprites and texts once
  for (auto _ : state) scene.frame();
  state.counters["draws"] = scene.display.renderer().stats().drawCalls;
}
BENCHMARK(BM_PlatformBusyFrame540x960)->Unit(benchmark::kMillisecond);

// One part of the busy frame at a time (each includes the clear of begin()); "clear" is
// begin() and end() alone.
void BM_PlatformFramePart(benchmark::State& state) {
  Scene scene;
  scene.frame();
  const unsigned part = unsigned(state.range(0));
  for (auto _ : state) scene.frame(part);
  state.counters["draws"] = scene.display.renderer().stats().drawCalls;
}
BENCHMARK(BM_PlatformFramePart)
    ->ArgName("part")
    ->Arg(0)
    ->Arg(Scene::kBackground)
    ->Arg(Scene::kCells)
    ->Arg(Scene::kTiles)
    ->Arg(Scene::kPanels)
    ->Arg(Scene::kIcons)
    ->Arg(Scene::kTexts)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// Showing one changed 540 x 960 frame in a window, each way a window can show it (needs
// a display, e.g. Xvfb :61 and DISPLAY=:61; skipped without one). Wall time: the X
// server's or a software GL's work is part of it. 0 = window surface, 1 = streaming texture.
void BM_PresentChangedFrame(benchmark::State& state) {
  Scene scene;
  scene.frame();
  if (!platform::init(false)) {
    state.SkipWithError("no video");
    return;
  }
  const PresentMode mode = state.range(0) == 0 ? PresentMode::Surface : PresentMode::Texture;
  Display window{&scene.store};
  if (!window.openWindow(540, 960, "bench", false, mode)) {
    state.SkipWithError("no window can be opened here");
    return;
  }
  Renderer& r = window.renderer();
  int shift = 0;
  for (auto _ : state) {
    state.PauseTiming();
    r.begin(Color::black());
    r.drawRect({-500.f + float(shift++ % 50), -900, 100, 100}, Color::white());  // a changed frame
    r.end();
    state.ResumeTiming();
    window.present();
  }
}
BENCHMARK(BM_PresentChangedFrame)->ArgName("texture")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);
