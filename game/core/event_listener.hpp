// EventListener: the handle a bus stores for one listener. It carries who owns the
// listener, which function it is, the function's parameter types and a way to call it.
//
// Identity is (owner, function), never the handle itself: a listener added with one
// handle is removed with a freshly made handle for the same owner and method.
//   EventListener::Method(this, &TileManager::BuildTileMap)  owner + member function
//   EventListener::Closure<int>(this, kTag, [..](int) {..})  owner + a tag you choose
//   EventListener::Free(&someFunction)                       no owner (see below)
// A listener without an owner is never called: the bus drops it when it meets it during
// a notification (that is the bus's rule for free functions). An owner that is a scene
// object or component counts as gone from the moment it is destroyed, so a component
// that forgot to remove its listeners is never called after its death.
//
// Argument matching: a listener is called when each of its parameter types (after
// removing const and &) is the argument's type or one of its declared bases. A record
// declares its base for this purpose with `using EventArgBase = TheBase;`. Numbers are not
// converted: a listener taking int is not called for a bool or an unsigned argument.
//
// Not supported: more than 4 parameters; listeners that return a value; overloaded
// member functions need an explicit cast to pick one.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "eng/core/handle.hpp"

namespace event_detail {

template <class T, class = void>
struct ArgBaseOf {
  using type = void;
};
template <class T>
struct ArgBaseOf<T, std::void_t<typename T::EventArgBase>> {
  using type = typename T::EventArgBase;
};

// Walks T's declared base chain looking for `want`; returns the adjusted pointer or null.
template <class T>
void* UpcastTo(const std::type_info& want, void* p) {
  if (want == typeid(T)) return p;
  using B = typename ArgBaseOf<T>::type;
  if constexpr (std::is_void_v<B>) {
    return nullptr;
  } else {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                  "EventArgBase must name a proper base class");
    return UpcastTo<B>(want, static_cast<B*>(static_cast<T*>(p)));
  }
}

}  // namespace event_detail

class EventListener {
 public:
  static constexpr int kMaxArgs = 4;
  using Invoker = void (*)(const EventListener&, void* const* args);

  EventListener() = default;

  template <class C, class... P>
  static EventListener Method(C* owner, void (C::*method)(P...)) {
    return MakeMethod<C, decltype(method), P...>(owner, method);
  }
  template <class C, class... P>
  static EventListener Method(const C* owner, void (C::*method)(P...) const) {
    return MakeMethod<const C, decltype(method), P...>(owner, method);
  }
  template <class... P, class O, class F>
  static EventListener Closure(const O* owner, std::uintptr_t tag, F&& fn) {
    using Fn = std::decay_t<F>;
    EventListener l = Signature<P...>();
    l.owner_ = owner;
    l.Watch(owner);
    l.kind_ = Kind::Closure;
    std::memcpy(l.key_, &tag, sizeof tag);
    l.closure_ = std::make_shared<Fn>(std::forward<F>(fn));
    l.invoke_ = [](const EventListener& self, void* const* args) {
      Call<P...>(*static_cast<Fn*>(self.closure_.get()), args, std::index_sequence_for<P...>{});
    };
    return l;
  }
  template <class... P, class F>
  static EventListener Closure(std::nullptr_t, std::uintptr_t tag, F&& fn) {
    return Closure<P...>(static_cast<const void*>(nullptr), tag, std::forward<F>(fn));
  }
  template <class... P>
  static EventListener Free(void (*fn)(P...)) {
    EventListener l = Signature<P...>();
    l.kind_ = Kind::Free;
    std::memcpy(l.key_, &fn, sizeof fn);
    l.invoke_ = [](const EventListener& self, void* const* args) {
      void (*f)(P...);
      std::memcpy(&f, self.key_, sizeof f);
      Call<P...>(f, args, std::index_sequence_for<P...>{});
    };
    return l;
  }

  bool operator==(const EventListener& o) const;
  bool Valid() const { return invoke_ != nullptr; }
  // The owner, or null once an owner that is a scene object or component was destroyed
  // (the bus then drops the listener uncalled instead of calling into freed memory).
  const void* Owner() const { return life_.generation != 0 && !eng::detail::resolveHandle(life_) ? nullptr : owner_; }
  int ArgCount() const { return argc_; }
  const std::type_info& ParamType(int i) const { return *params_[i]; }
  bool SameSignature(const EventListener& o) const;
  std::string SignatureText() const;  // "(int, std::string)", for error messages

  // Calls the listener with argument pointers already adjusted to its parameter types.
  void Invoke(void* const* args) const { invoke_(*this, args); }

 private:
  enum class Kind : uint8_t { None, Method, Closure, Free };
  static constexpr std::size_t kKeyBytes = 2 * sizeof(void*);

  template <class... P>
  static EventListener Signature() {
    static_assert(sizeof...(P) <= kMaxArgs, "event listeners take at most 4 arguments");
    EventListener l;
    l.argc_ = static_cast<int>(sizeof...(P));
    int i = 0;
    ((l.params_[i++] = &typeid(std::decay_t<P>)), ...);
    return l;
  }
  template <class C, class M, class... P>
  static EventListener MakeMethod(C* owner, M method) {
    static_assert(sizeof(M) <= kKeyBytes, "member function pointer too large for a listener key");
    EventListener l = Signature<P...>();
    l.owner_ = owner;
    l.Watch(owner);
    l.kind_ = Kind::Method;
    l.method_type_ = &typeid(M);
    std::memcpy(l.key_, &method, sizeof method);
    l.invoke_ = [](const EventListener& self, void* const* args) {
      M m;
      std::memcpy(&m, self.key_, sizeof m);
      C* target = static_cast<C*>(const_cast<void*>(self.owner_));
      Call<P...>([&](auto&&... a) { (target->*m)(std::forward<decltype(a)>(a)...); }, args,
                 std::index_sequence_for<P...>{});
    };
    return l;
  }
  template <class... P, class F, std::size_t... I>
  static void Call(F&& f, void* const* args, std::index_sequence<I...>) {
    f(*static_cast<std::remove_cvref_t<P>*>(args[I])...);
  }

  template <class O>
  void Watch(const O* owner) {
    if constexpr (std::is_base_of_v<eng::Tracked, O>)
      if (owner) life_ = static_cast<const eng::Tracked*>(owner)->handleId();
  }

  const void* owner_ = nullptr;
  eng::HandleId life_;  // set when the owner is Tracked: its liveness
  Kind kind_ = Kind::None;
  alignas(void*) unsigned char key_[kKeyBytes] = {};
  const std::type_info* method_type_ = nullptr;
  std::array<const std::type_info*, kMaxArgs> params_{};
  int argc_ = 0;
  Invoker invoke_ = nullptr;
  std::shared_ptr<void> closure_;
};
