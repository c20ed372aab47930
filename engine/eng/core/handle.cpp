#include "eng/core/handle.hpp"

namespace eng {
namespace detail {

// Slot 0 is never handed out, so a default HandleId can never resolve.
std::vector<HandleSlot> gHandleSlots(1);

namespace {
uint32_t gFreeHead = 0;  // 0 = empty free list
std::size_t gLive = 0;
}  // namespace

std::size_t liveHandleCount() { return gLive; }

static HandleId acquire(Tracked* target) {
  uint32_t index = gFreeHead;
  if (index != 0) {
    gFreeHead = gHandleSlots[index].nextFree;
  } else {
    index = static_cast<uint32_t>(gHandleSlots.size());
    gHandleSlots.emplace_back();
  }
  HandleSlot& slot = gHandleSlots[index];
  slot.target = target;
  ++gLive;
  return {index, slot.generation};
}

static void release(HandleId id) {
  HandleSlot& slot = gHandleSlots[id.index];
  slot.target = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // 0 stays reserved for "no handle"
  slot.nextFree = gFreeHead;
  gFreeHead = id.index;
  --gLive;
}

}  // namespace detail

Tracked::Tracked() : id_(detail::acquire(this)) {}

Tracked::~Tracked() { revokeHandle(); }

void Tracked::revokeHandle() {
  if (revoked_) return;
  revoked_ = true;
  detail::release(id_);
}

}  // namespace eng
