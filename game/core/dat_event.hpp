// Dat_Event: one pooled registration record, and EventRecords, the list a window keeps
// so that closing it removes every listener it registered.
//
//   records.Add(uiEvents, UIEventID::RefreshScore, EventListener::Method(this, &WndGame::OnScore));
//   ...
//   records.RemoveAll();  // newest first: RemoveDelegate, then the record goes back to the pool
#pragma once
#include <memory>
#include <vector>

#include "game/core/event_base.hpp"
#include "game/core/pool.hpp"

// EVENT_0_PARAM ... EVENT_4_PARAM are the argument counts 0-4 (see Constant).
class Dat_Event : public Poolable<Dat_Event> {
 public:
  EventBase* eventBase = nullptr;
  EventListener callBack;
  int eventId = 0;
  int eventType = 0;

  void OnDispose() override {
    eventBase = nullptr;
    callBack = EventListener();
  }
};

class EventRecords {
 public:
  EventRecords() = default;
  EventRecords(const EventRecords&) = delete;
  EventRecords& operator=(const EventRecords&) = delete;
  ~EventRecords() { RemoveAll(); }

  // Adds the listener to `bus` and records the registration.
  void Add(EventBase& bus, int eventId, const EventListener& callBack);
  // Removes every recorded listener, newest first, and returns the records to the pool.
  void RemoveAll();
  std::size_t size() const { return records_.size(); }

 private:
  std::vector<std::unique_ptr<Dat_Event>> records_;
};
