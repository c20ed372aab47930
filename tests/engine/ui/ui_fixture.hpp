// Shared pieces of the interface tests: a clean scene with one canvas (and its
// ray-caster) per test, boxes with images, pointer gestures through the event system,
// and a component that records every pointer event it receives.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/event_system.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/raycaster.hpp"

namespace eng::test {

// Logs "down A", "beginDrag A", ... for each event it receives.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  explicit Recorder(std::vector<std::string>* log, bool drags = true) : log_(log), drags_(drags) {}
  void onPointerDown(PointerEventData&) override { note("down"); }
  void onPointerUp(PointerEventData&) override { note("up"); }
  void onPointerClick(PointerEventData&) override { note("click"); }
  void onPointerEnter(PointerEventData&) override { note("enter"); }
  void onPointerExit(PointerEventData&) override { note("exit"); }
  void onBeginDrag(PointerEventData&) override { note("beginDrag"); }
  void onDrag(PointerEventData&) override { note("drag"); }
  void onEndDrag(PointerEventData&) override { note("endDrag"); }

 private:
  void note(const char* what) { log_->push_back(std::string(what) + " " + object()->name()); }
  std::vector<std::string>* log_;
  bool drags_;
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A child of `parent` (the canvas when null) with an Image, centred at `pos`.
  Object* box(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr, Color color = Color::white());
  void press(Vec2 p, int id = 0) { events->inject({PointerInput::Down, id, p}); }
  void moveTo(Vec2 p, int id = 0) { events->inject({PointerInput::Move, id, p}); }
  void release(Vec2 p, int id = 0) { events->inject({PointerInput::Up, id, p}); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene().step(Clock::kFixedStep);
  }
  std::vector<std::string> hitNames(Vec2 p);

  Object* canvasObj = nullptr;
  Canvas* canvas = nullptr;
  Raycaster* raycaster = nullptr;
  std::unique_ptr<EventSystem> events;
  std::vector<std::string> log;
};

}  // namespace eng::test
