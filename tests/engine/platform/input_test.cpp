/*
 * Checks how input reaches the application: SDL events go into an event pump, which turns them
 * into pointer, key and focus events on an InputQueue, and a Display does the same with SDL's own
 * event queue. The first tests drive the queue alone, the next feed hand-made SDL events straight
 * to the pump, and the last push events through SDL into a headless or windowed Display. Pointer
 * positions are expected in canvas units, with the origin at the centre and y upwards, so the
 * geometry has to be set before events are handled. The window tests also cover placement and full
 * screen, and skip themselves where no window can be opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "eng/platform/input.hpp"
#include "eng/platform/internal/event_pump.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "platform_fixture.hpp"

using namespace eng;

namespace {

// Pops until the queue reports empty, so the result is in arrival order, oldest first, and the
// queue can be reused at once. Tests also call it just to discard earlier events.
std::vector<InputEvent> drain(InputQueue& q) {
  std::vector<InputEvent> out;
  InputEvent e;
  while (q.pop(e)) out.push_back(e);
  return out;
}

// ---- InputQueue ----

TEST(InputQueue, KeepsOrderAcrossTheRingBoundary) {
  InputQueue q;
  for (int round = 0; round < 3; ++round) {  // pushes past the end of the ring
    // The pointer id doubles as a sequence number, so a lost, repeated or swapped event shows up
    // as a wrong id after the drain. Each round must fit in the queue whole; the position in the
    // ring moves on by 200 per round.
    for (int i = 0; i < 200; ++i) q.push(PointerInput{PointerInput::Move, i, {float(i), 0}, false});
    const auto events = drain(q);
    ASSERT_EQ(events.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(events[i].pointer.pointerId, i);
  }
  q.push(KeyInput{KeyInput::Back});
  InputEvent e;
  ASSERT_TRUE(q.pop(e));
  EXPECT_EQ(e.kind, InputEvent::Key);
  EXPECT_FALSE(q.pop(e));
}

TEST(InputQueue, FullQueueMergesMovesAndCountsWhatIsLost) {
  InputQueue q;
  // Consecutive moves of one pointer stay separate while there is room: the drain below still
  // finds kCapacity events. Merging starts only once the queue is full.
  for (int i = 0; i < InputQueue::kCapacity; ++i) q.push(PointerInput{PointerInput::Move, 1, {float(i), 0}, true});
  q.push(PointerInput{PointerInput::Move, 1, {999, 0}, true});  // replaces the last move
  EXPECT_EQ(q.dropped(), 0);
  // An Up can't be folded into a move, so it counts as the first loss. The move of pointer 2 is
  // the second, because the newest queued event belongs to pointer 1.
  q.push(PointerInput{PointerInput::Up, 1, {999, 0}, true});  // no room
  q.push(PointerInput{PointerInput::Move, 2, {5, 5}, true});  // another pointer: no merge
  EXPECT_EQ(q.dropped(), 2);
  const auto events = drain(q);
  ASSERT_EQ(events.size(), size_t(InputQueue::kCapacity));
  // The last slot still holds the merged position 999, so neither lost event overwrote it.
  EXPECT_EQ(events.back().pointer.pos.x, 999);
}

// ---- Event pump ----

class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes the centre pixel (512, 910) the canvas origin. The {1, 1} below is the scale from
    // window points to pixels.
    canvas.setOutputSize(1024, 1820);  // one pixel per unit: canvas = pixel - centre, y flipped
    pump.setGeometry(canvas, {1, 1});
  }
  // A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL synthesised from a touch; the
  // default 0 stands for an ordinary mouse.
  SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels like the
  // mouse.
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }

  CanvasMapping canvas;
  detail::EventPump pump;
  InputQueue q;
};

TEST_F(EventPumpTest, MouseDragBecomesPointerZeroInCanvasUnits) {
  pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 512, 910), q);
  // x is 612 - 512 = 100 and y is 910 - 810 = 100, since a smaller pixel y lies higher on the
  // canvas.
  pump.handle(mouseMove(612, 810), q);
  pump.handle(mouseButton(SDL_MOUSEBUTTONUP, 612, 810), q);
  const auto ev = drain(q);
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].pointer.type, PointerInput::Down);
  EXPECT_EQ(ev[0].pointer.pos, Vec2(0, 0));
  EXPECT_EQ(ev[1].pointer.type, PointerInput::Move);
  EXPECT_EQ(ev[1].pointer.pos, Vec2(100, 100));  // right and up
  EXPECT_EQ(ev[2].pointer.type, PointerInput::Up);
  for (const auto& e : ev) {
    EXPECT_EQ(e.pointer.pointerId, 0);
    EXPECT_FALSE(e.pointer.touch);
  }
}

TEST_F(EventPumpTest, IgnoredMouseEvents) {
  pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), q);
  pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), q);  // made from a finger
  pump.handle(mouseMove(20, 20, SDL_TOUCH_MOUSEID), q);
  // Neither press above may leave the left button marked as held, or this release would produce an
  // Up.
  pump.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 10), q);  // release without press
  EXPECT_TRUE(q.empty());
}

TEST_F(EventPumpTest, HighDensityWindowPointsAreScaledToPixels) {
  pump.setGeometry(canvas, {2, 2});
  // Points are doubled first: (256, 455) becomes pixel (512, 910), the centre.
  pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 256, 455), q);
  InputEvent e;
  ASSERT_TRUE(q.pop(e));
  EXPECT_EQ(e.pointer.pos, Vec2(0, 0));
}

TEST_F(EventPumpTest, FingersGetSmallIdsThatAreReused) {
  // Ids start at 1 because the mouse has 0. Finger 1001 takes 1 and 2002 takes 2; lifting 1001
  // frees 1, which 3003 then gets, while 2002 keeps its own.
  pump.handle(finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f), q);
  pump.handle(finger(SDL_FINGERDOWN, 2002, 0.25f, 0.5f), q);
  pump.handle(finger(SDL_FINGERMOTION, 2002, 0.25f, 0.25f), q);
  pump.handle(finger(SDL_FINGERUP, 1001, 0.5f, 0.5f), q);
  pump.handle(finger(SDL_FINGERDOWN, 3003, 0.75f, 0.5f), q);
  pump.handle(finger(SDL_FINGERMOTION, 4004, 0.1f, 0.1f), q);  // never went down
  const auto ev = drain(q);
  ASSERT_EQ(ev.size(), 5u);
  const int ids[] = {1, 2, 2, 1, 1};
  for (size_t i = 0; i < ev.size(); ++i) {
    EXPECT_EQ(ev[i].pointer.pointerId, ids[i]);
    EXPECT_TRUE(ev[i].pointer.touch);
  }
  EXPECT_EQ(ev[0].pointer.pos, Vec2(0, 0));
  EXPECT_EQ(ev[1].pointer.pos, Vec2(-256, 0));
  // x is 0.25 * 1024 - 512 = -256 and y is 910 - 0.25 * 1820 = 455.
  EXPECT_EQ(ev[2].pointer.pos, Vec2(-256, 455));
}

TEST_F(EventPumpTest, FocusLossCancelsHeldPointers) {
  pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 512, 910), q);
  pump.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), q);
  // Discards the two presses, so that only what the focus loss causes is counted below.
  drain(q);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  pump.handle(lost, q);
  const auto ev = drain(q);
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].pointer.type, PointerInput::Cancel);
  EXPECT_EQ(ev[0].pointer.pointerId, 0);
  EXPECT_EQ(ev[1].pointer.type, PointerInput::Cancel);
  EXPECT_EQ(ev[1].pointer.pointerId, 1);
  EXPECT_EQ(ev[2].kind, InputEvent::Focus) << "the pointers end before the application hears of the loss";
  EXPECT_FALSE(ev[2].focus.focused);
  pump.handle(mouseButton(SDL_MOUSEBUTTONUP, 512, 910), q);  // the release that follows is stale
  EXPECT_TRUE(q.empty());
}

TEST_F(EventPumpTest, FocusChangesBecomeFocusEventsAndHidingIsFocusOnlyWhereAsked) {
  struct Case {
    bool hidingIsFocus;  // a browser's page
    Uint8 window;
    std::vector<int> focus;  // the focus events pushed: 1 gained, 0 lost
  };
  const Case cases[] = {{false, SDL_WINDOWEVENT_FOCUS_GAINED, {1}}, {false, SDL_WINDOWEVENT_FOCUS_LOST, {0}},
                        {false, SDL_WINDOWEVENT_HIDDEN, {}},        {false, SDL_WINDOWEVENT_SHOWN, {}},
                        {false, SDL_WINDOWEVENT_MOVED, {}},         {true, SDL_WINDOWEVENT_HIDDEN, {0}},
                        {true, SDL_WINDOWEVENT_SHOWN, {1}},         {true, SDL_WINDOWEVENT_FOCUS_LOST, {0}},
                        {true, SDL_WINDOWEVENT_FOCUS_GAINED, {1}},  {true, SDL_WINDOWEVENT_MOVED, {}}};
  // One pump runs through all the cases, so its state carries over. The loss on hiding in a
  // browser follows an earlier loss with no gain between them, and still has to be reported.
  for (const Case& c : cases) {
    pump.setHidingIsFocus(c.hidingIsFocus);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = c.window;
    pump.handle(e, q);
    std::vector<int> seen;
    for (const InputEvent& ev : drain(q))
      if (ev.kind == InputEvent::Focus) seen.push_back(ev.focus.focused ? 1 : 0);
    // The cast makes the event print as a number; a Uint8 would be streamed as a character.
    EXPECT_EQ(seen, c.focus) << "window event " << int(c.window) << (c.hidingIsFocus ? " in a browser" : "");
  }
}

TEST_F(EventPumpTest, EscapeAndBackKeysGiveBackAndF11FullScreenOncePerPress) {
  pump.handle(key(SDLK_ESCAPE), q);
  pump.handle(key(SDLK_ESCAPE, true), q);
  pump.handle(key(SDLK_AC_BACK), q);
  pump.handle(key(SDLK_SPACE), q);
  pump.handle(key(SDLK_F11), q);
  pump.handle(key(SDLK_F11, true), q);
  // Six key presses leave three events: the two auto-repeats and the space key give none.
  const auto ev = drain(q);
  ASSERT_EQ(ev.size(), 3u);
  for (const auto& e : ev) EXPECT_EQ(e.kind, InputEvent::Key);
  EXPECT_EQ(ev[0].key.key, KeyInput::Back);
  EXPECT_EQ(ev[1].key.key, KeyInput::Back);
  EXPECT_EQ(ev[2].key.key, KeyInput::FullScreen);
}

// ---- Display event loop ----

class DisplayTest : public test::PlatformTest {};

TEST_F(DisplayTest, HeadlessRunsUntilQuit) {
  Display display;
  ASSERT_TRUE(display.openHeadless(540, 960));
  EXPECT_TRUE(display.headless());
  InputQueue q;
  EXPECT_TRUE(display.pollEvents(q));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(display.pollEvents(q));
  // The quit event was used up by the call before, so the display itself has to remember that it
  // stopped.
  EXPECT_FALSE(display.pollEvents(q));  // stays stopped
}

TEST_F(DisplayTest, WindowDeliversMouseInCanvasUnits) {
  // The fixture started the platform headless, so a test that needs a real window starts it again
  // with false before opening one.
  ASSERT_TRUE(platform::init(false));
  Display display;
  if (!display.openWindow(540, 960, "test", true)) GTEST_SKIP() << "no video driver can open a window here";
  EXPECT_FALSE(display.headless());
  EXPECT_EQ(display.outputSize(), Vec2(540, 960));
  InputQueue q;
  // Opening a window can queue events of its own; they are taken out first so that they don't mix
  // with the press below.
  display.pollEvents(q);
  q.clear();
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  // (270, 480) is the middle of the 540 x 960 window, hence the canvas origin, give or take one
  // unit.
  down.button.x = 270;
  down.button.y = 480;
  SDL_PushEvent(&down);
  EXPECT_TRUE(display.pollEvents(q));
  InputEvent e;
  bool sawDown = false;
  while (q.pop(e)) {
    if (e.kind != InputEvent::Pointer || e.pointer.type != PointerInput::Down) continue;
    sawDown = true;
    EXPECT_NEAR(e.pointer.pos.x, 0, 1);
    EXPECT_NEAR(e.pointer.pos.y, 0, 1);
  }
  EXPECT_TRUE(sawDown);
  display.renderer().begin(Color::black());
  display.renderer().end();
  display.present();
}

TEST_F(DisplayTest, WindowReportsFocusChanges) {
  ASSERT_TRUE(platform::init(false));
  Display display;
  if (!display.openWindow(200, 300, "test", true)) GTEST_SKIP() << "no video driver can open a window here";
  std::vector<bool> seen;
  InputQueue q;
  display.pollEvents(q);
  q.clear();  // the dummy driver may report the first focus itself
  SDL_Window* w = SDL_GetWindowFromID(1);
  // A window's id depends on how many were opened before it in this process, so the first few ids
  // are tried until one exists.
  for (Uint32 id = 1; !w && id < 16; ++id) w = SDL_GetWindowFromID(id);
  ASSERT_NE(w, nullptr);
  // Both events are queued before a single poll, which must report the loss and the gain
  // separately and in that order.
  for (Uint8 ev : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_FOCUS_GAINED)}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w);
    e.window.event = ev;
    SDL_PushEvent(&e);
  }
  display.pollEvents(q);
  for (const InputEvent& e : drain(q))
    if (e.kind == InputEvent::Focus) seen.push_back(e.focus.focused);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(DisplayTest, WindowMovesSizesAndSwitchesFullScreenAndComesBack) {
  ASSERT_TRUE(platform::init(false));
  Display display;
  if (!display.openWindow(200, 300, "test", true)) GTEST_SKIP() << "no video driver can open a window here";
  display.setPlacement({40, 30, 320, 480, false});
  WindowPlacement p = display.placement();
  EXPECT_EQ(p.x, 40);
  EXPECT_EQ(p.y, 30);
  EXPECT_EQ(p.width, 320);
  EXPECT_EQ(p.height, 480);
  EXPECT_FALSE(p.fullScreen);

  display.setFullScreen(true);
  EXPECT_TRUE(display.fullScreen());
  // While full screen, the placement reports the flag together with the windowed position and
  // size, so a stored placement can restore both.
  p = display.placement();
  EXPECT_TRUE(p.fullScreen);
  EXPECT_EQ(p.width, 320) << "full screen keeps the windowed size for the way back";
  EXPECT_EQ(p.x, 40);

  display.setFullScreen(false);
  p = display.placement();
  EXPECT_FALSE(p.fullScreen);
  EXPECT_EQ(p.width, 320);
  EXPECT_EQ(p.height, 480);
  EXPECT_EQ(p.x, 40);
  EXPECT_EQ(display.outputSize(), Vec2(320, 480)) << "the output follows the window";
}

TEST_F(DisplayTest, APlaceOffEveryDisplayCentresTheWindow) {
  ASSERT_TRUE(platform::init(false));
  Display display;
  if (!display.openWindow(200, 300, "test", true)) GTEST_SKIP() << "no video driver can open a window here";
  // The position is given up but the size is kept. On a 1024 x 768 display at the origin, the 300
  // x 400 window would land at (362, 184).
  display.setPlacement({-30000, 25000, 300, 400, false});
  SDL_Rect bounds{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  const WindowPlacement p = display.placement();
  EXPECT_EQ(p.x, bounds.x + (bounds.w - 300) / 2);
  EXPECT_EQ(p.y, bounds.y + (bounds.h - 400) / 2);
  EXPECT_EQ(p.width, 300);
}

// A stored size of 100000 x 100000 once made a frame buffer of gigabytes at every start.
TEST_F(DisplayTest, ASizeBeyondTheDisplaysIsHeldToTheLargest) {
  ASSERT_TRUE(platform::init(false));
  Display display;
  if (!display.openWindow(200, 300, "test", true)) GTEST_SKIP() << "no video driver can open a window here";
  SDL_Rect bounds{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  display.setPlacement({0, 0, 100000, 100000, false});
  const WindowPlacement p = display.placement();
  // The limit is the smaller of the display's side and kMaxWindowSide, taken for width and height
  // separately.
  EXPECT_LE(p.width, std::min(bounds.w, kMaxWindowSide));
  EXPECT_LE(p.height, std::min(bounds.h, kMaxWindowSide));
  // Guards the other direction: limiting a huge size must not collapse the window to next to
  // nothing.
  EXPECT_GE(p.width, 64);
  // The output has to be limited too, not just the reported placement, since its size decides how
  // much memory a frame takes.
  EXPECT_LE(display.outputSize().x, float(std::min(bounds.w, kMaxWindowSide)));
}

TEST_F(DisplayTest, HeadlessHasNoPlacement) {
  Display display;
  ASSERT_TRUE(display.openHeadless(540, 960));
  // Without a window both calls have no effect, even with full screen requested: the placement's
  // width stays 0 and the output keeps the size it was opened with.
  display.setPlacement({10, 10, 300, 300, true});
  display.setFullScreen(true);
  EXPECT_FALSE(display.fullScreen());
  EXPECT_EQ(display.placement().width, 0);
  EXPECT_EQ(display.outputSize(), Vec2(540, 960));
}

}  // namespace
