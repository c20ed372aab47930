// DoubleEventBase<T, A, B>: a SingleTon bus whose listeners all take (A, B), called in
// the order they were added. The list must not change while it is being walked: a
// listener that adds or removes one under the identifier being raised makes the
// notification throw std::logic_error after it returns (listeners after it are not called).
// HttpEventManager is the one instance: (result code, response text) per command.
#pragma once
#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/event_listener.hpp"
#include "game/core/singleton.hpp"

template <class T, class A, class B>
class DoubleEventBase : public SingleTon<T> {
 public:
  template <class C, class M>
  static EventListener Listener(C* owner, M method) { return EventListener::Method(owner, method); }

  void AddEvent(int eventId, const EventListener& function) {
    CheckSignature(function);
    Entry& e = _eventDic[eventId];
    e.listeners.push_back(function);
    ++e.version;
  }
  void RemoveEvent(int eventId, const EventListener& function) {
    auto it = _eventDic.find(eventId);
    if (it == _eventDic.end()) return;
    auto& list = it->second.listeners;
    auto pos = std::find(list.begin(), list.end(), function);
    if (pos == list.end()) return;
    list.erase(pos);
    ++it->second.version;
  }
  void NotifyEvent(int eventId, const A& param, const B& param2) {
    auto it = _eventDic.find(eventId);
    if (it == _eventDic.end()) return;
    void* args[2] = {const_cast<A*>(&param), const_cast<B*>(&param2)};
    const unsigned version = it->second.version;
    for (std::size_t i = 0; i < it->second.listeners.size(); ++i) {
      EventListener l = it->second.listeners[i];
      if (l.Valid()) l.Invoke(args);
      it = _eventDic.find(eventId);  // a listener may have cleared the map
      if (it == _eventDic.end() || it->second.version != version)
        throw std::logic_error("listener list of event " + std::to_string(eventId) +
                               " changed during its notification");
    }
  }
  void OnRemove() override {
    SingleTon<T>::OnRemove();
    _eventDic.clear();
  }

 private:
  struct Entry {
    std::vector<EventListener> listeners;
    unsigned version = 0;
  };
  static void CheckSignature(const EventListener& f) {
    static const EventListener expected = EventListener::Closure<A, B>(nullptr, 0, [](const A&, const B&) {});
    if (f.Valid() && !f.SameSignature(expected))
      throw std::invalid_argument("listener takes " + f.SignatureText() + ", expected " +
                                  expected.SignatureText());
  }
  std::unordered_map<int, Entry> _eventDic;
};

class HttpEventManager : public DoubleEventBase<HttpEventManager, int, std::string> {};
