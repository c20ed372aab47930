/*
 * Stores listeners in lists that are never changed once published. Adding or removing builds a new
 * list and swaps the pointer in the table, so a notification walking an older snapshot is not
 * disturbed. Both public removal calls end in RemoveFrom, and Snapshot serves the header's
 * Dispatch as well as ListenerCount.
 */
#include "game/core/event_base.hpp"

#include <algorithm>
#include <stdexcept>

#include "eng/core/log.hpp"
#include "game/core/type_name.hpp"

namespace {
constexpr std::size_t kInitialIdentifiers = 10;
}

EventBase::EventBase() {
  for (Table& t : tables_) t.reserve(kInitialIdentifiers);
}

void EventBase::AddEvent(int eventId, const EventListener& callBack) {
  Table& table = tables_[callBack.ArgCount()];
  std::shared_ptr<const List>& slot = table[eventId];
  // Checking the first listener is enough, since each later one passed this same test. A list that
  // has been emptied accepts a new signature.
  if (slot && !slot->empty() && !slot->front().SameSignature(callBack)) {
    throw std::invalid_argument("event " + std::to_string(eventId) + ": listener takes " +
                                callBack.SignatureText() + " but its listeners take " +
                                slot->front().SignatureText());
  }
  auto next = std::make_shared<List>();
  if (slot) {
    next->reserve(slot->size() + 1);
    *next = *slot;
  }
  next->push_back(callBack);
  slot = std::move(next);
}

void EventBase::RemoveEvent(int eventId, const EventListener& callBack) {
  RemoveFrom(callBack.ArgCount(), eventId, callBack);
}

void EventBase::RemoveDelegate(int eventType, int eventId, const EventListener& callBack) {
  if (eventType < 0 || eventType > EventListener::kMaxArgs) return;
  RemoveFrom(eventType, eventId, callBack);
}

void EventBase::RemoveFrom(int argc, int eventId, const EventListener& callBack) {
  Table& table = tables_[argc];
  auto it = table.find(eventId);
  if (it == table.end() || !it->second) return;
  const List& list = *it->second;
  // Searching from the back finds the newest equal copy. With [a, b, a] and a to remove, the
  // distance to rend is 3, so index 2 is erased.
  auto last = std::find(list.rbegin(), list.rend(), callBack);
  if (last == list.rend()) return;
  auto next = std::make_shared<List>(list);
  next->erase(next->begin() + (std::distance(last, list.rend()) - 1));
  it->second = std::move(next);  // the entry stays, possibly empty
}

void EventBase::Remove() {
  // Notifications already running hold their own snapshot and still finish their walk.
  for (Table& t : tables_) t.clear();
}

std::shared_ptr<const EventBase::List> EventBase::Snapshot(int argc, int eventId) const {
  // argc indexes the array unchecked, so callers must keep it within 0 to 4.
  const Table& table = tables_[argc];
  auto it = table.find(eventId);
  if (it == table.end() || !it->second || it->second->empty()) return nullptr;
  return it->second;
}

int EventBase::ListenerCount(int eventType, int eventId) const {
  if (eventType < 0 || eventType > EventListener::kMaxArgs) return 0;
  auto snap = Snapshot(eventType, eventId);
  return snap ? static_cast<int>(snap->size()) : 0;
}

void EventBase::ReportUnheard(int eventId, const std::type_info* const* raised, int argc) {
  const EventListener* live = nullptr;
  for (const Table& table : tables_) {
    auto it = table.find(eventId);
    if (it == table.end() || !it->second) continue;
    for (const EventListener& l : *it->second)
      if (l.Owner()) live = &l;
    if (live) break;
  }
  // The identifier is marked as reported only when a live listener exists, so a raise nobody
  // listens to does not use up its one message.
  if (!live || !reported_.insert(eventId).second) return;
  std::string types = "(";
  for (int i = 0; i < argc; ++i) {
    if (i) types += ", ";
    types += ReadableTypeName(*raised[i]);
  }
  eng::log::error("event " + std::to_string(eventId) + " raised with " + types +
                  ") but its listeners take " + live->SignatureText() + "; nobody heard it");
}
