/*
 * Checks time stamps, session length, the first-day test and the level list's page arithmetic. The
 * time tests replace the clock with a field counted in microseconds and move it by hand, and they
 * keep the preferences in a temporary folder.
 */
#include "game/data/game_utility.hpp"

#include <gtest/gtest.h>

#include "eng/platform/prefs.hpp"
#include "game/data/analytics_hooks.hpp"
#include "game/data/pref_keys.hpp"
#include "game/support/temp_dir.hpp"

namespace {

struct ClockFixture : ::testing::Test {
  void SetUp() override {
    // The clock reads the field at each call, so a test only has to assign to it. It captures the
    // fixture, so TearDown must take it out again.
    GameUtility::SetClock([this] { return now; });
    eng::prefs().open(dir.file("prefs.json"));
  }
  void TearDown() override {
    GameUtility::SetClock(nullptr);
    analyticsHooks().event = nullptr;
    eng::prefs().open("");
  }
  // The LL suffix keeps the product in 64 bits: a day is 86,400,000,000 microseconds, too many for
  // a 32-bit int.
  static constexpr std::int64_t kDay = 86400LL * 1000000;
  std::int64_t now = 20000 * kDay + 3600LL * 1000000;  // 20000 days after the epoch, 01:00 UTC
  TempDir dir;
};

TEST_F(ClockFixture, TimeStampsRoundHalfToEven) {
  // Exact halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. In milliseconds 1234.5
  // gives 1234, while 1234.6 is past the half and gives 1235.
  now = 2'500'000;  // 2.5 s
  EXPECT_EQ(GameUtility::Instance().GetTimeStamp(true), 2);
  now = 3'500'000;
  EXPECT_EQ(GameUtility::Instance().GetTimeStamp(true), 4);
  now = 1'234'500;  // 1234.5 ms
  EXPECT_EQ(GameUtility::Instance().GetTimeStamp(false), 1234);
  now = 1'234'600;
  EXPECT_EQ(GameUtility::Instance().GetTimeStamp(false), 1235);
  EXPECT_EQ(GameUtility::Instance().GetTimeSecond(), 1);
}

TEST_F(ClockFixture, FocusLostReportsTheSecondsSinceFocusGained) {
  std::vector<std::tuple<std::string, std::string, std::int64_t>> events;
  analyticsHooks().event = [&](const std::string& e, const std::string& k, std::int64_t v) { events.emplace_back(e, k, v); };
  UserUtility::Instance().AppResume();
  now += 90LL * 1000000;
  EXPECT_EQ(UserUtility::Instance().AppPause(), 90);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::make_tuple(std::string("Leave_Game"), std::string("Duration"), std::int64_t{90}));
}

TEST_F(ClockFixture, FirstDayIsNewUntilTheNextUtcDay) {
  EXPECT_TRUE(UserUtility::Instance().IsNewDayLogin());
  EXPECT_EQ(eng::prefs().getInt(PrefKeys::NEW_DAY), 20000);
  now += 22LL * 3600 * 1000000;  // 23:00 the same day
  EXPECT_TRUE(UserUtility::Instance().IsNewDayLogin());
  now += 2LL * 3600 * 1000000;  // 01:00 the next day
  EXPECT_FALSE(UserUtility::Instance().IsNewDayLogin());
  // A second Prefs object reads the file itself, not the values held in memory, and the literal
  // key pins the name under which the day is stored.
  eng::Prefs reread;
  reread.open(dir.file("prefs.json"));
  EXPECT_EQ(reread.getInt("QNW2DIsNewTime"), 20000) << "the first day is stored at once";
}

TEST(LevelListPages, FiveLevelsAPage) {
  // The page is the level divided by five and rounded up, which gives 0 for level 0. The form
  // (level - 1) / 5 + 1 would give 1 there, since C++ division drops the fraction towards zero.
  const std::pair<int, int> pages[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {0, 0}};
  for (auto [level, page] : pages) EXPECT_EQ(GameUtility::GetPageIdxByLvl(level), page) << level;
  EXPECT_EQ(GameUtility::GetStartIdxByPageIdx(1), 1);
  EXPECT_EQ(GameUtility::GetStartIdxByPageIdx(2), 6);
}

TEST(LevelLabel, NewOnlyWhileTheCurrentLevelIsTheHighestEntered) {
  EXPECT_EQ(GameUtility::LevelLabel(4, 4), "New");
  EXPECT_EQ(GameUtility::LevelLabel(4, 5), "Contonue");
}

}  // namespace
