#include "game/presentation/hx_animator_event.hpp"

void HxAnimatorEvent::RegEvent(Callback callback) { mEvents.push_back(std::move(callback)); }

void HxAnimatorEvent::NotifyEvent(const std::string& param) {
  // A callback may register another; indices stay valid where iterators would not.
  for (std::size_t i = 0; i < mEvents.size(); ++i) mEvents[i](object(), param);
}
