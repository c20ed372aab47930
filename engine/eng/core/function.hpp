// eng::Function: a move-only callable with inline storage, for the callbacks of timers,
// tweens, routines and scene hooks. Callables up to 48 bytes (a few pointers, or a pointer
// and a std::string) live inside the Function, so creating, moving and calling one
// allocates nothing; a bigger callable is moved to the heap once, when it is stored.
// Not supported: copying (move only), custom allocators, access to the stored target.
// Calling an empty Function is a programming error (asserts in debug builds).
#pragma once
#include <cassert>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <class Signature>
class Function;

template <class R, class... Args>
class Function<R(Args...)> {
 public:
  static constexpr std::size_t kInlineBytes = 48;

  Function() = default;
  Function(std::nullptr_t) {}
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, Function> && std::is_invocable_r_v<R, D&, Args...>>>
  Function(F&& f) { store<D>(std::forward<F>(f)); }
  Function(Function&& other) noexcept { takeFrom(other); }
  Function& operator=(Function&& other) noexcept {
    if (this != &other) { reset(); takeFrom(other); }
    return *this;
  }
  Function& operator=(std::nullptr_t) { reset(); return *this; }
  Function(const Function&) = delete;
  Function& operator=(const Function&) = delete;
  ~Function() { reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const {
    assert(ops_ && "calling an empty eng::Function");
    return ops_->call(buffer_, std::forward<Args>(args)...);
  }
  void reset() {
    if (ops_) ops_->destroy(buffer_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*call)(void* storage, Args&&... args);
    void (*move)(void* to, void* from);  // leaves `from` destroyed
    void (*destroy)(void* storage);
  };

  template <class F>
  static constexpr bool fitsInline = sizeof(F) <= kInlineBytes && alignof(F) <= alignof(std::max_align_t) &&
                                     std::is_nothrow_move_constructible_v<F>;

  template <class F>
  struct InlineOps {
    static R call(void* s, Args&&... a) { return (*static_cast<F*>(s))(std::forward<Args>(a)...); }
    static void move(void* to, void* from) {
      ::new (to) F(std::move(*static_cast<F*>(from)));
      static_cast<F*>(from)->~F();
    }
    static void destroy(void* s) { static_cast<F*>(s)->~F(); }
    static constexpr Ops ops{&call, &move, &destroy};
  };

  template <class F>
  struct HeapOps {
    static F*& ptr(void* s) { return *static_cast<F**>(s); }
    static R call(void* s, Args&&... a) { return (*ptr(s))(std::forward<Args>(a)...); }
    static void move(void* to, void* from) { ::new (to) F*(ptr(from)); }
    static void destroy(void* s) { delete ptr(s); }
    static constexpr Ops ops{&call, &move, &destroy};
  };

  template <class D, class F>
  void store(F&& f) {
    if constexpr (fitsInline<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
      ops_ = &InlineOps<D>::ops;
    } else {
      ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
      ops_ = &HeapOps<D>::ops;
    }
  }
  void takeFrom(Function& other) {
    if (!other.ops_) return;
    other.ops_->move(buffer_, other.buffer_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  const Ops* ops_ = nullptr;
  alignas(std::max_align_t) mutable unsigned char buffer_[kInlineBytes];
};

}  // namespace eng
