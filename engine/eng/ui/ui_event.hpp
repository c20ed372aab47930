// eng::UiEvent<Args...>: the listener list of a widget (Button::onClick,
// Toggle::onValueChanged, ScrollRect::onValueChanged, Scrollbar::onValueChanged).
//
//   int id = button->onClick.addListener([this] { open(); });
//   button->onClick.removeListener(id);   button->onClick.removeAllListeners();
//
// Listeners run in the order added. Adding during a dispatch takes effect from the next
// dispatch; removing during a dispatch takes effect at once (a removed listener is not
// called later in the same dispatch). Each listener is its own heap record, so a listener
// that adds or removes others while it runs is never moved under its own feet. Adding
// allocates once per listener; invoking allocates nothing.
// Not supported: copying an event (listeners are move-only callables), listener priorities.
#pragma once
#include <memory>
#include <vector>

#include "eng/core/function.hpp"

namespace eng {

template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  int addListener(Function<void(Args...)> fn) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->fn = std::move(fn);
    entries_.push_back(std::move(e));
    return entries_.back()->id;
  }
  void removeListener(int id) {
    for (auto& e : entries_)
      if (e && e->id == id && !e->dead) kill(e);
    compact();
  }
  void removeAllListeners() {
    for (auto& e : entries_)
      if (e && !e->dead) kill(e);
    compact();
  }
  int listenerCount() const {
    int n = 0;
    for (const auto& e : entries_) n += e && !e->dead ? 1 : 0;
    return n;
  }
  void invoke(Args... args) {
    const std::size_t count = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      Entry* e = entries_[i].get();
      if (e && !e->dead) e->fn(args...);
    }
    --depth_;
    compact();
  }

 private:
  struct Entry {
    int id = 0;
    Function<void(Args...)> fn;
    bool dead = false;  // removed; freed when no dispatch is running (it may be the caller)
  };
  void kill(std::unique_ptr<Entry>& e) {
    e->dead = true;
    dirty_ = true;
  }
  void compact() {
    if (depth_ > 0 || !dirty_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e || e->dead; });
    dirty_ = false;
  }
  std::vector<std::unique_ptr<Entry>> entries_;
  int nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
