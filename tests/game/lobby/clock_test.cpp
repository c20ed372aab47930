// The wall-clock service on a pinned local clock: the frames are the fixed 1/60 s step and
// the pinned clock moves with them, so every second boundary lands in a known frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/event_buses.hpp"
#include "game/data/data_manager.hpp"
#include "game/lobby/clock_manager.hpp"
#include "tests/game/support/scene_fixture.hpp"
#include "tests/game/support/temp_dir.hpp"

namespace {

// ASSERT cannot be used in a function that returns a value, so a bad text is recorded as a failure
// and the test runs on with stamp 0.
std::int64_t At(const std::string& text) {
  const auto stamp = ClockManager::GetTimeStampByString(text);
  EXPECT_TRUE(stamp) << text;
  return stamp.value_or(0);
}

// Notes the pinned clock's second each time an identifier is raised on the clock's bus.
struct Raised {
  std::vector<std::int64_t> seconds;
  void On() { seconds.push_back(wallclock::NowStamp()); }
};

class ClockTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The bus holds pointers to Raised objects that are locals of a test, so it is emptied before
    // and after each test and no later raise reaches a destroyed one.
    ClockEvents().Remove();
  }
  void TearDown() override {
    ClockEvents().Remove();
    wallclock::Unpin();
    SceneTest::TearDown();
  }
  // A start of the game on the data folder: the store read afresh, the clock initialised.
  ClockManager& Start(const std::string& localTime) {
    eng::scene().clear();
    // Pinned before Open and Init, so whatever they read of the clock is localTime. The folder
    // stays the same for a whole test, which lets a second Start find what the first one saved.
    wallclock::Pin(At(localTime));
    DataManager::instance().Open(dir.str() + "/");
    ClockManager::instance().Init();
    return ClockManager::instance();
  }
  void Listen(int id, Raised& r) { ClockEvents().AddEvent(id, EventListener::Method(&r, &Raised::On)); }
  int StoredDay() { return DataManager::instance().gameSetting.NowTime(); }

  TempDir dir;
};

TEST_F(ClockTest, OneShotEventFiresInTheFrameItsSecondArrivesAndFreesItsIdentifier) {
  ClockManager& clock = Start("2026-06-01 10:00:00");
  Step(1);
  const int id = clock.RegOnceClockEvent(3);
  EXPECT_EQ(id, ClockManager::kFirstOnceEventId);
  const std::int64_t due = At("2026-06-01 10:00:03");
  Raised raised;
  Listen(id, raised);
  int framesToDue = 0;
  // Start and Step(1) put the clock one frame past 10:00:00 and the event is due at 10:00:03, so 3
  // * 60 - 1 = 179 frames remain, give or take one.
  while (wallclock::NowStamp() < due) {
    EXPECT_TRUE(raised.seconds.empty()) << "fired before its second";
    Step(1);
    ++framesToDue;
  }
  EXPECT_EQ(raised.seconds, std::vector<std::int64_t>{due}) << "in the frame the clock reached it";
  EXPECT_FALSE(clock.HasClockEvent(id));
  Step(240);
  EXPECT_EQ(raised.seconds.size(), 1u);
  // Asking for the free identifier does not reserve it: the registration that follows gets the
  // same number.
  EXPECT_EQ(clock.GetOnceEventID(), id);
  EXPECT_EQ(clock.RegOnceClockEvent(5), id);
  EXPECT_NEAR(framesToDue, 3 * 60 - 1, 1);
}

TEST_F(ClockTest, EventFiresOnlyOnItsExactSecondAndRepeatsByItsCycle) {
  ClockManager& clock = Start("2026-06-01 10:00:00");
  Step(1);
  constexpr int kRepeating = 7, kSkipped = 8;
  clock.RegClockEvent(kRepeating, At("2026-06-01 10:00:01"), 2);
  clock.RegClockEvent(kSkipped, At("2026-06-01 10:00:02"), 0);
  // An identifier still registered is refused by a throw, and the first registration keeps its due
  // second, as the raise at 10:00:01 shows.
  EXPECT_THROW(clock.RegClockEvent(kRepeating, 0, 0), std::invalid_argument);
  Raised repeating, skipped;
  Listen(kRepeating, repeating);
  Listen(kSkipped, skipped);
  Step(60);                  // 10:00:01
  wallclock::Advance(3);     // a frame longer than a second jumps over 10:00:02 and 10:00:03
  Step(1);
  Step(3 * 60);
  EXPECT_TRUE(skipped.seconds.empty()) << "a second passed without a check never fires";
  EXPECT_TRUE(clock.HasClockEvent(kSkipped));
  // 10:00:01 fired and moved to :03, which was jumped over, so it stays there.
  EXPECT_EQ(repeating.seconds, std::vector<std::int64_t>{At("2026-06-01 10:00:01")});
  clock.RemoveClockEvent(kRepeating);
  clock.RemoveClockEvent(kRepeating);  // absent: nothing
  EXPECT_FALSE(clock.HasClockEvent(kRepeating));
}

TEST_F(ClockTest, RepeatingActionBehindAfterASuspendCatchesUpOneIntervalPerChangedSecond) {
  ClockManager& clock = Start("2026-06-01 10:00:00");
  Step(1);
  std::vector<std::int64_t> calls;
  const std::int64_t t = At("2026-06-01 10:00:00");
  // Due at 10, then every 10. The next frame sees second 35 and runs the call due at 10, second 36
  // the one due at 20, second 37 the one due at 30. Then 40 and 50 come on time, and the 16 s of
  // frames end near 51, before 60.
  clock.RegClockAction([&] { calls.push_back(wallclock::NowStamp() - t); }, t + 10, 10);
  wallclock::Advance(35);  // the app was suspended
  Step(16 * 60);
  EXPECT_EQ(calls, (std::vector<std::int64_t>{35, 36, 37, 40, 50}));
  EXPECT_EQ(clock.ClockActionCount(), 1);
}

TEST_F(ClockTest, OneShotActionsRunOnceAndLeaveTheList) {
  ClockManager& clock = Start("2026-06-01 10:00:00");
  Step(1);
  std::vector<std::string> calls;
  clock.RegOnceClockAction([&] { calls.push_back("two"); }, 2);
  clock.RegOnceClockAction([&] { calls.push_back("one"); }, 1);
  // An action an hour overdue still runs, unlike an event, which needs its exact second. Interval
  // 0 makes it run once and leave the list.
  clock.RegClockAction([&] { calls.push_back("late"); }, At("2026-06-01 09:00:00"), 0);
  Step(3 * 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "one", "two"}));
  EXPECT_EQ(clock.ClockActionCount(), 0);
  clock.RemoveClockAction(0);  // outside the list: nothing
  clock.RemoveClockAction(-1);
}

// Days are numbered year * 1000 + day of the year: 24 December 2026 is day 358, so 2026358. A
// later day is a greater number, also across a new year.
struct DayCase {
  const char* name;
  int storedDay;       // in the game settings before the start; 0 a fresh install
  const char* start;   // local time at start
  int secondsPlayed;
  int newDays;         // NEW_DAY raised
  int storedAfter;
};

class DayChangeTest : public ClockTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayChangeTest, RaisesNewDayOncePerLaterLocalDay) {
  const DayCase& c = GetParam();
  // Opened here only to plant the stored day; Start opens the same folder again and has to read it
  // back.
  DataManager::instance().Open(dir.str() + "/");
  DataManager::instance().gameSetting.NowTime(c.storedDay);
  ClockManager& clock = Start(c.start);
  Raised raised;
  Listen(ClockEventID::NEW_DAY.value, raised);
  Step(c.secondsPlayed * 60 + 1);
  EXPECT_EQ(static_cast<int>(raised.seconds.size()), c.newDays);
  EXPECT_EQ(StoredDay(), c.storedAfter);
  // The manager's day is the stored one even when the clock shows an earlier date: in ClockSetBack
  // the clock reads day 358 and both stay at 2026359.
  EXPECT_EQ(clock.GetDayOfLocalDate(), c.storedAfter);
  // Only PastMidnight and PastNewYear come here. One second before the raise must still be the old
  // day: 25 December 00:00:00 less 1 is 23:59:59 on day 358.
  if (c.newDays == 1 && c.storedDay != 0) {
    EXPECT_EQ(ClockManager::GetDay(ClockManager::ConvertStamp(raised.seconds[0] - 1)), c.storedDay)
        << "raised in the first frame of the new day";
  }
}

// FreshInstall hears one NEW_DAY, while StoredNegative gets today's number, 31 + 28 + 1 = 60,
// without one. PastNewYear goes from 2026365 to 2027001, so the new day is not simply the old
// number plus 1.
INSTANTIATE_TEST_SUITE_P(
    Clock, DayChangeTest,
    ::testing::Values(DayCase{"FreshInstall", 0, "2026-12-24 12:00:00", 2, 1, 2026358},
                      DayCase{"SameDay", 2026358, "2026-12-24 00:00:00", 2, 0, 2026358},
                      DayCase{"PastMidnight", 2026358, "2026-12-24 23:59:58", 5, 1, 2026359},
                      DayCase{"PastNewYear", 2026365, "2026-12-31 23:59:59", 3, 1, 2027001},
                      DayCase{"ClockSetBack", 2026359, "2026-12-24 23:00:00", 2, 0, 2026359},
                      DayCase{"StoredNegative", -1, "2026-03-01 08:00:00", 2, 0, 2026060}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockTest, RestartOnTheDayOfAFreshInstallRaisesNothingMore) {
  Raised first, second;
  Start("2026-12-24 09:00:00");
  Listen(ClockEventID::NEW_DAY.value, first);
  Step(5);
  ClockEvents().Remove();
  Start("2026-12-24 21:00:00");
  Listen(ClockEventID::NEW_DAY.value, second);
  Step(5);
  EXPECT_EQ(first.seconds.size(), 1u);
  EXPECT_TRUE(second.seconds.empty());
  EXPECT_EQ(StoredDay(), 2026358);
}

TEST(ClockText, CountDownFormat) {
  // Parts are padded to two digits only from one hour up: 3725 is 1 h 2 min 5 s, while 65 gives
  // 1:5. Whole days drop out, so 90000 s, which is 25 hours, shows one hour.
  const std::pair<std::int64_t, const char*> cases[] = {
      {3725, "01:02:05"}, {65, "1:5"}, {9, "9"}, {90000, "01:00:00"}, {-5, "0"}, {0, "0"}, {36000, "10:00:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(ClockManager::ConvertTimeToStringFormat(seconds), text) << seconds;
}

TEST(ClockText, DayNumbersAndDateTexts) {
  EXPECT_EQ(ClockManager::GetDay({2024, 12, 31, 23, 59, 59}), 2024366);  // a leap year
  EXPECT_EQ(ClockManager::GetDay({2025, 1, 1, 0, 0, 0}), 2025001);
  // Stamps count seconds from the start of year 1, so a day and a second later is 86400 + 1.
  EXPECT_EQ(ClockManager::GetTimeStampByString("0001-01-01"), 0);
  EXPECT_EQ(ClockManager::GetTimeStampByString("0001-01-02 00:00:01"), 86401);
  const std::int64_t stamp = At("2026-12-24T23:59:58");
  const LocalDateTime t = ClockManager::ConvertStamp(stamp);
  EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
            (std::vector<int>{2026, 12, 24, 23, 59, 58}));
  for (const char* bad : {"", "2026-02-30", "2026-12-24 24:00:00", "2026-12-24 10:00:00x", "yesterday"})
    EXPECT_FALSE(ClockManager::GetTimeStampByString(bad)) << bad;
}

TEST_F(ClockTest, NextStampIsTheFirstCycleAfterNow) {
  ClockManager& clock = Start("2026-06-01 10:00:00");
  Step(1);
  const std::int64_t t = At("2026-06-01 10:00:00");
  // From t - 35, steps of 10 reach t - 5 and then t + 5. From t - 30 they land on t, which is now
  // and does not count, so t + 10. A start still ahead comes back unchanged.
  EXPECT_EQ(clock.GetNextStamp(t - 35, 10), t + 5);
  EXPECT_EQ(clock.GetNextStamp(t - 30, 10), t + 10);
  EXPECT_EQ(clock.GetNextStamp(t + 7, 10), t + 7);
}

TEST_F(ClockTest, PlayTimeCountsFrameTimeNotWallTime) {
  ClockManager& clock = Start("2026-06-01 10:00:00");
  Step(90);
  // The manager is one shared instance, so 90 frames give 1.5 s only if Init in Start begins the
  // count at zero again.
  EXPECT_NEAR(clock._gameDuration, 1.5f, 1e-3f);
  wallclock::Advance(600);  // wall time the frames did not see is no play time
  Step(30);
  EXPECT_NEAR(clock._gameDuration, 2.0f, 1e-3f);
}

}  // namespace
