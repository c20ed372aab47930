// eng::application(): whether the application is in the foreground, and the one signal for
// its going to the background and coming back (Unity's OnApplicationPause).
//
//   int id = eng::application().onPause.addListener([](bool paused) { ... });
//   eng::application().onPause.removeListener(id);
//
// The EventSystem sets it from the input queue's focus events, so a window losing focus
// and a script's {"cmd":"focus"} are the same event, dispatched at the start of a frame in
// order with the pointer events around it. It starts in the foreground. A change is raised
// once: a second "focus lost" while paused (or "gained" while running) raises nothing.
// Not supported: telling a minimised window from one that only lost focus.
#pragma once
#include "eng/ui/ui_event.hpp"

namespace eng {

class Application {
 public:
  bool paused() const { return paused_; }
  // Raises onPause when the state changes.
  void setPaused(bool paused);
  // true: the application went to the background; false: it came back.
  UiEvent<bool> onPause;
  void reset() { paused_ = false; }  // tests: back in the foreground, listeners kept

 private:
  bool paused_ = false;
};

Application& application();

}  // namespace eng
