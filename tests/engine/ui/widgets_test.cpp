// Buttons, toggles and groups, through real pointer input.
#include <gtest/gtest.h>

#include "eng/ui/button.hpp"
#include "eng/ui/ui_helpers.hpp"
#include "ui_fixture.hpp"

namespace eng::test {
namespace {

// Drives buttons and toggles with injected Down and Up events, then checks listener calls, tints,
// scales and toggle states. The helpers put a widget on a box that already has an Image, and a tap
// sends both events at one point with no frame between them. Press and click effects are therefore
// checked straight after the events, while states that a widget picks up by itself need a step()
// first.
class WidgetsTest : public UiTest {
 protected:
  Button* button(const std::string& name, Vec2 pos) { return box(name, pos, {200, 100})->addComponent<Button>(); }
  Toggle* toggle(const std::string& name, Vec2 pos, ToggleGroup* group) {
    Toggle* t = box(name, pos, {100, 100})->addComponent<Toggle>();
    t->setGroup(group);
    return t;
  }
  void tap(Vec2 p) { press(p), release(p); }
};

TEST_F(WidgetsTest, ButtonListenersAreReplacedNotStacked) {
  Button* b = button("Btn", {0, 0});
  std::vector<int> calls;
  b->onClick.addListener([&] { calls.push_back(1); });
  b->onClick.addListener([&] { calls.push_back(2); });
  tap({0, 0});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  b->onClick.removeAllListeners();
  b->onClick.addListener([&] { calls.push_back(3); });
  calls.clear();
  tap({0, 0});
  EXPECT_EQ(calls, std::vector<int>{3});
  EXPECT_EQ(b->onClick.listenerCount(), 1);
}

TEST_F(WidgetsTest, ListenersRemovingThemselvesOrAddingOthersDuringAClick) {
  Button* b = button("Btn", {0, 0});
  std::vector<int> calls;
  // Declared ahead of the listener because the lambda reads the id by reference at click time,
  // after addListener has returned it.
  int self = 0;
  self = b->onClick.addListener([&] {
    calls.push_back(1);
    b->onClick.removeListener(self);
    b->onClick.addListener([&] { calls.push_back(9); });
  });
  b->onClick.addListener([&] { calls.push_back(2); });
  tap({0, 0});
  EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the listener added during the click waits for the next one";
  calls.clear();
  tap({0, 0});
  // Listener 2 keeps its place and 9 was appended behind it, so the order is 2, 9.
  EXPECT_EQ(calls, (std::vector<int>{2, 9}));
}

TEST_F(WidgetsTest, ListenerReplacingAllListenersDuringAClick) {
  Button* b = button("Btn", {0, 0});
  std::vector<int> calls;
  b->onClick.addListener([&] {
    calls.push_back(1);
    // Removal acts at once, unlike adding: listener 2 is skipped in this same click, and 3 first
    // runs on the next one. The lambda goes on using its captures after this call, so a running
    // listener must outlive its own removal.
    b->onClick.removeAllListeners();
    b->onClick.addListener([&] { calls.push_back(3); });
  });
  b->onClick.addListener([&] { calls.push_back(2); });
  tap({0, 0});
  EXPECT_EQ(calls, std::vector<int>{1}) << "removed listeners are not called later in the same click";
  calls.clear();
  tap({0, 0});
  tap({0, 0});
  EXPECT_EQ(calls, (std::vector<int>{3, 3}));
  EXPECT_EQ(b->onClick.listenerCount(), 1);
}

TEST_F(WidgetsTest, ButtonIgnoresClicksWhileNotInteractable) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; the button comes in
    // as the argument.
    void (*block)(Button*);
  };
  const Case cases[] = {
      {"interactable off", [](Button* b) { b->setInteractable(false); }},
      {"group above not interactable",
       [](Button* b) { b->object()->parent()->addComponent<CanvasGroup>()->setInteractable(false); }},
      {"component disabled", [](Button* b) { b->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh canvas: the CanvasGroup added by the second case would otherwise
    // block the third one's click too and hide whether disabling the component works.
    scene().clear();
    SetUp();
    Button* b = button("Btn", {0, 0});
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    c.block(b);
    tap({0, 0});
    EXPECT_EQ(clicks, 0);
  }
}

TEST_F(WidgetsTest, PressFeedbackTintsOrScalesAndRestores) {
  Button* b = button("Btn", {0, 0});
  Image* img = b->object()->getComponent<Image>();
  press({0, 0});
  EXPECT_EQ(img->tint(), b->pressedColor);
  EXPECT_EQ(img->color, Color::white()) << "the game's colour is left alone";
  release({0, 0});
  EXPECT_EQ(img->tint(), Color::white());

  b->transition = ButtonTransition::Scale;
  // A resting scale other than 1 shows that the press multiplies the current scale and that
  // release returns to 2, not to 1.
  b->object()->setLocalScale({2, 2});
  press({0, 0});
  EXPECT_FLOAT_EQ(b->object()->localScale().x, 2 * b->pressedScale);
  // At scale 2 the 100-high button reaches 100 units above its centre, so y = 300 is well outside.
  moveTo({0, 300});  // dragged away: the press ends without a click
  release({0, 300});
  EXPECT_FLOAT_EQ(b->object()->localScale().x, 2);
}

// The press shrinks the button; a tap on its outer edge must still land on it, also on a
// button moved off the canvas centre and on a label child that covers the edge.
TEST_F(WidgetsTest, TapOnTheRimOfAShrinkingButtonClicks) {
  struct Case {
    const char* what;
    Vec2 centre;
    // Each point lies 2 or 3 units inside an edge. At 97 of 100, for example, it falls outside the
    // drawn button once the scale drops below 0.97.
    Vec2 tapOffset;  // from the centre; the button is 200 x 100
    bool labelOnTop;
  };
  const Case cases[] = {
      {"right rim", {0, 0}, {97, 0}, false},
      {"top-left corner, off centre", {300, -200}, {-98, 48}, false},
      {"rim under a label child", {-100, 150}, {0, -47}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene().clear();
    SetUp();
    Button* b = button("Btn", c.centre);
    b->transition = ButtonTransition::Scale;
    // The label has its own Image and shrinks with its parent, so the click has to reach the
    // button from a child.
    if (c.labelOnTop) box("Label", {0, 0}, {200, 100}, b->object());
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    const Vec2 at = c.centre + c.tapOffset;
    press(at);
    // Runs a frame with the button held, so the release meets the shrunken button.
    step();
    EXPECT_LT(b->object()->localScale().x, 1) << "pressed and shrunk";
    release(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(b->object()->localScale().x, 1);
    // 97 * 1.1 = 106.7, past the half width of 100: the wider reach during a press must not remain
    // after release.
    EXPECT_EQ(hitNames(c.centre + c.tapOffset * 1.1f), std::vector<std::string>{}) << "at rest, outside is outside";
  }
}

TEST_F(WidgetsTest, DisabledTintFollowsTheButtonAndTheGroupsAboveIt) {
  Object* panel = Object::create("Panel", canvasObj);
  CanvasGroup* group = panel->addComponent<CanvasGroup>();
  Button* b = button("Btn", {0, 0});
  b->object()->setParent(panel);
  Image* img = b->object()->getComponent<Image>();
  step();
  EXPECT_EQ(img->tint(), Color::white());
  group->setInteractable(false);
  step();
  EXPECT_EQ(img->tint(), b->disabledColor);
  group->setInteractable(true);
  step();
  EXPECT_EQ(img->tint(), Color::white());
  // No setter runs here, so the button has to compare its state during the frame.
  b->interactable = false;  // a plain field write is noticed too
  step();
  EXPECT_EQ(img->tint(), b->disabledColor);
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
  ToggleGroup* group = canvasObj->addComponent<ToggleGroup>();
  Toggle* a = toggle("A", {-200, 0}, group);
  Toggle* b = toggle("B", {0, 0}, group);
  Toggle* c = toggle("C", {200, 0}, group);
  std::vector<std::string> changes;
  // The listener takes `t` by value because the loop variable is gone by the time a toggle
  // changes.
  for (Toggle* t : {a, b, c})
    t->onValueChanged.addListener([&changes, t](bool on) { changes.push_back(t->object()->name() + (on ? "+" : "-")); });
  a->setIsOn(true);
  tap({0, 0});
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  EXPECT_FALSE(c->isOn());
  // A change made from code notifies as well (A+), and a tap on B reports the old toggle going off
  // before the new one goes on.
  EXPECT_EQ(changes, (std::vector<std::string>{"A+", "A-", "B+"}));
  tap({0, 0});
  EXPECT_TRUE(b->isOn()) << "without allowSwitchOff the one that is on stays on";
  group->allowSwitchOff = true;
  tap({0, 0});
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(WidgetsTest, ToggleWithoutGroupFlipsAndShowsItsCheckmark) {
  Toggle* t = toggle("T", {0, 0}, nullptr);
  Object* mark = box("Check", {0, 0}, {40, 40}, t->object());
  // The mark covers the toggle's centre, where the taps land; it must not take the hit itself.
  mark->getComponent<Image>()->raycastTarget = false;
  t->checkmark = mark->getComponent<Image>();
  tap({0, 0});
  EXPECT_TRUE(t->isOn());
  // The checkmark is shown and hidden through its tint's alpha, 1 when on and 0 when off.
  EXPECT_EQ(mark->getComponent<Image>()->tint().a, 1);
  tap({0, 0});
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(mark->getComponent<Image>()->tint().a, 0);
}

TEST_F(WidgetsTest, ClickObjectTapsThroughTheRealPathAndReportsBlocking) {
  Object* panel = Object::create("Panel", canvasObj);
  panel->setRectSize({600, 600});
  Button* b = button("BtnStart", {100, 50});
  b->object()->setParent(panel);
  int clicks = 0;
  b->onClick.addListener([&] { ++clicks; });
  ASSERT_EQ(findByPath("Canvas/Panel/BtnStart"), b->object());
  EXPECT_EQ(findByPath("Canvas/Panel/Nope"), nullptr);
  EXPECT_TRUE(clickObject(findByPath("Canvas/Panel/BtnStart"), events.get()));
  EXPECT_EQ(clicks, 1);
  // A later sibling of Panel, so it lies in front and takes the hit at the button's centre;
  // clickObject then returns false and the count stays at 1.
  box("Cover", {0, 0}, {1000, 1000});  // on top of everything
  EXPECT_FALSE(clickObject(b->object(), events.get()));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::test
