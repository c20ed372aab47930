/*
 * Checks how EventPermeate, placed on an overlay covering the canvas, passes pointer events on to
 * chosen objects below it. Injected input goes through the event system to the overlay, which
 * forwards it to a listed target under the pointer or, in link mode and at the end of a drag, to
 * the player input. Recorders on the lower objects log what arrives.
 */
#include "game/core/event_permeate.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "eng/core/object.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/event_system.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/raycaster.hpp"
#include "game/support/scene_fixture.hpp"

namespace {

// Implements one handler interface per event kind, so that any of them reaching the object leaves
// a trace.
class Recorder : public eng::Component,
                 public eng::PointerDownHandler,
                 public eng::PointerUpHandler,
                 public eng::PointerClickHandler,
                 public eng::BeginDragHandler,
                 public eng::DragHandler,
                 public eng::EndDragHandler {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void onPointerDown(eng::PointerEventData&) override { Note("down"); }
  void onPointerUp(eng::PointerEventData&) override { Note("up"); }
  void onPointerClick(eng::PointerEventData&) override { Note("click"); }
  void onBeginDrag(eng::PointerEventData&) override { Note("beginDrag"); }
  void onDrag(eng::PointerEventData&) override { Note("drag"); }
  void onEndDrag(eng::PointerEventData&) override { Note("endDrag"); }

 private:
  // Entries have the form "down Cell", so one log shows both the kind of event and its receiver.
  void Note(const char* what) { log_->push_back(std::string(what) + " " + object()->name()); }
  std::vector<std::string>* log_;
};

// A board cell, the board's input object and an unlisted button, all under an overlay
// that covers the whole canvas and lets input through to the cell only.
struct Overlay : SceneTest {
  // The base set-up comes first, before any object is created.
  void SetUp() override {
    SceneTest::SetUp();
    canvas = eng::Object::create("Canvas");
    canvas->setRectSize({1024, 1820});
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::Raycaster>();
    events = std::make_unique<eng::EventSystem>();
    cell = Box("Cell", {0, 0}, {100, 100});
    input = Box("Input", {0, -600}, {100, 100});
    Box("Button", {300, 0}, {100, 100});
    // Created last so that it lies above its siblings, and without a recorder so that its own
    // events stay out of the log.
    eng::Object* overlay = Box("Overlay", {0, 0}, {1024, 1820}, false);
    permeate = overlay->addComponent<EventPermeate>();
    permeate->targets.push_back(cell->weak());
    // Both hooks are static and capture this fixture, so TearDown has to clear them or they would
    // point at a dead object in the next test. They read input and link when called, so a test can
    // switch link after set-up.
    EventPermeate::playerInput = [this] { return input; };
    EventPermeate::isGuideLink = [this] { return link; };
  }
  void TearDown() override {
    EventPermeate::playerInput = nullptr;
    EventPermeate::isGuideLink = nullptr;
    // The event system goes before the base class tears the scene down.
    events.reset();
    SceneTest::TearDown();
  }
  eng::Object* Box(const char* name, eng::Vec2 pos, eng::Vec2 size, bool recorder = true) {
    eng::Object* o = eng::Object::create(name, canvas);
    o->setRectSize(size);
    o->setAnchoredPosition(pos);
    o->addComponent<eng::Image>();
    if (recorder) o->addComponent<Recorder>(&log);
    return o;
  }
  void Tap(eng::Vec2 p) {
    events->inject({eng::PointerInput::Down, 0, p});
    events->inject({eng::PointerInput::Up, 0, p});
  }
  eng::Object* canvas = nullptr;
  eng::Object* cell = nullptr;
  eng::Object* input = nullptr;
  EventPermeate* permeate = nullptr;
  std::unique_ptr<eng::EventSystem> events;
  std::vector<std::string> log;
  bool link = false;
};

TEST_F(Overlay, ListedTargetUnderThePointerReceivesTheEvents) {
  Tap({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"down Cell", "up Cell", "click Cell"}));
}

TEST_F(Overlay, UnlistedObjectsReceiveNothing) {
  // The point lies on Button, which has a recorder but is missing from targets, so the empty log
  // shows that the overlay blocked it.
  Tap({300, 0});
  EXPECT_TRUE(log.empty());
}

TEST_F(Overlay, LinkModeSendsTheEventsToThePlayerInput) {
  link = true;
  // The same tap as in the first test, still over Cell. Input sits 600 units lower, so it is
  // reached without being under the pointer.
  Tap({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"down Input", "up Input", "click Input"}));
}

TEST_F(Overlay, EndOfADragAlwaysReachesThePlayerInput) {
  events->inject({eng::PointerInput::Down, 0, {0, 0}});
  events->inject({eng::PointerInput::Move, 0, {0, 30}});
  // Cell gets no second drag entry here, and the release adds neither up nor click. Only endDrag
  // is sent, to Input, even though link is false.
  events->inject({eng::PointerInput::Move, 0, {300, 400}});  // off every listed target
  events->inject({eng::PointerInput::Up, 0, {300, 400}});
  EXPECT_EQ(log, (std::vector<std::string>{"down Cell", "beginDrag Cell", "drag Cell", "endDrag Input"}));
}

}  // namespace
