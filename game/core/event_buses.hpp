// The four buses. Each is an EventBase with nothing added; the type says which
// identifier table it carries. Instances are owned by their managers:
//   ManagerEvent      GameController.events       ManagerEventID
//   UIEvent           UIManager.UIevents          UIEventID
//   GuideEvent        GuideManager.guideEvents    GuideEventID and ManagerEventID::GUIDE_*
//   ClockEventManager ClockManager.eventManager   ClockEventID and callers' timed events
#pragma once
#include "game/core/event_base.hpp"
#include "game/core/event_ids.hpp"

class ManagerEvent : public EventBase {};
class UIEvent : public EventBase {};
class GuideEvent : public EventBase {};
class ClockEventManager : public EventBase {};
