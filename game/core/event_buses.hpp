// The four buses. Each is an EventBase with nothing added; the type says which
// identifier table it carries. Each has one instance, made on first use and kept for the
// life of the process (like the managers); its accessor is the one way to it, and the
// managers' fields name the same instance:
//   GameEvents()   ManagerEvent      GameController.events       ManagerEventID
//   UiEvents()     UIEvent           UIManager.UIevents          UIEventID
//   GuideEvents()  GuideEvent        GuideManager.guideEvents    GuideEventID and ManagerEventID::GUIDE_*
//   ClockEvents()  ClockEventManager ClockManager.eventManager   ClockEventID and callers' timed events
// Living here, below every module, they let a lower module raise to and hear a higher
// one without including it.
#pragma once
#include "game/core/event_base.hpp"
#include "game/core/event_ids.hpp"

class ManagerEvent : public EventBase {};
class UIEvent : public EventBase {};
class GuideEvent : public EventBase {};
class ClockEventManager : public EventBase {};

ManagerEvent& GameEvents();
UIEvent& UiEvents();
GuideEvent& GuideEvents();
ClockEventManager& ClockEvents();
