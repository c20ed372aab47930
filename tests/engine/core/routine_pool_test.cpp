// Coroutine frames are pooled by size class: a frame freed by an ended routine serves the
// next routine of that size, so steady play starts routines without touching the heap.
#include <gtest/gtest.h>

#include <array>

#include "eng/core/routine.hpp"

namespace {

eng::Routine small() { co_return; }

eng::Routine large() {
  std::array<char, 3000> scratch{};  // lives across the suspension, so it is in the frame
  co_await std::suspend_always{};
  scratch[0] = 1;
}

void* frameOf(eng::Routine r) { return r.release().address(); }
void destroyFrame(void* frame) { eng::Routine::Handle::from_address(frame).destroy(); }

TEST(RoutinePool, AnEndedFrameIsReusedBySameSizedRoutine) {
  void* first = frameOf(small());
  destroyFrame(first);
  void* second = frameOf(small());
  EXPECT_EQ(second, first);
  destroyFrame(second);
}

TEST(RoutinePool, SizeClassesDoNotMix) {
  void* big = frameOf(large());
  destroyFrame(big);
  void* tiny = frameOf(small());
  EXPECT_NE(tiny, big) << "a small routine must not take a large class's frame";
  void* big2 = frameOf(large());
  EXPECT_EQ(big2, big);
  destroyFrame(tiny);
  destroyFrame(big2);
}

TEST(RoutinePool, LiveFramesAreNeverHandedOutTwice) {
  void* a = frameOf(small());
  void* b = frameOf(small());
  EXPECT_NE(a, b);
  destroyFrame(a);
  destroyFrame(b);
}

}  // namespace
