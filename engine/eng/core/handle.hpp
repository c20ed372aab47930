// Generation-checked weak handles for scene objects and components.
//
// Every Object and Component is `Tracked`: it owns one slot {index, generation} in a
// global slot table. A `Weak<T>` copies that pair; get() returns the target while the
// slot still holds the same generation, else nullptr. The slot is given up the moment the
// target is destroyed (Object::destroy / Component::destroy), not at the end-of-frame
// sweep, so a handle never hands out an object that is on its way out. A reused slot
// carries a new generation, so old handles are not fooled by a newcomer in their slot.
//
// Creating, copying and reading a handle allocate nothing (the table grows only when more
// objects are alive at once than ever before). Main thread only.
// Not supported: handles to types that do not derive from Tracked (interfaces a component
// implements): hold a Weak of the component and cast.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class Tracked;

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live slot
  constexpr bool operator==(const HandleId&) const = default;
};

namespace detail {
struct HandleSlot {
  Tracked* target = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};
extern std::vector<HandleSlot> gHandleSlots;

inline Tracked* resolveHandle(HandleId id) {
  if (id.index >= gHandleSlots.size()) return nullptr;
  const HandleSlot& slot = gHandleSlots[id.index];
  return slot.generation == id.generation ? slot.target : nullptr;
}
std::size_t liveHandleCount();  // slots in use now; for tests and leak checks
}  // namespace detail

// Base of everything a Weak can point at.
class Tracked {
 public:
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  HandleId handleId() const { return id_; }
  bool handleRevoked() const { return revoked_; }

 protected:
  Tracked();
  ~Tracked();
  // Handles read null from now on; called by destroy(). Idempotent.
  void revokeHandle();

 private:
  HandleId id_;
  bool revoked_ = false;
};

template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* target) {
    if (target) id_ = static_cast<const Tracked*>(target)->handleId();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Weak(const Weak<U>& other) : id_(other.id()) {}

  // The target, or nullptr once it has been destroyed.
  T* get() const {
    Tracked* t = detail::resolveHandle(id_);
    return t ? static_cast<T*>(t) : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }  // check first: nullptr once destroyed
  T& operator*() const { return *get(); }
  void reset() { id_ = {}; }
  HandleId id() const { return id_; }
  // Same target (or both empty); a dead handle still equals other handles to the same slot generation.
  bool operator==(const Weak& o) const { return id_ == o.id_; }

 private:
  HandleId id_;
};

}  // namespace eng
