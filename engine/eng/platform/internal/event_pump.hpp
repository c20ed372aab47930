// Translation of SDL events into InputQueue events: mouse button 1 and fingers become
// pointers in canvas units, Escape and the back key become KeyInput::Back, F11
// KeyInput::FullScreen, window focus changes FocusInput (a lost focus first cancels the
// pointers that are down); with setHidingIsFocus(true), the window hidden and shown too.
// Touch-made
// mouse events (which == SDL_TOUCH_MOUSEID) are ignored so a tap is not counted twice.
#pragma once
#include <SDL.h>

#include <array>

#include "eng/platform/canvas.hpp"
#include "eng/platform/input.hpp"

namespace eng::detail {

class EventPump {
 public:
  static constexpr int kMaxFingers = 10;

  // `pointScale`: output pixels per window point (2 on a high-density screen).
  void setGeometry(const CanvasMapping& canvas, Vec2 pointScale) {
    canvas_ = canvas;
    pointScale_ = pointScale;
  }
  // A page in a browser goes to the background by being hidden (a phone switching apps
  // hides it without a blur): there hidden and shown are the focus lost and gained. A
  // desktop window hidden but focused stays in the foreground.
  void setHidingIsFocus(bool on) { hidingIsFocus_ = on; }
  // Pushes what `e` means for input, if anything.
  void handle(const SDL_Event& e, InputQueue& q);
  // Cancels every pointer that is down (focus lost, window hidden).
  void cancelAll(InputQueue& q);
  bool mouseDown() const { return mouseDown_; }

 private:
  void mouse(PointerInput::Type type, int x, int y, InputQueue& q);
  void finger(const SDL_TouchFingerEvent& f, PointerInput::Type type, InputQueue& q);
  int fingerSlot(SDL_FingerID id, bool claim);

  CanvasMapping canvas_;
  Vec2 pointScale_{1, 1};
  bool mouseDown_ = false;
  bool hidingIsFocus_ = false;
  Vec2 mousePos_;
  struct Finger {
    SDL_FingerID id = 0;
    bool down = false;
    Vec2 pos;
  };
  std::array<Finger, kMaxFingers> fingers_{};
};

}  // namespace eng::detail
