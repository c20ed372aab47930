// Typed event identifiers: the compiler rejects raises and listening methods whose types
// do not fit an identifier's declared arguments; raises by plain number stay unchecked
// at compile time and report, once per identifier, when live listeners did not hear them.
#include "game/core/event_id.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "eng/core/log.hpp"
#include "eng/core/object.hpp"  // base_tile.hpp uses eng::Object without including it
#include "game/board/movable_tile.hpp"
#include "game/core/event_base.hpp"
#include "game/core/event_ids.hpp"
#include "game/presentation/tween_params.hpp"

namespace {

template <class Id, class... A>
concept CanRaise = requires(EventBase& bus, Id id, const A&... a) { bus.NotifyEvent(id, a...); };

template <class Id, class C, class M>
concept CanListen = requires(EventBase& bus, Id id, C* owner, M method) {
  bus.AddEvent(id, owner, method);
  bus.RemoveEvent(id, owner, method);
};

using Ids = ManagerEventID;
using Score = decltype(ManagerEventID::GC_AddScore);
using StepIn = decltype(ManagerEventID::GC_StepIn);
using Goal = decltype(ManagerEventID::GC_GatherGoalItem);
using DeleteTile = decltype(ManagerEventID::TM_DeleteOneTile);
using Tween = decltype(UIEventID::PlayUITween);

// Raising: the declared type, a record whose declared base it is, text for a string.
static_assert(CanRaise<Score, std::uint32_t>);
static_assert(!CanRaise<Score, int>);
static_assert(!CanRaise<Score, bool>);
static_assert(!CanRaise<Score>);
static_assert(!CanRaise<Score, std::uint32_t, std::uint32_t>);
static_assert(CanRaise<StepIn>);
static_assert(!CanRaise<StepIn, int>);
static_assert(CanRaise<Goal, std::string, int>);
static_assert(CanRaise<Goal, const char*, int>);
static_assert(CanRaise<Goal, char[4], int>);
static_assert(!CanRaise<Goal, int, std::string>);
static_assert(!CanRaise<Goal, std::string, unsigned>);
static_assert(CanRaise<DeleteTile, BaseTile*>);
static_assert(!CanRaise<DeleteTile, MovAbleTile*>);  // pointers are not upcast by the bus
static_assert(CanRaise<Tween, Dat_TweenBaseParam>);
static_assert(CanRaise<Tween, Dat_TileTweenParam>);
static_assert(!CanRaise<Tween, Dat_TipParam>);
// A plain number accepts anything: tools and scripts raise by number.
static_assert(CanRaise<int, int>);
static_assert(CanRaise<int, std::string, double>);

struct Hearer {
  void Points(std::uint32_t) {}
  void PointsSigned(int) {}
  void Nothing() {}
  void Goal(const std::string&, int) {}
  void GoalSwapped(int, const std::string&) {}
  void AnyTween(const Dat_TweenBaseParam&) {}
  void TileTween(Dat_TileTweenParam) {}
  void Tip(const Dat_TipParam&) {}
  void ConstPoints(std::uint32_t) const {}
};

// Listening: the declared type, a base of it, or a record derived from it.
static_assert(CanListen<Score, Hearer, decltype(&Hearer::Points)>);
static_assert(CanListen<Score, Hearer, decltype(&Hearer::ConstPoints)>);
static_assert(!CanListen<Score, Hearer, decltype(&Hearer::PointsSigned)>);
static_assert(!CanListen<Score, Hearer, decltype(&Hearer::Nothing)>);
static_assert(CanListen<StepIn, Hearer, decltype(&Hearer::Nothing)>);
static_assert(!CanListen<StepIn, Hearer, decltype(&Hearer::Points)>);
static_assert(CanListen<Goal, Hearer, decltype(&Hearer::Goal)>);
static_assert(!CanListen<Goal, Hearer, decltype(&Hearer::GoalSwapped)>);
static_assert(CanListen<Tween, Hearer, decltype(&Hearer::AnyTween)>);
static_assert(CanListen<Tween, Hearer, decltype(&Hearer::TileTween)>);
static_assert(!CanListen<Tween, Hearer, decltype(&Hearer::Tip)>);
static_assert(CanListen<int, Hearer, decltype(&Hearer::PointsSigned)>);

// Identifiers stay numbers wherever ints are expected.
constexpr int LabelOf(int id) {
  switch (id) {
    case Ids::GC_StepIn: return 1;
    case Ids::GC_AddScore: return 2;
    default: return 0;
  }
}
static_assert(LabelOf(3005) == 1 && LabelOf(Ids::GC_AddScore) == 2);

struct Journal {
  std::vector<std::string> calls;
  void Points(std::uint32_t p) { calls.push_back("points:" + std::to_string(p)); }
  void Goal(const std::string& key, int n) { calls.push_back(key + "x" + std::to_string(n)); }
  void Step() { calls.push_back("step"); }
  void Tween(const Dat_TweenBaseParam& p) { calls.push_back("tween:" + std::to_string(p.delay)); }
};

struct TypedRaise : ::testing::Test {
  EventBase bus;
  Journal journal;
};

TEST_F(TypedRaise, ReachesListenersAddedByIdentifierOrByNumber) {
  bus.AddEvent(Ids::GC_AddScore, &journal, &Journal::Points);
  bus.AddEvent(3004, &journal, &Journal::Goal);
  bus.AddEvent(Ids::GC_StepIn, &journal, &Journal::Step);
  bus.NotifyEvent(Ids::GC_AddScore, 40u);
  bus.NotifyEvent(Ids::GC_GatherGoalItem, "1_3", 5);
  bus.NotifyEvent(3005);
  Dat_TileTweenParam flight;
  flight.delay = 2;
  bus.AddEvent(UIEventID::PlayUITween, &journal, &Journal::Tween);
  bus.NotifyEvent(UIEventID::PlayUITween, flight);
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"points:40", "1_3x5", "step", "tween:2.000000"}));
  bus.RemoveEvent(Ids::GC_AddScore, &journal, &Journal::Points);
  EXPECT_EQ(bus.ListenerCount(1, Ids::GC_AddScore), 0);
}

int ErrorCount(const eng::log::LogCapture& log) {
  int n = 0;
  for (const auto& e : log.entries()) n += e.level == eng::log::Level::Error;
  return n;
}

struct UnheardRaise : TypedRaise {
  eng::log::LogCapture log;
};

TEST_F(UnheardRaise, WrongTypesByNumberAreLoggedOncePerIdentifier) {
  bus.AddEvent(Ids::GC_AddScore, &journal, &Journal::Points);
  bus.AddEvent(Ids::GC_StepIn, &journal, &Journal::Step);
  bus.NotifyEvent(3007, 40);  // int, but the listener takes unsigned
  bus.NotifyEvent(3007, 41);
  bus.NotifyEvent(3007, std::string("40"));
  EXPECT_TRUE(journal.calls.empty());
  ASSERT_EQ(ErrorCount(log), 1);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "event 3007 raised with (int) but its listeners take (unsigned int); nobody heard it"));
  bus.NotifyEvent(3005, 1);  // argument count differs: another table, same identifier
  EXPECT_EQ(ErrorCount(log), 2);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, 
                           "event 3005 raised with (int) but its listeners take (); nobody heard it"));
  EXPECT_TRUE(journal.calls.empty());
}

TEST_F(UnheardRaise, HeardOrUnlistenedRaisesLogNothing) {
  bus.AddEvent(Ids::GC_AddScore, &journal, &Journal::Points);
  bus.NotifyEvent(3007, 40u);
  bus.NotifyEvent(Ids::GC_StepIn);           // nobody listens
  bus.NotifyEvent(Ids::TM_ClearAllSkillTile);
  bus.AddEvent(Ids::GC_StepIn, &journal, &Journal::Step);
  bus.RemoveEvent(Ids::GC_StepIn, &journal, &Journal::Step);
  bus.NotifyEvent(3005, 1);  // the emptied entry has no listener left
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"points:40"}));
  EXPECT_EQ(ErrorCount(log), 0);
}

void Ownerless() {}

TEST_F(UnheardRaise, ListenersWithoutOwnerDoNotCount) {
  bus.AddEvent(Ids::GC_StepIn, EventListener::Free(&Ownerless));
  bus.NotifyEvent(Ids::GC_StepIn);  // drops it
  bus.AddEvent(Ids::GC_StepIn, EventListener::Free(&Ownerless));
  bus.NotifyEvent(3005, 1);
  EXPECT_EQ(ErrorCount(log), 0);
}

}  // namespace
