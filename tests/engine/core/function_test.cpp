/*
 * Checks that eng::Function owns its callable: a move hands it over, it is destroyed exactly once,
 * and its state lasts between calls.
 */
#include <gtest/gtest.h>

#include <array>

#include "eng/core/function.hpp"

namespace {

// Counts live copies of a captured value, to catch double destruction and leaks.
struct Tracker {
  static inline int alive = 0;
  int id;
  explicit Tracker(int i) : id(i) { ++alive; }
  Tracker(const Tracker& o) : id(o.id) { ++alive; }
  // A move counts as a new live object too, because the moved-from one still runs its destructor.
  Tracker(Tracker&& o) noexcept : id(o.id) { ++alive; }
  ~Tracker() { --alive; }
};

TEST(Function, InlineAndHeapCallablesMoveCallAndDieOnce) {
  struct Case {
    const char* name;
    bool big;
  };
  for (Case c : {Case{"inline", false}, Case{"heap", true}}) {
    SCOPED_TRACE(c.name);
    Tracker::alive = 0;
    {
      eng::Function<int(int)> f;
      if (c.big) {
        // The 200 bytes make the capture too big for inline storage. They are zero, so both
        // variants give 5 * 3 = 15.
        std::array<char, 200> padding{};
        f = [t = Tracker(3), padding](int x) { return x * t.id + padding[0]; };
      } else {
        f = [t = Tracker(3)](int x) { return x * t.id; };
      }
      EXPECT_EQ(Tracker::alive, 1);
      eng::Function<int(int)> g = std::move(f);
      EXPECT_FALSE(f);
      EXPECT_EQ(Tracker::alive, 1);
      EXPECT_EQ(g(5), 15);
      g = nullptr;
      EXPECT_EQ(Tracker::alive, 0);
      // This callable is left in g on purpose, so the check after the block covers destruction by
      // the wrapper's own destructor.
      g = [t = Tracker(4)](int x) { return x + t.id; };
      EXPECT_EQ(g(1), 5);
    }
    EXPECT_EQ(Tracker::alive, 0);
  }
}

TEST(Function, MutableStateIsKeptBetweenCalls) {
  eng::Function<int()> counter = [n = 0]() mutable { return ++n; };
  counter();
  counter();
  EXPECT_EQ(counter(), 3);
}

}  // namespace
