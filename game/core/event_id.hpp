// EventId<Args...>: an event identifier that knows the arguments its event carries.
//
//   static constexpr EventId<std::uint32_t> GC_AddScore{3007};
//   bus.NotifyEvent(ManagerEventID::GC_AddScore, 40u);   // compiles
//   bus.NotifyEvent(ManagerEventID::GC_AddScore, 40);    // does not: int is not unsigned
//
// It converts to its number, so everything that stores, compares or raises identifiers
// as plain ints keeps working; only the bus's typed overloads look at Args.
//
// The fit rules mirror the bus's run-time matching (event_listener.hpp), so whatever the
// compiler accepts is also what reaches the listeners:
// - a raised argument fits when its type, or one of its declared bases, is the declared
//   type; const char* and char arrays travel as std::string;
// - a listener parameter fits when it is the declared type, a declared base of it (it
//   hears every raise), or a record derived from it (it hears raises of that record only).
#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

#include "game/core/event_listener.hpp"

template <class... Args>
struct EventId {
  int value;
  constexpr operator int() const { return value; }
};

namespace event_detail {

// The type a raised argument travels as (EventBase::Arg).
template <class A>
struct Travels {
  using type = std::remove_cvref_t<A>;
};
template <>
struct Travels<const char*> {
  using type = std::string;
};
template <>
struct Travels<char*> {
  using type = std::string;
};
template <std::size_t N>
struct Travels<char[N]> {
  using type = std::string;
};
template <std::size_t N>
struct Travels<const char[N]> {
  using type = std::string;
};

// True when Want is T or one of T's declared bases.
template <class T, class Want>
constexpr bool Reaches() {
  if constexpr (std::is_same_v<T, Want>) {
    return true;
  } else {
    using B = typename ArgBaseOf<T>::type;
    if constexpr (std::is_void_v<B>) return false;
    else return Reaches<B, Want>();
  }
}

template <class Raised, class Declared>
concept RaisesAs = Reaches<typename Travels<std::remove_cvref_t<Raised>>::type, Declared>();

template <class Param, class Declared>
concept ListensAs = Reaches<Declared, std::decay_t<Param>>() || Reaches<std::decay_t<Param>, Declared>();

template <class... Q>
struct ParamList {};

template <class M>
struct MethodParams;
template <class C, class... Q>
struct MethodParams<void (C::*)(Q...)> {
  using type = ParamList<Q...>;
};
template <class C, class... Q>
struct MethodParams<void (C::*)(Q...) const> {
  using type = ParamList<Q...>;
};

template <class... Q, class... P>
constexpr bool ParamsFit(ParamList<Q...>, ParamList<P...>) {
  if constexpr (sizeof...(Q) != sizeof...(P)) return false;
  else return (ListensAs<Q, P> && ...);
}

template <class M, class... P>
concept MethodListensTo = requires { typename MethodParams<M>::type; } &&
                          ParamsFit(typename MethodParams<M>::type{}, ParamList<P...>{});

template <class... A, class... P>
constexpr bool RaiseFits(ParamList<A...>, ParamList<P...>) {
  if constexpr (sizeof...(A) != sizeof...(P)) return false;
  else return (RaisesAs<A, P> && ...);
}

}  // namespace event_detail
