// The display backends: a desktop window (SDL window + accelerated renderer, falling back
// to software, showing the frame the Renderer drew in memory) or headless (the frame in
// memory alone; needs no video driver at all). Both hand out the same Renderer, drawing
// the same pixels, and both pump events: window
// close, Ctrl-C (SIGINT) and resizes; the window also turns mouse, touch and keys into
// InputQueue events in canvas units.
//
//   eng::platform::init(headless);
//   eng::Display display;  display.openHeadless(540, 960);   // or openWindow()
//   while (display.pollEvents(queue)) { ...update...; r.begin(..); ...; r.end();
//                                       display.present(); display.waitFrame(60); }
//
// Not supported: more than one display per process, fullscreen switching, high-DPI
// scaling beyond mapping window points to output pixels, multiple mouse buttons.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "eng/core/math.hpp"

namespace eng {

class InputQueue;
class PackStore;
class Renderer;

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
  // Called from pollEvents when the window gains (true) or loses (false) input focus;
  // the game pauses its play-time counting on it. Headless never calls it.
  void setFocusHandler(std::function<void(bool)> handler) { onFocus_ = std::move(handler); }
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
  std::function<void(bool)> onFocus_;
};

}  // namespace eng
