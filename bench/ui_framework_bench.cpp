// The interface framework in steady use on the fixed-step clock: a long recycling list
// scrolled without pause, and the flying-image layer fed like a stream of releases.
// Reports heap allocations per frame once the pools are warm (goal 0) and the work per
// frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/ui/scroll_rect.hpp"
#include "eng/ui/text.hpp"
#include "eng/ui/ui_components.hpp"
#include "game/presentation/tween_ui.hpp"
#include "game/ui/table_view.hpp"
#include "game/ui/ui_components.hpp"

namespace {

void Step() { eng::scene().step(eng::Clock::kFixedStep); }

// 500 rows of 100 with gaps of 10 in a 1200-high view, scrolled 30 units a frame, down
// and back up again.
void BM_TableViewScroll(benchmark::State& state) {
  eng::scene().clear();
  eng::registerUiComponents();
  eng::Object* list = eng::Object::create("List");
  list->setRectSize({600, 1200});
  eng::Object* content = eng::Object::create("Content", list);
  content->setAnchors({0, 1}, {1, 1});
  content->setPivot({0.5f, 1});
  eng::Object* row = eng::Object::create("Row", list);
  row->setRectSize({600, 100});
  row->setActive(false);
  auto* scroll = list->addComponent<eng::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  scroll->inertia = false;
  scroll->movementType = eng::ScrollMovement::Unrestricted;
  auto* table = list->addComponent<TableView>();
  table->scrollRect = scroll;
  table->_itemBase = row;
  table->_offsetItemH = 10;
  long long renders = 0;
  table->Init(500, [&](int, TableCell&, int) { ++renders; });
  const float end = 110.f * 480;
  float y = 0, dy = 30;
  auto frame = [&] {
    y += dy;
    if (y > end || y < 0) dy = -dy;
    content->setAnchoredPosition({0, y});
    Step();
  };
  for (int i = 0; i < 2000; ++i) frame();  // warm: every row has been parked once
  long long frames = 0, allocs = 0;
  renders = 0;
  for (auto _ : state) {
    const long long before = bench::allocationCount();
    frame();
    allocs += bench::allocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(allocs) / double(frames);
  state.counters["renders_per_frame"] = double(renders) / double(frames);
  state.counters["row_objects"] = double(table->CellCount());
  eng::scene().clear();
}
BENCHMARK(BM_TableViewScroll)->Iterations(3000);

// Six tile flights and six floating scores every 20 frames, as a release of six tiles.
void BM_FlightsSteady(benchmark::State& state) {
  eng::scene().clear();
  eng::registerUiComponents();
  registerGameUiComponents();
  eng::Object* layerObj = eng::Object::create("TweenLayer");
  eng::Object* tpl = eng::Object::create("Score", layerObj);
  tpl->setActive(false);
  auto* label = tpl->addComponent<eng::Text>();
  auto* scoreTpl = tpl->addComponent<TweenUI_ScoreText>();
  scoreTpl->labScore = label;
  auto* layer = layerObj->addComponent<TweenUI>();
  layer->m_ScoreTemplate = scoreTpl;
  int landed = 0;
  Dat_TileTweenParam tile;
  tile.tweenType = TweenType::GAME2GOAL;
  tile.category = 1;
  tile.delay = 0.6f;
  tile.duration = 0.6f;
  tile.endPos = {300, 800};
  tile.callBack = [&](int) { ++landed; };
  Dat_ScoreTweenParam score;
  score.tweenType = TweenType::SCORE;
  score.score = 10;
  long long frameNo = 0;
  auto frame = [&] {
    if (frameNo++ % 20 == 0)
      for (int i = 0; i < 6; ++i) {
        tile.tileType = i % 5;
        tile.startPos = {float(i * 90 - 270), -300};
        layer->PlayTween(tile);
        score.startPos = tile.startPos;
        layer->PlayTween(score);
      }
    Step();
  };
  for (int i = 0; i < 400; ++i) frame();
  long long frames = 0, allocs = 0;
  for (auto _ : state) {
    const long long before = bench::allocationCount();
    frame();
    allocs += bench::allocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(allocs) / double(frames);
  state.counters["objects"] = double(layerObj->childCount());
  state.counters["landed"] = landed;
  eng::scene().clear();
}
BENCHMARK(BM_FlightsSteady)->Iterations(2000);

}  // namespace
