// A component that dies with a listener still on a bus is never called again: the bus
// sees its owner as gone and drops the listener (instead of calling freed memory).
#include <gtest/gtest.h>

#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "game/core/event_base.hpp"

namespace {

class Listener : public eng::Component {
 public:
  int* calls = nullptr;
  void OnScore(int) { ++*calls; }
};

struct EventOwnerLife : ::testing::Test {
  void SetUp() override { eng::scene().clear(); }
  void TearDown() override { eng::scene().clear(); }
};

TEST_F(EventOwnerLife, DestroyedComponentIsDroppedUncalled) {
  EventBase bus;
  int calls = 0;
  eng::Object* o = eng::Object::create("Owner");
  auto* l = o->addComponent<Listener>();
  l->calls = &calls;
  bus.AddEvent(7, l, &Listener::OnScore);
  bus.NotifyEvent(7, 1);
  EXPECT_EQ(calls, 1);

  eng::Object::destroy(o);
  eng::scene().sweep();  // memory freed: a raw call now would be a use after free
  bus.NotifyEvent(7, 2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(bus.ListenerCount(1, 7), 0) << "the dead owner's listener is dropped";
}

TEST_F(EventOwnerLife, ClosureOwnedByADestroyedComponentIsDropped) {
  EventBase bus;
  int calls = 0;
  eng::Object* o = eng::Object::create("Owner");
  auto* l = o->addComponent<Listener>();
  bus.AddEvent(8, EventListener::Closure<int>(l, 1, [&calls](int) { ++calls; }));
  l->destroy();
  bus.NotifyEvent(8, 5);
  EXPECT_EQ(calls, 0);
}

TEST_F(EventOwnerLife, PlainOwnersAreCalledAsBefore) {
  struct Plain {
    int calls = 0;
    void On(int) { ++calls; }
  } plain;
  EventBase bus;
  bus.AddEvent(9, &plain, &Plain::On);
  bus.NotifyEvent(9, 3);
  EXPECT_EQ(plain.calls, 1);
}

}  // namespace
