/*
 * Turns SDL events into queued input while remembering which pointers are held. handle() sorts an
 * event by type and sends positions through mouse() or finger(), which map them to the canvas with
 * the geometry given to setGeometry(), so that must be current before events arrive. The mouse is
 * pointer 0 and finger slot i is pointer i + 1. cancelAll() clears the same down flags that
 * presses and releases test, so a release arriving after it is dropped.
 */
#include "eng/platform/internal/event_pump.hpp"

namespace eng::detail {

void EventPump::mouse(PointerInput::Type type, int x, int y, InputQueue& q) {
  // Mouse events come in window points but the canvas mapping takes output pixels: at a scale of
  // 2, point (100, 50) is looked up as pixel (200, 100). The result is stored because cancelAll()
  // has no event to take a position from.
  mousePos_ = canvas_.pixelToCanvas({x * pointScale_.x, y * pointScale_.y});
  q.push(PointerInput{type, 0, mousePos_, false});
}

int EventPump::fingerSlot(SDL_FingerID id, bool claim) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i].down && fingers_[i].id == id) return i;
  // Only a finger going down claims a slot; a move or release of an unknown finger, such as one
  // already cancelled, gets -1 and is ignored.
  if (!claim) return -1;
  for (int i = 0; i < kMaxFingers; ++i)
    if (!fingers_[i].down) {
      fingers_[i] = {id, true, {}};
      return i;
    }
  return -1;  // an eleventh finger is ignored
}

void EventPump::finger(const SDL_TouchFingerEvent& f, PointerInput::Type type, InputQueue& q) {
  const int slot = fingerSlot(f.fingerId, type == PointerInput::Down);
  if (slot < 0) return;
  // Finger positions are 0..1 of the window, which is the whole output.
  const Vec2 out = canvas_.outputSize();
  fingers_[slot].pos = canvas_.pixelToCanvas({f.x * out.x, f.y * out.y});
  q.push(PointerInput{type, slot + 1, fingers_[slot].pos, true});
  if (type == PointerInput::Up) fingers_[slot].down = false;
}

void EventPump::handle(const SDL_Event& e, InputQueue& q) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // The same test drops a second press while the button is held.
      if (down == mouseDown_) return;  // a release without a press (e.g. after focus loss)
      mouseDown_ = down;
      mouse(down ? PointerInput::Down : PointerInput::Up, e.button.x, e.button.y, q);
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      mouse(PointerInput::Move, e.motion.x, e.motion.y, q);
      return;
    case SDL_FINGERDOWN: finger(e.tfinger, PointerInput::Down, q); return;
    case SDL_FINGERMOTION: finger(e.tfinger, PointerInput::Move, q); return;
    case SDL_FINGERUP: finger(e.tfinger, PointerInput::Up, q); return;
    case SDL_KEYDOWN:
      if (e.key.repeat) return;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) q.push(KeyInput{KeyInput::Back});
      else if (e.key.keysym.sym == SDLK_F11) q.push(KeyInput{KeyInput::FullScreen});
      return;
    case SDL_WINDOWEVENT: {
      const Uint8 w = e.window.event;
      if (w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_HIDDEN) cancelAll(q);
      if (w == SDL_WINDOWEVENT_FOCUS_LOST || (hidingIsFocus_ && w == SDL_WINDOWEVENT_HIDDEN)) q.push(FocusInput{false});
      if (w == SDL_WINDOWEVENT_FOCUS_GAINED || (hidingIsFocus_ && w == SDL_WINDOWEVENT_SHOWN)) q.push(FocusInput{true});
      return;
    }
    default: return;
  }
}

void EventPump::cancelAll(InputQueue& q) {
  if (mouseDown_) {
    q.push(PointerInput{PointerInput::Cancel, 0, mousePos_, false});
    mouseDown_ = false;
  }
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!fingers_[i].down) continue;
    q.push(PointerInput{PointerInput::Cancel, i + 1, fingers_[i].pos, true});
    fingers_[i].down = false;
  }
}

}  // namespace eng::detail
