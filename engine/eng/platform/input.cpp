#include "eng/platform/input.hpp"

namespace eng {

void InputQueue::push(const PointerInput& e) {
  InputEvent ev;
  ev.kind = InputEvent::Pointer;
  ev.pointer = e;
  push(ev);
}

void InputQueue::push(const KeyInput& e) {
  InputEvent ev;
  ev.kind = InputEvent::Key;
  ev.key = e;
  push(ev);
}

void InputQueue::push(const FocusInput& e) {
  InputEvent ev;
  ev.kind = InputEvent::Focus;
  ev.focus = e;
  push(ev);
}

void InputQueue::push(const InputEvent& e) {
  if (count_ == kCapacity) {
    // Full: a move can still replace the newest queued move of its pointer, which keeps
    // the pointer's latest position; anything else is lost.
    InputEvent& back = ring_[(head_ + count_ - 1) % kCapacity];
    const bool mergeable = e.kind == InputEvent::Pointer && e.pointer.type == PointerInput::Move &&
                           back.kind == InputEvent::Pointer && back.pointer.type == PointerInput::Move &&
                           back.pointer.pointerId == e.pointer.pointerId;
    if (mergeable) back = e;
    else ++dropped_;
    return;
  }
  ring_[(head_ + count_) % kCapacity] = e;
  ++count_;
}

bool InputQueue::pop(InputEvent& out) {
  if (count_ == 0) return false;
  out = ring_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return true;
}

}  // namespace eng
