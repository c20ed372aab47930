// The cost of one frame of a level-sized screen, the figure the frame budget is judged by:
//   BM_FullSceneFrame  scene step + headless render at 540 x 960
//   BM_SimFrame        the same scene stepped without rendering (what a bot pays per frame)
// The scene: ~600 objects — background, board frame, 63 cells and 63 tiles (sprites), 40
// running tweens, 80 text labels, a HUD and panels of icons. Counter "allocs_per_frame" is
// the global allocation count per frame once the scene is warm; it must be 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "alloc_counter.hpp"
#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/core/tween.hpp"
#include "eng/platform/packs.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/scene_renderer.hpp"
#include "eng/ui/text.hpp"

namespace {

constexpr float kCell = 96.6f;

eng::Object* addImage(eng::Object* parent, const char* name, const char* sprite, eng::Vec2 pos, eng::Vec2 size) {
  eng::Object* o = eng::Object::create(name, parent);
  o->setSizeDelta(size);
  o->setAnchoredPosition(pos);
  o->addComponent<eng::Image>()->setSprite(sprite);
  return o;
}

void addLabel(eng::Object* parent, const std::string& text, eng::Vec2 pos, float size) {
  eng::Object* o = eng::Object::create("label", parent);
  o->setSizeDelta({220, size * 1.4f});
  o->setAnchoredPosition(pos);
  auto* t = o->addComponent<eng::Text>();
  t->setText(text);
  t->setFontSize(size);
  t->setAlignment(eng::TextAnchor::MiddleCenter);
}

// Returns the number of objects made.
int buildLevelScreen() {
  eng::Object* root = eng::Object::create("Canvas");
  root->setSizeDelta({1024, 1820});
  root->addComponent<eng::Canvas>();
  addImage(root, "bg", "battle/bg_level", {0, 0}, {1024, 1820});
  eng::Object* board = addImage(root, "board", "battle/board_frame", {0, -120}, {7 * kCell + 30, 9 * kCell + 30});
  eng::Object* cells = eng::Object::create("cells", board);
  eng::Object* tiles = eng::Object::create("tiles", board);
  for (int i = 0; i < 63; ++i) {
    const int x = i % 7, y = i / 7;
    const eng::Vec2 pos{x * kCell + kCell / 2 - 3.5f * kCell, y * kCell + kCell / 2 - 4.5f * kCell};
    addImage(cells, "cell", (x + y) % 2 ? "common/cell_bg" : "common/cell_bg_alt", pos, {kCell, kCell});
    const std::string sprite = "common/tile_" + std::to_string((x * 3 + y * 5) % 6);
    eng::Object* tile = addImage(tiles, (std::to_string(x) + "_" + std::to_string(y)).c_str(), sprite.c_str(), pos, {88, 88});
    if (i < 40)
      eng::scaleTo(tile, {1.1f, 1.1f}, 0.4f + 0.01f * i).setLoops(-1, eng::LoopType::Yoyo);
  }
  eng::Object* hud = addImage(root, "hud", "battle/hud_top", {0, 760}, {1024, 300});
  for (int g = 0; g < 4; ++g) {
    eng::Object* slot = addImage(hud, "goal", "battle/goal_slot", {-300.f + g * 200, -40}, {150, 150});
    addImage(slot, "icon", "common/tile_1", {0, 10}, {90, 90});
  }
  // Panels of icons stand in for the pause panel, boosters and effects parked under the HUD.
  int made = 3 + 63 * 2 + 1 + 8 + 2;
  for (int p = 0; p < 15; ++p) {
    eng::Object* panel = eng::Object::create("panel", root);
    panel->setAnchors({0, 0}, {1, 1});
    for (int k = 0; k < 24; ++k) {
      if (k % 3 == 0) addImage(panel, "icon", "itemicon/item_1", {-480.f + k * 40, -860.f + p * 12}, {36, 36});
      else eng::Object::create("node", panel);
    }
    made += 25;
  }
  for (int l = 0; l < 80; ++l) addLabel(root, "Label " + std::to_string(l), {-400.f + (l % 5) * 200, -800.f + (l / 5) * 30}, 24);
  made += 80;
  return made;
}

struct Fixture {
  eng::Display display;
  eng::SceneRenderer* view = nullptr;
  Fixture() {
    eng::packs().setRoot(LINKFALL_PACK_DIR);
    for (const char* p : {"common", "battle", "itemicon", "fonts"}) eng::packs().mount(p);
    eng::platform::init(true);
    display.openHeadless(540, 960);
    view = new eng::SceneRenderer(display.renderer());
  }
  ~Fixture() { delete view; }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void runFrames(benchmark::State& state, bool render) {
  Fixture& f = fixture();
  eng::scene().clear();
  const int objects = buildLevelScreen();
  for (int i = 0; i < 120; ++i) {  // warm caches, pools and update lists
    eng::scene().step(1.f / 60);
    if (render) f.view->renderFrame(eng::Color::black());
  }
  const long long before = bench::allocationCount();
  for (auto _ : state) {
    eng::scene().step(1.f / 60);
    if (render) f.view->renderFrame(eng::Color::black());
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(bench::allocationCount() - before) / double(state.iterations()));
  state.counters["objects"] = objects;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  eng::scene().clear();
}

void BM_FullSceneFrame(benchmark::State& state) { runFrames(state, true); }
void BM_SimFrame(benchmark::State& state) { runFrames(state, false); }

BENCHMARK(BM_FullSceneFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SimFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
