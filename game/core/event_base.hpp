// EventBase: an integer-keyed event bus with five tables, one per argument count 0-4.
//
//   bus.AddEvent(ManagerEventID::GC_StepIn, this, &GameController::StepIn);
//   bus.NotifyEvent(ManagerEventID::GC_AddScore, 40u);
//   bus.RemoveEvent(ManagerEventID::GC_StepIn, this, &GameController::StepIn);
//
// Rules the game relies on:
// - Listeners are called most recent first, on a snapshot of the list taken when the
//   notification starts: a listener removed during the walk is still called if it was not
//   yet reached, one added during the walk waits for the next notification.
// - Only listeners whose parameter types match the raised arguments are called (see
//   event_listener.hpp). A raise that no listener hears although live listeners exist
//   under its identifier (other argument count or types) logs one error per identifier,
//   the first time; the listeners stay uncalled. Nobody listening is silent.
// - Raised or listened to through an EventId<Args...> (event_id.hpp), the arguments and
//   the listening method's parameters are checked at compile time against Args; a plain
//   int identifier (tools, scripts, closures) is checked only at run time, as above.
// - Adding a listener whose parameter types differ from those already listening under
//   the same identifier and argument count throws std::invalid_argument and changes
//   nothing. An exception thrown by a listener propagates to the raiser; listeners not
//   yet reached are not called.
// - The same listener added twice is called twice; RemoveEvent removes the most recently
//   added equal copy. Removing an unknown listener does nothing.
// - A listener without an owner is dropped, uncalled, when a notification reaches it.
//
// Main thread only; no locks. Raising allocates nothing but that one error text: a
// snapshot is a shared pointer to the current list, and lists are copied only when
// listeners are added or removed.
// Arguments of type const char* or char arrays are passed on as std::string.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/core/event_id.hpp"
#include "game/core/event_listener.hpp"

class EventBase {
 public:
  EventBase();
  virtual ~EventBase() = default;
  EventBase(const EventBase&) = delete;
  EventBase& operator=(const EventBase&) = delete;

  void AddEvent(int eventId, const EventListener& callBack);
  void RemoveEvent(int eventId, const EventListener& callBack);
  template <class C, class M>
  void AddEvent(int eventId, C* owner, M method) { AddEvent(eventId, EventListener::Method(owner, method)); }
  template <class C, class M>
  void RemoveEvent(int eventId, C* owner, M method) { RemoveEvent(eventId, EventListener::Method(owner, method)); }

  // Typed identifiers: a method whose parameters do not fit the declared arguments picks
  // the deleted overload, so the mistake is a compile error.
  template <class... P, class C, class M>
  void AddEvent(EventId<P...> eventId, C* owner, M method) = delete;
  template <class... P, class C, class M>
    requires event_detail::MethodListensTo<M, P...>
  void AddEvent(EventId<P...> eventId, C* owner, M method) {
    AddEvent(eventId.value, EventListener::Method(owner, method));
  }
  template <class... P, class C, class M>
  void RemoveEvent(EventId<P...> eventId, C* owner, M method) = delete;
  template <class... P, class C, class M>
    requires event_detail::MethodListensTo<M, P...>
  void RemoveEvent(EventId<P...> eventId, C* owner, M method) {
    RemoveEvent(eventId.value, EventListener::Method(owner, method));
  }
  // Removes from the table of argument count `eventType` (0-4); other counts do nothing.
  void RemoveDelegate(int eventType, int eventId, const EventListener& callBack);

  template <class... A>
  void NotifyEvent(int eventId, const A&... args) {
    Dispatch(eventId, Arg(args)...);
  }
  template <class... P, class... A>
  void NotifyEvent(EventId<P...> eventId, const A&... args) = delete;
  template <class... P, class... A>
    requires(event_detail::RaiseFits(event_detail::ParamList<A...>{}, event_detail::ParamList<P...>{}))
  void NotifyEvent(EventId<P...> eventId, const A&... args) {
    Dispatch(eventId.value, Arg(args)...);
  }

  // Empties all five tables: every identifier is silent afterwards.
  void Remove();

  // Listeners currently registered under an identifier for one argument count.
  int ListenerCount(int eventType, int eventId) const;

 private:
  using List = std::vector<EventListener>;
  using Table = std::unordered_map<int, std::shared_ptr<const List>>;

  template <class T>
  static const T& Arg(const T& v) { return v; }
  static std::string Arg(const char* s) { return s; }
  static std::string Arg(char* s) { return s; }
  template <std::size_t N>
  static std::string Arg(const char (&s)[N]) { return s; }

  template <class... A>
  void Dispatch(int eventId, const A&... args) {
    static_assert(sizeof...(A) <= EventListener::kMaxArgs, "events carry at most 4 arguments");
    std::shared_ptr<const List> snapshot = Snapshot(sizeof...(A), eventId);
    bool heard = false;
    if (snapshot) {
      void* raw[sizeof...(A) + 1] = {const_cast<void*>(static_cast<const void*>(&args))...};
      void* adjusted[sizeof...(A) + 1] = {};
      for (auto it = snapshot->rbegin(); it != snapshot->rend(); ++it) {
        if (!it->Owner()) {
          RemoveFrom(sizeof...(A), eventId, *it);
          continue;
        }
        if (!Match<A...>(*it, raw, adjusted, std::index_sequence_for<A...>{})) continue;
        heard = true;
        it->Invoke(adjusted);
      }
    }
    if (!heard) {
      const std::type_info* raised[sizeof...(A) + 1] = {&typeid(A)...};
      ReportUnheard(eventId, raised, static_cast<int>(sizeof...(A)));
    }
  }
  template <class... A, std::size_t... I>
  static bool Match(const EventListener& l, void* const* raw, void** out, std::index_sequence<I...>) {
    return ((out[I] = event_detail::UpcastTo<A>(l.ParamType(I), raw[I])) && ...);
  }

  std::shared_ptr<const List> Snapshot(int argc, int eventId) const;
  void RemoveFrom(int argc, int eventId, const EventListener& callBack);
  // Logs, once per identifier, a raise that live listeners under its identifier did not hear.
  void ReportUnheard(int eventId, const std::type_info* const* raised, int argc);

  std::array<Table, EventListener::kMaxArgs + 1> tables_;
  std::unordered_set<int> reported_;
};
