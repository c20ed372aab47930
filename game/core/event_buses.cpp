#include "game/core/event_buses.hpp"

// Never destroyed: listeners may still be removed by objects that go away at exit.
ManagerEvent& GameEvents() {
  static ManagerEvent* bus = new ManagerEvent();
  return *bus;
}

UIEvent& UiEvents() {
  static UIEvent* bus = new UIEvent();
  return *bus;
}

GuideEvent& GuideEvents() {
  static GuideEvent* bus = new GuideEvent();
  return *bus;
}

ClockEventManager& ClockEvents() {
  static ClockEventManager* bus = new ClockEventManager();
  return *bus;
}
