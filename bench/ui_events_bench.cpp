// Pointer input on a busy screen: ray-casts and whole gestures through the event system
// over ~600 interface objects (a 7 x 9 board of cells and tiles under an input catcher,
// a scroll view of 60 rows of buttons, 80 labels, panels of icons).
//   BM_UiRaycastAll   one ray-cast of every canvas at a board point
//   BM_UiDragGesture  down, 10 moves, up on the board (12 events)
//   BM_UiScrollFling  a drag on the list then 60 frames of inertia
// Counter "allocs" is allocations per iteration once warm; it must be 0.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "eng/core/clock.hpp"
#include "eng/core/scene.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/event_system.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/raycaster.hpp"
#include "eng/ui/scroll_rect.hpp"
#include "eng/ui/text.hpp"

namespace {

using namespace eng;

// Stands in for a game's input layer: it casts again from inside its own pointer handlers, so a
// gesture pays for these nested casts besides those of the event system. The hits vector is kept
// between events so that its storage is reused.
class Catcher : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
 public:
  std::vector<RaycastResult> hits;
  Raycaster* caster = nullptr;
  int seen = 0;
  void onPointerDown(PointerEventData& e) override { look(e); }
  void onDrag(PointerEventData& e) override { look(e); }
  void onPointerUp(PointerEventData&) override {}
  void look(PointerEventData& e) {
    caster->raycastAll(e.position, hits);
    seen += int(hits.size());
  }
};

Object* image(Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
  Object* o = Object::create(name, parent);
  o->setRectSize(size);
  o->setAnchoredPosition(pos);
  o->addComponent<Image>();
  return o;
}

// Builds its objects in the one global scene, so only one Screen can be in use at a time. The
// destructor's body runs before the members are destroyed, which means the scene is cleared while
// events still exists.
struct Screen {
  EventSystem events;
  Catcher* catcher = nullptr;
  ScrollRect* list = nullptr;
  int objects = 0;

  Screen() {
    scene().clear();
    Object* root = Object::create("Canvas");
    root->setRectSize({1024, 1820});
    root->addComponent<Canvas>();
    Raycaster* caster = root->addComponent<Raycaster>();
    Object* board = image(root, "board", {0, -200}, {700, 900});
    for (int i = 0; i < 63; ++i) {
      // Column i % 7 and row i / 7, roughly centred on the board: i = 0 lies at (-290, -386) and i
      // = 62 at about (289.6, 386.8).
      const Vec2 p{float(i % 7) * 96.6f - 290, float(i / 7) * 96.6f - 386};
      image(board, "cell", p, {96, 96});
      image(board, std::to_string(i % 7) + "_" + std::to_string(i / 7), p, {88, 88});
    }
    // Made after the cells and tiles and as large as the board, so that it lies over all of them;
    // its clear colour keeps it from hiding them.
    Object* input = image(board, "input", {0, 0}, {700, 900});
    input->getComponent<Image>()->color = Color::clear();
    catcher = input->addComponent<Catcher>();
    catcher->caster = caster;
    // Room for the expected hits up front, so the casts in look() need not grow the vector while
    // allocations are counted.
    catcher->hits.reserve(8);
    Object* view = image(root, "list", {0, 600}, {900, 400});
    view->addComponent<RectMask2D>();
    list = view->addComponent<ScrollRect>();
    list->horizontal = false;
    Object* content = Object::create("content", view);
    // Anchor and pivot both sit at the top centre, so the rows are placed downwards from 0. Row 0
    // is centred at -55 and row 59 at -6545, which fits the height of 6600; with a view 400 high,
    // 6200 units are left to scroll.
    content->setAnchors({0.5f, 1}, {0.5f, 1});
    content->setPivot({0.5f, 1});
    content->setRectSize({900, 60 * 110});
    list->content = content;
    for (int r = 0; r < 60; ++r) {
      Object* row = image(content, "row", {0, -55.f - r * 110}, {880, 100});
      for (int b = 0; b < 3; ++b) image(row, "btn", {-300.f + b * 300, 0}, {200, 80})->addComponent<Button>();
    }
    for (int l = 0; l < 80; ++l) {
      Object* o = Object::create("label", root);
      o->setRectSize({180, 30});
      o->setAnchoredPosition({-400.f + (l % 5) * 200, -880.f + (l / 5) * 20});
      o->addComponent<Text>()->setText("Label");
    }
    for (int p = 0; p < 8; ++p) {
      Object* panel = Object::create("panel", root);
      for (int k = 0; k < 12; ++k) image(panel, "icon", {-480.f + k * 80, 880.f - p * 10}, {36, 36});
    }
    objects = 3 + 126 + 2 + 1 + 60 * 4 + 80 + 8 * 13;
  }
  ~Screen() { scene().clear(); }
  // The moves go in tenths of the way and the release repeats the last point. From (-200, -300) by
  // (300, 300), the first move is at (-170, -270) and the tenth at (100, 0), all within the board.
  void gesture(Vec2 from, Vec2 by) {
    events.inject({PointerInput::Down, 1, from, true});
    for (int i = 1; i <= 10; ++i) events.inject({PointerInput::Move, 1, from + by * (float(i) / 10), true});
    events.inject({PointerInput::Up, 1, from + by, true});
  }
};

void BM_UiRaycastAll(benchmark::State& state) {
  Screen s;
  std::vector<RaycastResult> hits;
  // Warms the result vector and whatever the first cast sets up, before the count is read. The
  // timed point (10, -190) falls in the centre cell, i = 31, so the cast goes through a full stack
  // of board objects.
  s.events.raycastAll({0, -200}, hits);
  const long long before = bench::allocationCount();
  for (auto _ : state) {
    s.events.raycastAll({10, -190}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["allocs"] = double(bench::allocationCount() - before) / double(state.iterations());
  state.counters["hits"] = double(hits.size());
  state.counters["objects"] = s.objects;
}

void BM_UiDragGesture(benchmark::State& state) {
  Screen s;
  // Three untimed gestures come first, so storage that grows on first use is not counted against
  // the timed ones.
  for (int i = 0; i < 3; ++i) s.gesture({-200, -300}, {300, 300});
  const long long before = bench::allocationCount();
  for (auto _ : state) s.gesture({-200, -300}, {300, 300});
  state.counters["allocs"] = double(bench::allocationCount() - before) / double(state.iterations());
  state.counters["events_per_s"] = benchmark::Counter(double(state.iterations()) * 12, benchmark::Counter::kIsRate);
}

void BM_UiScrollFling(benchmark::State& state) {
  Screen s;
  auto fling = [&] {
    // Puts the list back to the same position, so every fling covers the same stretch instead of
    // starting where the last one stopped.
    s.list->setVerticalNormalizedPosition(1);
    s.events.inject({PointerInput::Down, 1, {0, 600}, true});
    for (int i = 1; i <= 10; ++i) {
      s.events.inject({PointerInput::Move, 1, {0, 600.f + i * 20}, true});
      // A step after each move spreads the drag over time, 20 units per fixed step; injected all
      // at once, the moves would give the list no such speed to carry on with.
      scene().step(Clock::kFixedStep);
    }
    s.events.inject({PointerInput::Up, 1, {0, 800}, true});
    // The pointer is up by now, so these steps run only the inertia. One iteration is therefore 70
    // scene steps, 10 dragging and 60 coasting, and "allocs" is the total over all of them.
    for (int i = 0; i < 60; ++i) scene().step(Clock::kFixedStep);
  };
  for (int i = 0; i < 3; ++i) fling();
  const long long before = bench::allocationCount();
  for (auto _ : state) fling();
  state.counters["allocs"] = double(bench::allocationCount() - before) / double(state.iterations());
}

BENCHMARK(BM_UiRaycastAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiDragGesture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiScrollFling)->Unit(benchmark::kMicrosecond);

}  // namespace
