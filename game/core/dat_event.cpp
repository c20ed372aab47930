/*
 * Ties each bus registration to a pooled record holding everything needed to undo it later.
 */
#include "game/core/dat_event.hpp"

void EventRecords::Add(EventBase& bus, int eventId, const EventListener& callBack) {
  bus.AddEvent(eventId, callBack);  // throws before anything is recorded
  auto rec = Dat_Event::GetPooled();
  // Kept as a bare pointer, so the bus must outlive this record.
  rec->eventBase = &bus;
  rec->callBack = callBack;
  rec->eventId = eventId;
  rec->eventType = callBack.ArgCount();
  records_.push_back(std::move(rec));
}

void EventRecords::RemoveAll() {
  while (!records_.empty()) {
    std::unique_ptr<Dat_Event> rec = std::move(records_.back());
    records_.pop_back();
    rec->eventBase->RemoveDelegate(rec->eventType, rec->eventId, rec->callBack);
    Dat_Event::Dispose(std::move(rec));
  }
}
