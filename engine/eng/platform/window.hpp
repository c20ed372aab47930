// The display backends: a desktop window (an SDL window showing the frame the Renderer
// drew in memory, internal/frame_presenter.hpp) or headless (the frame in memory alone;
// needs no video driver at all). Both hand out the same Renderer, drawing the same pixels,
// and both pump events: window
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
// How a window shows the frame is chosen when it opens (PresentMode::Auto): through the
// window surface where the accelerated renderer would be a software one or is missing,
// through a streaming texture where a GPU renderer exists. The choice is logged; Surface
// or Texture force it. present() shows a frame only when the Renderer rasterised a new
// one (or the window needs its picture again: exposed, resized).
//
// Pacing (window mode): frames are due every 1/fps s. waitFrame() sleeps until the next
// one is due; frameLate() says the next is due already, so a loop that fell behind (or
// slept through idle time) runs the owed frames back to back without drawing them, up to
// kMaxLagSeconds, beyond which the owed time is dropped. waitIdle() blocks until an event
// arrives or a time passes, for a loop whose frames change nothing.
//
// Not supported: more than one display per process, exclusive full-screen video modes, high-DPI
// scaling beyond mapping window points to output pixels, multiple mouse buttons.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/math.hpp"

namespace eng {

class InputQueue;
class PackStore;
class Renderer;

// Where a window sits on the desktop: its top-left corner and size in window points as a
// windowed window (also while it is full screen), and whether it is full screen.
// The longest side a window or headless display may have: far beyond any screen, far
// below a frame buffer that would exhaust memory (4096 x 4096 x 4 bytes = 64 MiB).
inline constexpr int kMaxWindowSide = 4096;

struct WindowPlacement {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool fullScreen = false;
};

enum class PresentMode { Auto, Surface, Texture };
// "auto", "surface", "texture" (the stored setting's values); nullopt for anything else.
std::optional<PresentMode> parsePresentMode(std::string_view text);

class Display {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  static constexpr float kMaxLagSeconds = 0.5f;

  explicit Display(PackStore* packs = nullptr);  // null: the global eng::packs()
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // False (and an error logged) when no window or renderer can be made.
  bool openWindow(int width = kDefaultWidth, int height = kDefaultHeight,
                  const std::string& title = "Linkfall", bool resizable = true,
                  PresentMode mode = PresentMode::Auto);
  bool openHeadless(int width = kDefaultWidth, int height = kDefaultHeight);
  void close();
  bool isOpen() const;
  bool headless() const;

  Renderer& renderer();  // only while open
  void present();        // shows the frame if it changed (headless: nothing to do)
  // The window's way of showing frames (Surface or Texture); Auto when headless.
  PresentMode presentMode() const;
  // Frames present() put on the screen since the window opened.
  uint64_t framesShown() const;
  // What the window shows now, RGBA with alpha 255, output size (tests); false headless.
  bool readShown(std::vector<uint32_t>& out);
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
  // Window mode: the frame after this one is due already (see Pacing). Headless: false.
  bool frameLate(int targetFps) const;
  // Window mode: blocks until an event is waiting or `seconds` have passed, then paces as
  // waitFrame does. Headless: returns at once.
  void waitIdle(int targetFps, float seconds);
  // Output pixels; changes when the window is resized (a headless output keeps its size:
  // open a new one for another size).
  Vec2 outputSize() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool quit_ = false;
};

}  // namespace eng
