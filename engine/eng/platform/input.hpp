// Raw input at the edge of the engine: the window's event pump, the automation runner and
// tests all push the same events into one InputQueue, and the interface layer drains it
// once per frame. Positions are already in canvas units (origin at the centre, y up).
//
// Pointer ids: 0 is the mouse (left button only); touch fingers get 1, 2, ... in the
// order they went down (a lifted finger's id is reused by the next one).
// Focus events say the application window gained or lost input focus (a phone app going to
// the background and back); they travel in the same queue so that they keep their order
// with the pointer events around them.
// Not supported: right/middle mouse buttons, mouse wheel, text entry, key repeat, any key
// other than Back (Escape on a keyboard, the phone's back button) and the full-screen
// toggle (F11).
#pragma once
#include <array>

#include "eng/core/math.hpp"

namespace eng {

struct PointerInput {
  enum Type { Down, Move, Up, Cancel };
  Type type = Move;
  int pointerId = 0;
  Vec2 pos;            // canvas units
  bool touch = false;  // true for a finger, false for the mouse
};

struct KeyInput {
  enum Key { Back, FullScreen };
  Key key = Back;  // reported once per press
};

struct FocusInput {
  bool focused = true;  // false: focus lost
};

struct InputEvent {
  enum Kind { Pointer, Key, Focus };
  Kind kind = Pointer;
  PointerInput pointer;  // valid when kind == Pointer
  KeyInput key;          // valid when kind == Key
  FocusInput focus;      // valid when kind == Focus
};

// Fixed-capacity FIFO; never allocates. When full, a Move is merged into a queued Move of
// the same pointer at the back if there is one, otherwise the new event is dropped and
// counted (a frame that produces 256 events has bigger problems).
class InputQueue {
 public:
  static constexpr int kCapacity = 256;

  void push(const PointerInput& e);
  void push(const KeyInput& e);
  void push(const FocusInput& e);
  void push(const InputEvent& e);
  // Takes the oldest event; false when empty.
  bool pop(InputEvent& out);
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() { head_ = count_ = 0; }
  int dropped() const { return dropped_; }  // events lost to a full queue since start

 private:
  std::array<InputEvent, kCapacity> ring_{};
  int head_ = 0, count_ = 0, dropped_ = 0;
};

}  // namespace eng
