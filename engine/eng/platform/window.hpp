// The display backends: a desktop window (SDL window + accelerated renderer, falling back
// to software, showing the frame the Renderer drew in memory) or headless (the frame in
// memory alone; needs no video driver at all). Both hand out the same Renderer, drawing
// the same pixels, and both pump events: window
// close, Ctrl-C (SIGINT) and resizes; the window also turns mouse, touch, keys and focus
// changes into InputQueue events (pointers in canvas units).
//
//   eng::platform::init(headless);
//   eng::Display display;  display.openHeadless(540, 960);   // or openWindow()
//   while (display.pollEvents(queue)) { ...update...; r.begin(..); ...; r.end();
//                                       display.present(); display.waitFrame(60); }
//
// A window can be placed, sized and switched to full screen (the desktop's size; the
// windowed place and size are kept for the way back and for placement()).
// Not supported: more than one display per process, exclusive full-screen video modes,
// high-DPI scaling beyond mapping window points to output pixels, multiple mouse buttons.
#pragma once
#include <memory>
#include <string>

#include "eng/core/math.hpp"

namespace eng {

class InputQueue;
class PackStore;
class Renderer;

// Where a window sits on the desktop: its top-left corner and size in window points as a
// windowed window (also while it is full screen), and whether it is full screen.
struct WindowPlacement {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool fullScreen = false;
};

class Display {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  explicit Display(PackStore* packs = nullptr);  // null: the global eng::packs()
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // False (and an error logged) when no window or renderer can be made.
  bool openWindow(int width = kDefaultWidth, int height = kDefaultHeight,
                  const std::string& title = "Linkfall", bool resizable = true);
  bool openHeadless(int width = kDefaultWidth, int height = kDefaultHeight);
  void close();
  bool isOpen() const;
  bool headless() const;

  Renderer& renderer();  // only while open
  void present();        // shows the frame (headless: nothing to do)
  // Drains SDL's events into `input`; false once the window was closed or SIGINT came.
  bool pollEvents(InputQueue& input);
  void requestQuit() { quit_ = true; }
  // The window's placement; headless: all zero.
  WindowPlacement placement() const;
  // Moves and sizes the window (at least 64 x 64) and sets full screen as `p` says. A place
  // that would put the window off every display (a monitor since unplugged) centres it on
  // the first display instead. Headless: nothing.
  void setPlacement(const WindowPlacement& p);
  void setFullScreen(bool on);
  bool fullScreen() const;
  // Window mode: sleeps so frames start 1/targetFps apart (usually 60). Headless: returns
  // at once, since headless time is the fixed step of the engine clock.
  void waitFrame(int targetFps);
  // Output pixels; changes when the window is resized (a headless output keeps its size:
  // open a new one for another size).
  Vec2 outputSize() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool quit_ = false;
};

}  // namespace eng
