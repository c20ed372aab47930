/*
 * Exercises EventBase, the bus that delivers a numbered event to its listeners, and then two
 * relatives, EventRecords and HttpEventManager. In the bus tests, Recorder owners append text to
 * one shared journal, so comparing the whole vector checks who was called, with what and in which
 * order. The tests fix these rules: the latest listener runs first, argument types must match,
 * removal goes by equality and not by handle, and a notification walks a snapshot taken before its
 * first call. HttpEventManager differs on two of them: it calls in the order of adding and refuses
 * changes during a walk.
 */
#include "game/core/event_base.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/dat_event.hpp"
#include "game/core/double_event_base.hpp"
#include "game/core/event_ids.hpp"
#include "game/support/scene_fixture.hpp"

namespace {

constexpr int kId = 42;

// A listener owner that records every call into a shared journal.
struct Recorder {
  // Borrowed, not owned: the vector must outlive each notification that can reach this recorder.
  std::vector<std::string>* journal;
  std::string name;
  void OnNone() { journal->push_back(name); }
  void OnInt(int v) { journal->push_back(name + ":" + std::to_string(v)); }
  void OnBool(bool v) { journal->push_back(name + (v ? ":true" : ":false")); }
  void OnText(const std::string& s) { journal->push_back(name + ":" + s); }
  void OnFour(int a, float b, const std::string& c, bool d) {
    // The cast to int drops the fraction, so 2.0f is written as 2 and not as the 2.000000 that
    // std::to_string gives for a float.
    journal->push_back(name + ":" + std::to_string(a) + "," + std::to_string(int(b)) + "," + c + "," +
                       (d ? "1" : "0"));
  }
};

// GoogleTest builds a new fixture for each test, so bus and journal start empty. The aliases of
// this type further down only give groups of tests their own suite names.
struct BusFixture : ::testing::Test {
  EventBase bus;
  std::vector<std::string> journal;
  Recorder a{&journal, "A"}, b{&journal, "B"}, c{&journal, "C"};
};

using EventBusOrder = BusFixture;

TEST_F(EventBusOrder, MostRecentListenerIsCalledFirst) {
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  bus.AddEvent(kId, &b, &Recorder::OnNone);
  bus.AddEvent(kId, &c, &Recorder::OnNone);
  bus.NotifyEvent(kId);
  EXPECT_EQ(journal, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(EventBusOrder, TablesPerArgumentCountAreSeparate) {
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  bus.AddEvent(kId, &b, &Recorder::OnInt);
  // Both listeners share the id, so the number of arguments alone picks the table: one argument
  // reaches B, none reaches A.
  bus.NotifyEvent(kId, 7);
  bus.NotifyEvent(kId);
  EXPECT_EQ(journal, (std::vector<std::string>{"B:7", "A"}));
}

TEST_F(EventBusOrder, FourArgumentsArriveInOrder) {
  bus.AddEvent(kId, &a, &Recorder::OnFour);
  bus.NotifyEvent(kId, 1, 2.0f, std::string("x"), true);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:1,2,x,1"}));
}

TEST_F(EventBusOrder, StringLiteralReachesStringListener) {
  bus.AddEvent(kId, &a, &Recorder::OnText);
  // The literal is a char array and p below is a const char*. Both must arrive at a listener that
  // takes const std::string&, although matching is otherwise strict about types.
  bus.NotifyEvent(kId, "1_3");
  const char* p = "2_4";
  bus.NotifyEvent(kId, p);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:1_3", "A:2_4"}));
}

using EventBusIdentity = BusFixture;

TEST_F(EventBusIdentity, DuplicateIsCalledTwiceAndOneRemoveLeavesOne) {
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  // Adding does not look for an equal listener, so the pair is stored twice. An owner that adds
  // twice must also remove twice.
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  bus.NotifyEvent(kId);
  EXPECT_EQ(journal.size(), 2u);
  bus.RemoveEvent(kId, &a, &Recorder::OnNone);
  journal.clear();
  bus.NotifyEvent(kId);
  EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
}

// Listeners compare by owner and method, so callers need not keep the handle they registered with.
TEST_F(EventBusIdentity, FreshHandleRemovesOnlySameOwnerAndMethod) {
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  bus.AddEvent(kId, &b, &Recorder::OnNone);
  bus.RemoveEvent(kId, EventListener::Method(&a, &Recorder::OnNone));  // a fresh handle
  bus.NotifyEvent(kId);
  EXPECT_EQ(journal, (std::vector<std::string>{"B"}));
}

TEST_F(EventBusIdentity, RemovesTheMostRecentEqualCopy) {
  // A, B, A: removing A must drop the last A, so B is still called between the two.
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  bus.AddEvent(kId, &b, &Recorder::OnNone);
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  // The list is A, B, A. Dropping the last A leaves A, B, which is called as B, A; dropping the
  // first would leave B, A and the journal would read A, B.
  bus.RemoveEvent(kId, &a, &Recorder::OnNone);
  bus.NotifyEvent(kId);
  EXPECT_EQ(journal, (std::vector<std::string>{"B", "A"}));
}

TEST_F(EventBusIdentity, DifferentMethodOfSameOwnerIsNotEqual) {
  bus.AddEvent(kId, &a, &Recorder::OnInt);
  bus.RemoveEvent(kId, &a, &Recorder::OnBool);  // other method, other signature table
  // The 1 selects the one-argument table, the very one that holds OnInt, and the listener still
  // stays because its method differs.
  bus.RemoveDelegate(1, kId, EventListener::Method(&a, &Recorder::OnBool));
  bus.NotifyEvent(kId, 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:3"}));
}

TEST_F(EventBusIdentity, ClosuresAreIdentifiedByOwnerAndTag) {
  int calls = 0;
  // The lambda body takes no part in equality; owner and tag stand for it. That is why the empty
  // lambda with owner a and tag 1 further down removes this one. Two closures of one owner need
  // different tags to be told apart.
  bus.AddEvent(kId, EventListener::Closure<>(&a, 1, [&] { ++calls; }));
  bus.RemoveEvent(kId, EventListener::Closure<>(&a, 2, [] {}));  // other tag: stays
  bus.RemoveEvent(kId, EventListener::Closure<>(&b, 1, [] {}));  // other owner: stays
  bus.NotifyEvent(kId);
  bus.RemoveEvent(kId, EventListener::Closure<>(&a, 1, [] {}));
  bus.NotifyEvent(kId);
  EXPECT_EQ(calls, 1);
}

TEST_F(EventBusIdentity, RemovingUnknownListenerDoesNothing) {
  // Removal must be harmless both when the id was never used and when its list lacks the listener,
  // so callers need not check first.
  bus.RemoveEvent(kId, &a, &Recorder::OnNone);  // no entry at all
  bus.AddEvent(kId, &b, &Recorder::OnNone);
  bus.RemoveEvent(kId, &a, &Recorder::OnNone);  // entry without it
  bus.NotifyEvent(kId);
  EXPECT_EQ(journal, (std::vector<std::string>{"B"}));
}

struct RemoveDelegateCase {
  // The argument count whose table RemoveDelegate searches.
  int eventType;
  bool removed;
};
// BusFixture derives from the plain Test class, so WithParamInterface has to be mixed in to supply
// GetParam.
class EventBusRemoveDelegate : public BusFixture, public ::testing::WithParamInterface<RemoveDelegateCase> {};

TEST_P(EventBusRemoveDelegate, OnlyTheMatchingTableIsTouched) {
  bus.AddEvent(kId, &a, &Recorder::OnInt);
  bus.RemoveDelegate(GetParam().eventType, kId, EventListener::Method(&a, &Recorder::OnInt));
  bus.NotifyEvent(kId, 1);
  EXPECT_EQ(journal.empty(), GetParam().removed);
}
// OnInt takes one argument, so only 1 finds it. 0 and 2 name other tables, while 5 and -1 check
// that odd counts are ignored and do not fail.
INSTANTIATE_TEST_SUITE_P(Counts, EventBusRemoveDelegate,
                         ::testing::Values(RemoveDelegateCase{1, true}, RemoveDelegateCase{0, false},
                                           RemoveDelegateCase{2, false}, RemoveDelegateCase{5, false},
                                           RemoveDelegateCase{-1, false}));

using EventBusSnapshot = BusFixture;

TEST_F(EventBusSnapshot, SelfRemovingListenerIsCalledOnce) {
  int calls = 0;
  // The listener removes itself in the middle of its own call, through a fresh closure with the
  // same owner and tag. The second notification then finds nobody, so calls stays at 1.
  EventListener self = EventListener::Closure<>(&a, 1, [&] {
    ++calls;
    bus.RemoveEvent(kId, EventListener::Closure<>(&a, 1, [] {}));
  });
  bus.AddEvent(kId, self);
  bus.NotifyEvent(kId);
  bus.NotifyEvent(kId);
  EXPECT_EQ(calls, 1);
}

TEST_F(EventBusSnapshot, RemovedNotYetReachedListenerIsStillCalled) {
  bus.AddEvent(kId, &a, &Recorder::OnNone);  // reached last
  // Added last, so it runs first and removes a before the walk gets there. The snapshot still
  // holds a, so a removed listener can receive one more call and its owner must tolerate that.
  bus.AddEvent(kId, EventListener::Closure<>(&b, 1, [&] { bus.RemoveEvent(kId, &a, &Recorder::OnNone); }));
  bus.NotifyEvent(kId);
  EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
  journal.clear();
  bus.NotifyEvent(kId);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusSnapshot, ListenerAddedDuringWalkWaitsForNextNotification) {
  bool added = false;
  bus.AddEvent(kId, EventListener::Closure<>(&b, 1, [&] {
    // The closure runs in both notifications; the flag keeps it from adding a second time. In the
    // first walk a is missing from the snapshot, hence the empty journal.
    if (!added) bus.AddEvent(kId, &a, &Recorder::OnNone);
    added = true;
  }));
  bus.NotifyEvent(kId);
  EXPECT_TRUE(journal.empty());
  bus.NotifyEvent(kId);
  EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
}

TEST_F(EventBusSnapshot, RemoveSilencesEveryTable) {
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  bus.AddEvent(kId, &a, &Recorder::OnInt);
  bus.AddEvent(kId + 1, &a, &Recorder::OnFour);
  // Clears more than one id and argument count: the listeners sit in the tables for zero, one and
  // four arguments, the last under a different id.
  bus.Remove();
  bus.NotifyEvent(kId);
  bus.NotifyEvent(kId, 1);
  bus.NotifyEvent(kId + 1, 1, 1.f, std::string(), true);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(bus.ListenerCount(0, kId), 0);
}

TEST_F(EventBusSnapshot, ClearingTheBusDuringAWalkFinishesTheSnapshot) {
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  // Runs before a and empties the bus under the running walk. The walk must not depend on the live
  // list, so a is still called.
  bus.AddEvent(kId, EventListener::Closure<>(&b, 1, [&] { bus.Remove(); }));
  bus.NotifyEvent(kId);
  EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
}

using EventBusMatching = BusFixture;

TEST_F(EventBusMatching, WrongArgumentTypeCallsNothing) {
  bus.AddEvent(kId, &a, &Recorder::OnInt);
  // No conversion takes place: bool and unsigned would convert to int in a normal call, yet here
  // they reach nobody. The mismatch does not throw either.
  bus.NotifyEvent(kId, true);
  bus.NotifyEvent(kId, 3u);
  bus.NotifyEvent(kId, std::string("3"));
  EXPECT_TRUE(journal.empty());
  bus.NotifyEvent(kId, 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:3"}));
}

TEST_F(EventBusMatching, AddingListenerOfOtherTypesThrowsAndKeepsList) {
  bus.AddEvent(kId, &a, &Recorder::OnInt);
  // The listener already in the list fixes its argument types. A mismatch is refused before the
  // list changes, so the count stays at 1.
  EXPECT_THROW(bus.AddEvent(kId, &b, &Recorder::OnBool), std::invalid_argument);
  EXPECT_EQ(bus.ListenerCount(1, kId), 1);
  bus.NotifyEvent(kId, false);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusMatching, EmptiedEntryAcceptsAnySignature) {
  bus.AddEvent(kId, &a, &Recorder::OnInt);
  bus.RemoveEvent(kId, &a, &Recorder::OnInt);
  // Once the last listener is gone the id no longer holds on to int, so the same argument count
  // can be reused with bool.
  EXPECT_NO_THROW(bus.AddEvent(kId, &a, &Recorder::OnBool));
  bus.NotifyEvent(kId, true);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:true"}));
}

struct TweenBase {
  int id = 1;
  virtual ~TweenBase() = default;
};
struct Unrelated {
  int pad[3] = {};
};
// A second base before TweenBase makes the upcast move the pointer, which a plain
// reinterpretation would get wrong.
struct TileTween : Unrelated, TweenBase {
  using EventArgBase = TweenBase;
  int tile = 9;
};
// Redeclaring EventArgBase hides the inherited alias, so the chain runs from TileTweenDeep to
// TileTween to TweenBase. A TweenBase listener is thus two steps away, which tests that the bus
// follows more than one link.
struct TileTweenDeep : TileTween {
  using EventArgBase = TileTween;
};

TEST_F(EventBusMatching, BaseRecordListenerReceivesDerivedRecord) {
  std::vector<int> got;
  // The listener stores the id it reads through the base reference. The values 5 and 6 differ from
  // the default 1, so they prove it saw the raised objects; Unrelated declares no base and adds
  // nothing.
  bus.AddEvent(kId, EventListener::Closure<const TweenBase&>(&a, 1, [&](const TweenBase& t) { got.push_back(t.id); }));
  TileTween derived;
  derived.id = 5;
  bus.NotifyEvent(kId, derived);
  TileTweenDeep deeper;
  deeper.id = 6;
  bus.NotifyEvent(kId, deeper);
  bus.NotifyEvent(kId, Unrelated{});
  EXPECT_EQ(got, (std::vector<int>{5, 6}));
}

TEST_F(EventBusMatching, DerivedRecordListenerIgnoresBaseRecord) {
  int calls = 0;
  bus.AddEvent(kId, EventListener::Closure<TileTween>(&a, 1, [&](TileTween) { ++calls; }));
  // Matching climbs from the raised type to its bases and never down, since a TweenBase need not
  // be a TileTween. The raise is simply not delivered.
  bus.NotifyEvent(kId, TweenBase{});
  EXPECT_EQ(calls, 0);
}

using EventBusFailures = BusFixture;

// Throws so that a call by mistake would break the EXPECT_NO_THROW below.
void FreeListener() { throw std::runtime_error("a free function must never be called"); }

TEST_F(EventBusFailures, ListenerWithoutOwnerIsDroppedUncalled) {
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  // A listener without an owner is accepted and counted, and goes only when a notification meets
  // it: the count falls from 2 to 1. The walk carries on to a.
  bus.AddEvent(kId, EventListener::Free(&FreeListener));
  EXPECT_EQ(bus.ListenerCount(0, kId), 2);
  EXPECT_NO_THROW(bus.NotifyEvent(kId));
  EXPECT_EQ(bus.ListenerCount(0, kId), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
}

TEST_F(EventBusFailures, ListenerExceptionStopsTheWalk) {
  bus.AddEvent(kId, &a, &Recorder::OnNone);
  // Added last, so it runs first. Its exception leaves NotifyEvent unchanged in type, and a, next
  // in line, is not called.
  bus.AddEvent(kId, EventListener::Closure<>(&b, 1, [] { throw std::runtime_error("boom"); }));
  EXPECT_THROW(bus.NotifyEvent(kId), std::runtime_error);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusFailures, NobodyListeningIsSilent) {
  EXPECT_NO_THROW(bus.NotifyEvent(ManagerEventID::TM_ClearAllSkillTile));
  EXPECT_NO_THROW(bus.NotifyEvent(kId, 1, 2, 3, 4));
}

using EventRecordsTest = SceneTest;  // the record pool registers with PoolManager

// EventRecords registers on the bus and keeps a pooled Dat_Event per registration, so that
// RemoveAll can undo them all and hand the records back.
TEST_F(EventRecordsTest, RemoveAllUndoesEveryRegistrationAndRecyclesRecords) {
  EventBase bus;
  std::vector<std::string> journal;
  Recorder r{&journal, "R"};
  bus.AddEvent(kId, &r, &Recorder::OnNone);  // registered outside the records: stays
  {
    EventRecords records;
    records.Add(bus, kId, EventListener::Method(&r, &Recorder::OnNone));
    records.Add(bus, kId, EventListener::Method(&r, &Recorder::OnInt));
    // The two are the outside registration and the equal one made through records. OnInt takes an
    // argument, so it counts in another table.
    EXPECT_EQ(bus.ListenerCount(0, kId), 2);
    // The pool is shared and may already hold idle records, so the test compares the growth and
    // not a fixed total.
    const std::size_t idle = Dat_Event::IdleCount();
    records.RemoveAll();
    EXPECT_EQ(Dat_Event::IdleCount(), idle + 2);
  }
  bus.NotifyEvent(kId);
  bus.NotifyEvent(kId, 1);
  // A single R shows that one of the two equal listeners was left and that OnInt is gone.
  EXPECT_EQ(journal, (std::vector<std::string>{"R"}));
}

struct HttpRecorder {
  std::vector<std::string> got;
  // The parameters are const references to match the listener types of HttpEventManager, as the
  // closure below also spells out.
  void OnAnswer(const int& code, const std::string& text) { got.push_back(std::to_string(code) + text); }
  void OnOther(const int& code, const std::string& text) { got.push_back("other"); }
};

TEST(DoubleEventBase, CallsInAddOrderAndRejectsChangesDuringWalk) {
  HttpEventManager& http = HttpEventManager::instance();
  HttpRecorder r;
  http.AddEvent(7, EventListener::Method(&r, &HttpRecorder::OnAnswer));
  http.AddEvent(7, EventListener::Method(&r, &HttpRecorder::OnOther));
  http.NotifyEvent(7, 200, "ok");
  EXPECT_EQ(r.got, (std::vector<std::string>{"200ok", "other"}));

  http.RemoveEvent(7, EventListener::Method(&r, &HttpRecorder::OnAnswer));
  // The list is now OnOther, then this closure. OnOther runs first, then the closure tries to
  // remove it while the walk is on, and the logic_error comes out through NotifyEvent.
  http.AddEvent(7, EventListener::Closure<const int&, const std::string&>(
                       &r, 1, [&](const int&, const std::string&) {
                         http.RemoveEvent(7, EventListener::Method(&r, &HttpRecorder::OnOther));
                       }));
  EXPECT_THROW(http.NotifyEvent(7, 1, "x"), std::logic_error);
  // The manager is a singleton that outlives this test, while its listeners point at the local r,
  // so they must go before r does. It also shows that the manager can be cleared after the failed
  // walk.
  http.Remove();
  EXPECT_FALSE(HttpEventManager::HasInstance());
}

}  // namespace
