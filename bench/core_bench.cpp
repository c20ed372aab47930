// Engine-core frame cost: a steady frame of ~600 objects with 40 running tweens, routines
// and per-frame callbacks, and the number of heap allocations such a frame makes (must
// stay 0: counter "allocs_per_frame").
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.hpp"
#include "eng/core/object.hpp"
#include "eng/core/routine.hpp"
#include "eng/core/scene.hpp"
#include "eng/core/timer.hpp"
#include "eng/core/tween.hpp"

namespace {

struct Spinner : eng::Component {
  float speed = 30;
  void update(float dt) override { object()->setLocalRotation(object()->localRotation() + speed * dt); }
};

eng::Routine pulse(eng::Object* o) {
  for (;;) {
    co_await eng::waitSeconds(0.25f);
    o->setActive(true);
    co_await eng::nextFrame();
  }
}

// 1 canvas, 63 tiles of 3 objects each, 10 panels of 40 objects: 600 objects.
void buildScene() {
  eng::Object* canvas = eng::Object::create("Canvas");
  canvas->setSizeDelta({1024, 1820});
  for (int i = 0; i < 63; ++i) {
    eng::Object* tile = eng::Object::create(std::to_string(i % 7) + "_" + std::to_string(i / 7), canvas);
    tile->setLocalPosition({(i % 7) * 96.6f - 290, (i / 7) * 96.6f - 390});
    eng::Object::create("icon", tile);
    eng::Object::create("overlay", tile);
    if (i < 40) {
      eng::tweenValue(0, 1, 0.5f + i * 0.01f, [tile](float v) { tile->setLocalScale({1 + v * 0.1f, 1 + v * 0.1f}); })
          .setLoops(-1, eng::LoopType::Yoyo);
    }
  }
  for (int p = 0; p < 10; ++p) {
    eng::Object* panel = eng::Object::create("panel", canvas);
    panel->setAnchors({0, 0}, {1, 1});
    for (int k = 0; k < 39; ++k) {
      eng::Object* o = eng::Object::create("item", panel);
      if (k % 4 == 0) o->addComponent<Spinner>();
    }
    auto* host = panel->addComponent<eng::Component>();
    host->startRoutine(pulse(panel));
    eng::everyFrame([panel](float) { panel->position(); }, panel);
  }
}

void BM_SteadyCoreFrame(benchmark::State& state) {
  eng::scene().clear();
  long long beforeBuild = bench::allocationCount();
  buildScene();
  state.counters["allocs_to_build"] = static_cast<double>(bench::allocationCount() - beforeBuild);
  for (int i = 0; i < 120; ++i) eng::scene().step(1 / 60.f);  // warm the pools and lists
  long long before = bench::allocationCount();
  long long frames = 0;
  for (auto _ : state) {
    eng::scene().step(1 / 60.f);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
  state.counters["tweens"] = static_cast<double>(eng::detail::activeTweenCount());
  eng::scene().clear();
}
BENCHMARK(BM_SteadyCoreFrame);

// The renderer reads every object's world matrix after the frame moved some of them.
void BM_WorldMatricesOf600(benchmark::State& state) {
  eng::scene().clear();
  buildScene();
  eng::Object* canvas = eng::scene().root(0);
  for (auto _ : state) {
    canvas->setLocalPosition({canvas->localPosition().x + 0.001f, 0});  // dirties everything
    float sum = 0;
    for (std::size_t i = 0; i < canvas->childCount(); ++i) {
      eng::Object* c = canvas->child(i);
      sum += c->worldMatrix().tx;
      for (std::size_t k = 0; k < c->childCount(); ++k) sum += c->child(k)->worldMatrix().tx;
    }
    benchmark::DoNotOptimize(sum);
  }
  eng::scene().clear();
}
BENCHMARK(BM_WorldMatricesOf600);

}  // namespace
