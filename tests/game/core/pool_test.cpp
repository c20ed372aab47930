/*
 * Tests the per-type object pool: objects are taken with GetPooled, handed back with Dispose and
 * reused first in, first out. PoolManager can empty the registered pools in one call.
 */
#include "game/core/pool.hpp"

#include <gtest/gtest.h>

#include "game/support/scene_fixture.hpp"

namespace {

struct Packet : Poolable<Packet> {
  int payload = 0;
  // Not reset on disposal, unlike payload, so it counts the returns.
  int disposed = 0;
  void OnDispose() override { ++disposed; payload = 0; }
};
struct BigPacket : Packet {};

struct PoolFixture : SceneTest {
  void SetUp() override {
    SceneTest::SetUp();
    // The pool is static and would otherwise carry idle objects over from an earlier test.
    Packet::ClearPool();
  }
};

TEST_F(PoolFixture, EmptyPoolBuildsNewObjectsAndReturnedOneComesBack) {
  auto first = Packet::GetPooled();
  auto second = Packet::GetPooled();
  EXPECT_NE(first.get(), second.get());
  // Kept for comparison, because the move below empties first.
  Packet* raw = first.get();
  first->payload = 5;
  Packet::Dispose(std::move(first));
  auto again = Packet::GetPooled();
  EXPECT_EQ(again.get(), raw);
  EXPECT_EQ(again->payload, 0);   // OnDispose ran before it was queued
  EXPECT_EQ(again->disposed, 1);
}

TEST_F(PoolFixture, ObjectsComeBackInTheOrderTheyWereReturned) {
  auto a = Packet::GetPooled();
  auto b = Packet::GetPooled();
  Packet *ra = a.get(), *rb = b.get();
  Packet::Dispose(std::move(a));
  Packet::Dispose(std::move(b));
  auto x = Packet::GetPooled();
  auto y = Packet::GetPooled();
  EXPECT_EQ(x.get(), ra);
  EXPECT_EQ(y.get(), rb);
}

TEST_F(PoolFixture, SubclassObjectIsRefused) {
  std::unique_ptr<Packet> big = std::make_unique<BigPacket>();
  // The pointer type says Packet, but the object is a BigPacket; the check goes by the actual type
  // and nothing is queued.
  EXPECT_THROW(Packet::Dispose(std::move(big)), std::invalid_argument);
  EXPECT_EQ(Packet::IdleCount(), 0u);
}

TEST_F(PoolFixture, FlushEmptiesEveryRegisteredPool) {
  auto a = Packet::GetPooled();
  auto b = Packet::GetPooled();
  Packet::Dispose(std::move(a));
  Packet::Dispose(std::move(b));
  ASSERT_EQ(Packet::IdleCount(), 2u);
  PoolManager::instance().Flush();
  EXPECT_EQ(Packet::IdleCount(), 0u);
}

}  // namespace
