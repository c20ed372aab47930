// Pointer event dispatch: press, click, drag, bubbling, enter/exit, the queue path.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/ui/application.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/execute_events.hpp"
#include "eng/ui/scroll_rect.hpp"
#include "ui_fixture.hpp"

namespace eng::test {
namespace {

using Names = std::vector<std::string>;

// Feeds synthetic pointer, key and focus input to the event system and checks which handlers run,
// on which object and in what order. Recorder components append lines such as "down T" to the
// shared log, so one comparison with an expected list covers all three. Direct injections take
// effect at once, while the queue tests push to an attached InputQueue and need a step() before
// anything is dispatched. The log grows through a test, so cases with a second phase clear it in
// between.
class EventSystemTest : public UiTest {
 protected:
  // The box is centred on its position and reaches from -100 to 100 on both axes, so {40, 0} is
  // still over T while {400, 0} is not.
  Object* target() {
    Object* o = box("T", {0, 0}, {200, 200});
    o->addComponent<Recorder>(&log);
    return o;
  }
};

TEST_F(EventSystemTest, ClickWithoutDrag) {
  target();
  press({0, 0});
  moveTo({5, 5});  // under the threshold
  release({5, 5});
  EXPECT_EQ(log, (Names{"enter T", "down T", "up T", "click T"}));
}

TEST_F(EventSystemTest, DragSequenceAndNoClickAfterIt) {
  target();
  // Travel is measured from the press point and not from the previous move: the step from 10 to 25
  // is only 15, under 19, yet 25 in total starts the drag.
  events->settings.dragThreshold = 19;
  press({0, 0});
  moveTo({10, 0});   // below the threshold: nothing
  moveTo({25, 0});   // past it: begin and the first drag in the same move
  moveTo({40, 0});
  moveTo({40, 0});   // no movement: no drag event
  release({40, 0});
  // The release at {40, 0} is still over T, so it is the drag that rules out a click. Up is sent
  // before endDrag.
  EXPECT_EQ(log, (Names{"enter T", "down T", "beginDrag T", "drag T", "drag T", "up T", "endDrag T"}));
  // The pointer's record can still be read after the release, so its drag and press flags must
  // have been reset by then.
  const PointerEventData* d = events->pointer(0);
  EXPECT_FALSE(d->dragging);
  EXPECT_FALSE(d->pressed());
}

TEST_F(EventSystemTest, ReleaseOutsideThePressTargetDoesNotClick) {
  target();
  box("Other", {400, 0}, {100, 100});
  // A threshold beyond the 400 units of travel keeps this from becoming a drag, so the missing
  // click can only come from releasing over another object.
  events->settings.dragThreshold = 1000;
  press({0, 0});
  release({400, 0});
  // Hover is brought up to date first, hence exit before up. The up still goes to T, which took
  // the press, and not to the object under the pointer.
  EXPECT_EQ(log, (Names{"enter T", "down T", "exit T", "up T"}));
}

TEST_F(EventSystemTest, DragBubblesToTheScrollViewAndCancelsTheButton) {
  Object* view = box("View", {0, 0}, {400, 400});
  ScrollRect* scroll = view->addComponent<ScrollRect>();
  Object* content = Object::create("Content", view);
  content->setRectSize({400, 1200});
  content->setPivot({0.5f, 1});
  content->setAnchors({0.5f, 1}, {0.5f, 1});
  scroll->content = content;
  scroll->horizontal = false;
  // Unrestricted movement leaves the offset unclamped, so it can be compared exactly with the
  // pointer's travel.
  scroll->movementType = ScrollMovement::Unrestricted;
  Object* btnObj = box("Btn", {0, -100}, {200, 100}, content);
  Button* btn = btnObj->addComponent<Button>();
  int clicks = 0;
  btn->onClick.addListener([&] { ++clicks; });

  const Vec2 at = btnObj->position();
  const float y0 = content->anchoredPosition().y;
  press(at);
  EXPECT_TRUE(btn->isPressed());
  // This move crosses the threshold and starts the drag at 30. Only the next one, to 60, shifts
  // the content, by the remaining 30.
  moveTo(at + Vec2{0, 30});
  moveTo(at + Vec2{0, 60});
  EXPECT_FALSE(btn->isPressed()) << "the press is handed to the drag: the button got its up";
  EXPECT_TRUE(scroll->isDragging());
  // The drag starts where it crossed the threshold, so the content follows from there.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, y0 + 30);
  // The button has moved up 30 with the content and reaches 50 from its centre, so the pointer, 30
  // above that centre, is still over it. The click is lost to the drag, not to the position.
  release(at + Vec2{0, 60});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(EventSystemTest, ButtonInsideScrollViewGetsDragThroughAncestor) {
  // Without drag handlers of its own, the button's drag goes to the nearest ancestor that has one.
  Object* view = box("View", {0, 0}, {400, 400});
  view->addComponent<Recorder>(&log);
  Object* btnObj = box("Btn", {0, 0}, {200, 100}, view);
  Button* btn = btnObj->addComponent<Button>();
  int clicks = 0;
  btn->onClick.addListener([&] { ++clicks; });
  press({0, 0});
  moveTo({0, 40});
  moveTo({0, 50});
  release({0, 50});
  EXPECT_EQ(clicks, 0);
  // View logs no down or up because the button below it handles the press. The move to 40 yields
  // both beginDrag and a drag, the move to 50 one more drag.
  EXPECT_EQ(log, (Names{"enter View", "beginDrag View", "drag View", "drag View", "endDrag View"}));
  log.clear();
  press({0, 0});
  release({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, Names{}) << "the button took the press; the view only saw the pointer stay inside";
}

TEST_F(EventSystemTest, EnterExitFollowAncestorChains) {
  Object* panel = box("Panel", {0, 0}, {600, 600});
  panel->addComponent<Recorder>(&log);
  Object* a = box("A", {-150, 0}, {100, 100}, panel);
  a->addComponent<Recorder>(&log);
  Object* b = box("B", {150, 0}, {100, 100}, panel);
  b->addComponent<Recorder>(&log);
  // B spans x 100 to 200 and BChild 125 to 175, so a point at 150 hits the child and one at 190
  // hits B alone.
  Object* bChild = box("BChild", {0, 0}, {50, 50}, b);
  bChild->addComponent<Recorder>(&log);

  moveTo({-150, 0});  // the mouse hovers without a press
  EXPECT_EQ(log, (Names{"enter A", "enter Panel"}));
  log.clear();
  moveTo({150, 0});   // A -> BChild: Panel is the common ancestor and stays entered
  // Exits are sent before enters, and both run from the innermost object outwards, stopping below
  // the common ancestor.
  EXPECT_EQ(log, (Names{"exit A", "enter BChild", "enter B"}));
  log.clear();
  moveTo({190, 0});   // BChild -> B: only BChild leaves
  EXPECT_EQ(log, Names{"exit BChild"});
  log.clear();
  moveTo({900, 0});   // off everything
  EXPECT_EQ(log, (Names{"exit B", "exit Panel"}));
}

TEST_F(EventSystemTest, FingerLeavesEverythingOnRelease) {
  target();
  // The last field marks the pointer as a finger. A mouse stays inside T after the same press and
  // release, but a lifted finger hovers over nothing, so its up is followed by an exit.
  events->inject({PointerInput::Down, 1, {0, 0}, true});
  events->inject({PointerInput::Up, 1, {0, 0}, true});
  EXPECT_EQ(log, (Names{"enter T", "down T", "up T", "click T", "exit T"}));
}

TEST_F(EventSystemTest, DoubleClickCountsPressesOnOneTarget) {
  target();
  press({0, 0}), release({0, 0});
  press({0, 0});
  // The count is settled on the press, so it is already 2 before the second release.
  EXPECT_EQ(events->pointer(0)->clickCount, 2);
  release({0, 0});
  step(30);  // 0.5 s later: a new single click
  press({0, 0});
  EXPECT_EQ(events->pointer(0)->clickCount, 1);
}

TEST_F(EventSystemTest, CancelEndsTheDragWithoutClick) {
  target();
  press({0, 0});
  events->inject({PointerInput::Cancel, 0, {0, 0}});
  press({0, 0});
  moveTo({0, 100});
  events->inject({PointerInput::Cancel, 0, {0, 100}});
  // A cancel sends what a release would, up and then endDrag if a drag was running, but no click.
  // There is no second enter, because the pointer keeps its hover through the first cancel.
  EXPECT_EQ(log, (Names{"enter T", "down T", "up T", "down T", "beginDrag T", "drag T", "up T", "endDrag T"}));
}

TEST_F(EventSystemTest, QueueIsDrainedInPreUpdateAndBackReachesListeners) {
  target();
  InputQueue queue;
  events->attach(queue);
  int backs = 0;
  events->onBack.addListener([&] { ++backs; });
  queue.push(PointerInput{PointerInput::Down, 0, {0, 0}});
  queue.push(PointerInput{PointerInput::Up, 0, {0, 0}});
  queue.push(KeyInput{KeyInput::Back});
  // Pushing only stores the input; nothing reaches a handler until step() runs.
  EXPECT_EQ(log, Names{});
  step();
  EXPECT_EQ(log, (Names{"enter T", "down T", "up T", "click T"}));
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(queue.empty());
  events->detach();
  queue.push(PointerInput{PointerInput::Down, 0, {0, 0}});
  step();
  EXPECT_EQ(queue.size(), 1) << "a detached event system no longer drains";
}

TEST_F(EventSystemTest, FocusEventsPauseAndResumeTheApplicationOncePerChangeInQueueOrder) {
  target();
  InputQueue queue;
  events->attach(queue);
  // Pause state lives in the application, so it is reset to make the first FocusInput{true} a
  // non-change.
  application().reset();
  int fullScreens = 0;
  events->onFullScreen.addListener([&] { ++fullScreens; });
  const int id = application().onPause.addListener([&](bool paused) {
    log.push_back(paused ? "paused" : "resumed");
    EXPECT_EQ(application().paused(), paused) << "listeners see the new state";
  });
  queue.push(FocusInput{true});  // already in the foreground: nothing to raise
  queue.push(PointerInput{PointerInput::Down, 0, {0, 0}});
  queue.push(FocusInput{false});
  queue.push(FocusInput{false});
  queue.push(PointerInput{PointerInput::Up, 0, {0, 0}});
  queue.push(FocusInput{true});
  queue.push(KeyInput{KeyInput::FullScreen});
  step();
  // The listener writes to this fixture's log, so it must not stay registered once the test is
  // over.
  application().onPause.removeListener(id);
  // Four focus inputs make two changes, so there are two notifications. Being paused does not hold
  // back the pointer: up and click arrive before the resume.
  EXPECT_EQ(log, (Names{"enter T", "down T", "paused", "up T", "click T", "resumed"}));
  EXPECT_EQ(fullScreens, 1);
  EXPECT_FALSE(application().paused());
  // The event system still refers to this local queue, so it has to be detached before the queue
  // goes out of scope.
  events->detach();
}

TEST_F(EventSystemTest, DestroyingTheTargetMidGestureIsSafe) {
  Object* t = target();
  press({0, 0});
  moveTo({0, 50});
  // T is both the pressed and the dragged object here. From this call on, even before the next
  // step(), it must get no further drag, up, endDrag or exit.
  Object::destroy(t);
  moveTo({0, 80});
  release({0, 80});
  step();
  EXPECT_EQ(log, (Names{"enter T", "down T", "beginDrag T", "drag T"}));
}

// Shares every drag it gets with an outer scroll view, switching that one off for mostly
// vertical moves (the lobby's nested lists do this with the pager).
class ShareDrag : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  // Not owned, and used without a null check, so it has to be set before the first drag arrives.
  ScrollRect* outer = nullptr;
  void onBeginDrag(PointerEventData& e) override { outer->onBeginDrag(e); }
  // The drag is forwarded before the switch is set, so each move meets the state left by the
  // previous one. The first horizontal move after a vertical one is therefore still lost on a
  // disabled view.
  void onDrag(PointerEventData& e) override {
    outer->onDrag(e);
    outer->setEnabled(std::abs(e.delta.x) > std::abs(e.delta.y));
  }
  void onEndDrag(PointerEventData& e) override {
    outer->onEndDrag(e);
    // Switches the outer view back on whatever the last move was, so a gesture that ends
    // vertically does not leave it disabled for the next.
    outer->setEnabled(true);
  }
};

TEST_F(EventSystemTest, ForwardedDragSurvivesTheReceiverBeingSwitchedOffAndOn) {
  Object* pager = box("Pager", {0, 0}, {600, 600});
  ScrollRect* pages = pager->addComponent<ScrollRect>();
  Object* strip = Object::create("Strip", pager);
  strip->setRectSize({1800, 600});
  pages->content = strip;
  pages->vertical = false;
  pages->movementType = ScrollMovement::Unrestricted;
  Object* list = box("List", {0, 0}, {400, 400}, pager);
  list->addComponent<ShareDrag>()->outer = pages;
  press({0, 0});
  moveTo({-30, 0});    // begins; horizontal: the pager follows
  moveTo({-30, -40});  // vertical: the pager is switched off and ignores it
  EXPECT_FALSE(pages->enabled());
  // The drag began at x -30 and the second move changed only y, so there is no horizontal offset
  // yet.
  EXPECT_FLOAT_EQ(strip->anchoredPosition().x, 0);
  moveTo({-130, -40});  // horizontal again: this one is missed (forwarded first, re-enabled after)
  moveTo({-140, -40});  // ... and this one catches up, measured from where the drag began
  EXPECT_TRUE(pages->isDragging());
  // -140 minus the -30 where the drag began gives -110: the move missed while disabled costs an
  // update but no distance.
  EXPECT_FLOAT_EQ(strip->anchoredPosition().x, -110);
  release({-140, -40});
  EXPECT_FALSE(pages->isDragging());
}

TEST_F(EventSystemTest, ExecuteEventReachesEveryHandlerOnTheObjectOnly) {
  Object* parent = box("P", {0, 0}, {100, 100});
  parent->addComponent<Recorder>(&log);
  Object* child = box("C", {0, 0}, {10, 10}, parent);
  child->addComponent<Recorder>(&log);
  child->addComponent<Recorder>(&log);
  PointerEventData e;
  EXPECT_TRUE(executeEvent(child, e, &PointerClickHandler::onPointerClick));
  // Both Recorders on the child run, and the parent's does not: executeEvent stays on the object
  // it is given.
  EXPECT_EQ(log, (Names{"click C", "click C"}));
  EXPECT_EQ(eventHandler<DragHandler>(child), child);
  Object* plain = Object::create("Plain", child);
  // eventHandler, by contrast, climbs: Plain has no drag handler, so its nearest ancestor with one
  // is returned.
  EXPECT_EQ(eventHandler<DragHandler>(plain), child);
  EXPECT_FALSE(executeEvent(plain, e, &PointerClickHandler::onPointerClick));
}

}  // namespace
}  // namespace eng::test
