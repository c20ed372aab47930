// The play reports as the game sends them: through the installed sink into the report
// files, with the first-time facts kept in the stored preferences.
#include "game/services/ta_api_utility.hpp"

#include <gtest/gtest.h>

#include "eng/core/scene.hpp"
#include "eng/platform/prefs.hpp"
#include "game/data/analytics_hooks.hpp"
#include "game/data/game_utility.hpp"
#include "game/services/hx_track.hpp"
#include "report_files.hpp"
#include "tests/game/support/temp_dir.hpp"

namespace services_test {
namespace {

// Time comes from two separate sources here. `now` feeds the clock that stamps reports, and Frames
// drives the scene's delayed calls; neither moves the other. The report files and preferences
// share one temporary folder, so a test can close and reopen tracking to play a restart and still
// read what was sent before it.
class Reports : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds `this`, so TearDown has to uninstall the clock before the fixture is
    // destroyed.
    GameUtility::SetClock([this] { return now; });
    eng::scene().clear();
    eng::prefs().open(dir.file("prefs.json"));
    StartTracking();
  }
  void TearDown() override {
    TAApiUtility::Instance().Close();
    GameUtility::SetClock(nullptr);
    eng::prefs().open("");
    eng::scene().clear();
  }
  // One start of the game on this installation (the stored preferences stay).
  void StartTracking() {
    TAApiUtility::Instance().Open(dir.file("analytics"), "");
    TAApiUtility::Instance().AutoTrack();
  }
  std::vector<nlohmann::json> Events() {
    // Reports may still be buffered, so they are flushed before the files are read back;
    // Attribution does the same.
    TAApiUtility::Instance().Flush();
    return ReadReports(dir.file("analytics/events.jsonl"));
  }
  std::vector<nlohmann::json> Attribution() {
    TAApiUtility::Instance().Flush();
    return ReadReports(dir.file("analytics/attribution.jsonl"));
  }
  void Frames(int n) {
    // Each step is 1/60 s, so a delay is crossed by frame count: 30 frames make about 0.5 s and 60
    // about 1 s. The tests stay a frame or more away from the limit to avoid depending on float
    // rounding.
    for (int i = 0; i < n; ++i) eng::scene().step(1.0f / 60);
  }

  // Microseconds since the epoch: 20000 whole days, then 3723 s = 1 h + 2 min + 3 s. The LL suffix
  // keeps the products in 64 bits.
  std::int64_t now = 20000LL * 86400 * 1000000 + 3723LL * 1000000;  // 2024-10-04 01:02:03 UTC
  TempDir dir;
};

TEST_F(Reports, ATutorialStepIsSentOncePerInstallation) {
  AnalyticsGuideStep(4);
  AnalyticsGuideStep(4);  // a second link line on level 1
  // Closing and reopening stands for a restart. The preferences stay open with their QNWGUIDE4
  // mark, so the third report of step 4 is dropped and only step 5 is added.
  TAApiUtility::Instance().Close();
  StartTracking();
  AnalyticsGuideStep(4);
  AnalyticsGuideStep(5);
  const auto guides = Named(Events(), "Guide_Level");
  ASSERT_EQ(guides.size(), 2u);
  EXPECT_EQ(guides[0]["properties"], (nlohmann::json{{"Step", "4"}}));
  EXPECT_EQ(guides[1]["properties"], (nlohmann::json{{"Step", "5"}}));
  const auto af = Named(Attribution(), "Guide_Level");
  ASSERT_EQ(af.size(), 2u);
  // The two files use different keys for the same step: the event has "Step", while the
  // attribution report repeats its own name as the key. Both carry the number as text.
  EXPECT_EQ(af[0]["properties"], (nlohmann::json{{"Guide_Level", "4"}}));
  EXPECT_EQ(eng::prefs().getInt("QNWGUIDE4"), 1);
}

TEST_F(Reports, StratLoginSaysFirstBeginOnlyOnTheFirstStart) {
  for (int start = 0; start < 3; ++start) {
    TAApiUtility::Instance().FirstLogin();
    // 29 frames are about 0.483 s, just short of the delay, so the file still holds only the
    // reports of earlier starts: none, then one, then two. The two further frames reach about
    // 0.517 s and send this start's report.
    Frames(29);
    EXPECT_TRUE(Named(Events(), "Strat_Login").size() == static_cast<std::size_t>(start)) << "sent before 0.5 s";
    Frames(2);
    TAApiUtility::Instance().Close();
    StartTracking();
  }
  const auto logins = Named(Events(), "Strat_Login");
  ASSERT_EQ(logins.size(), 3u);
  EXPECT_EQ(logins[0]["properties"]["FirstBegin"], true);
  EXPECT_EQ(logins[1]["properties"]["FirstBegin"], false);
  EXPECT_EQ(logins[2]["properties"]["FirstBegin"], false);
  // The attribution side reports the first start as an event of its own, sent once, beside the
  // Strat_Login that goes out on each start.
  EXPECT_EQ(Named(Attribution(), "FirstBegin").size(), 1u);
  EXPECT_EQ(Named(Attribution(), "Strat_Login").size(), 3u);
  EXPECT_EQ(logins[0]["time"], "2024-10-04 01:02:03");
}

TEST_F(Reports, TheFirstRegistrationTimeIsSetOnceASecondAfterTheFirstLogin) {
  TAApiUtility::Instance().FirstLogin();
  // 61 frames are about 1.017 s, just past the one-second delay.
  Frames(61);
  now += 3600LL * 1000000;
  TAApiUtility::Instance().FirstLogin();
  Frames(61);
  std::vector<std::string> regTimes;
  // Several user_set reports may be written, and not all carry the registration time, so the ones
  // without it are skipped.
  for (const auto& e : Named(Events(), "#user_set"))
    if (e["properties"].contains("first_regtime")) regTimes.push_back(e["properties"]["first_regtime"]);
  EXPECT_EQ(regTimes, (std::vector<std::string>{"2024-10-04 01:02:03"}));
  // The last start time does move with each login: 01:02:03 plus the 3600 s added above gives
  // 02:02:03, while the registration time stays at the first value.
  EXPECT_EQ(Events().back()["user_properties"]["last_game_start_time"], "2024-10-04 02:02:03");
}

TEST_F(Reports, AGoldGainFromALevelChestCountsOnlyTheGold) {
  PackageData d;
  // Item id "0" is the gold, so the 100 must come out as GoldNum and leave the other amounts at 0.
  AddPackageNumById("0", 100, d);
  AnalyticsPackage("LevelBox", "Package_Add", d);
  const auto adds = Named(Events(), "Package_Add");
  ASSERT_EQ(adds.size(), 1u);
  const nlohmann::json& p = adds[0]["properties"];
  EXPECT_EQ(p["Location"], "LevelBox");
  EXPECT_EQ(p["GoldNum"], 100);
  // Keys ending in "Num" are the amounts gained by this report; the same keys without it are the
  // stock held, which is why those are checked only for type.
  for (const char* key : {"Prop1Num", "Prop2Num", "Prop3Num", "Prop4Num", "Boosters1Num", "Boosters2Num", "Boosters3Num"})
    EXPECT_EQ(p[key], 0) << key;
  for (const char* key : {"Prop1", "Prop2", "Prop3", "Prop4", "Boosters1", "Boosters2", "Boosters3"})
    EXPECT_TRUE(p[key].is_number_integer()) << key << " is the present stock";
  const nlohmann::json& super = adds[0]["super_properties"];
  for (const char* key : {"Maxlevel", "Gold", "AdNum", "IsNew"}) EXPECT_TRUE(super.contains(key)) << key;
  EXPECT_EQ(super["IsNew"], true);
}

TEST_F(Reports, FocusLostSendsLeaveGameWithItsDuration) {
  UserUtility::Instance().AppResume();
  // Only the clock moves between resume and pause; the difference in microseconds must be reported
  // as 42 whole seconds.
  now += 42LL * 1000000;
  UserUtility::Instance().AppPause();
  const auto leaves = Named(Events(), "Leave_Game");
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0]["properties"]["Duration"], 42);
  EXPECT_EQ(Named(Attribution(), "Leave_Game").at(0)["properties"]["Leave_Game"], "Leave_Game");
}

TEST_F(Reports, AdvertReportsSayWhetherTheFirstAdvertIsStillToCome) {
  AnalyticsAd("AdRevive", "Ad_Exposure");
  TAApiUtility::Instance().SendInsAdlog("InsertAD_Close", "insert_pass");
  // The answer comes from this stored mark: unset, the report above says IsFirst true; set to 1,
  // the next one says false.
  eng::prefs().setInt("QNW2DIsFirstShowInsAd", 1);
  TAApiUtility::Instance().SendInsAdlog("InsertAD_Show", "insert_pass");
  const auto events = Events();
  EXPECT_EQ(Named(events, "Ad_Exposure").at(0)["properties"],
            (nlohmann::json{{"AdLocation", "AdRevive"}, {"IsFirst", true}}));
  EXPECT_EQ(Named(events, "InsertAD_Close").at(0)["properties"]["IsFirst"], true);
  EXPECT_EQ(Named(events, "InsertAD_Show").at(0)["properties"]["IsFirst"], false);
  EXPECT_EQ(Named(Attribution(), "Ad_Exposure").at(0)["properties"]["Ad_Exposure"], "AdRevive");
}

TEST_F(Reports, LevelEnterFollowsTheLevelStartBy50Milliseconds) {
  analytics().TrackLevelIn(3);
  // Two frames are about 33 ms, below the 50 ms delay; the two after them bring it to about 67 ms.
  Frames(2);
  EXPECT_TRUE(Named(Events(), "Level_Enter").empty());
  Frames(2);
  const auto enters = Named(Events(), "Level_Enter");
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0]["properties"]["Level_ID"], 3);
  EXPECT_EQ(enters[0]["properties"]["LevelType"], "New") << "fresh data: level 1 is current and entered";
}

TEST_F(Reports, HxTrackJoinsItsParametersAndForgetsThem) {
  HxTrack::AddParam("level", 3);
  // The value does not fit in 32 bits, so it would come out changed if the parameter were narrowed
  // to int.
  HxTrack::AddParam("time", std::int64_t{1234567890123});
  HxTrack::AddParam("from", std::string("lobby"));
  EXPECT_EQ(HxTrack::GetParam(), "level|3|time|1234567890123|from|lobby");
  EXPECT_EQ(HxTrack::GetParam(), "");
  HxTrack::TrackLogin();
  // With these flags the call must leave nothing in the attribution file, whereas
  // AttributionUtils::Track below writes its report there.
  HxTrack::DoTrack("af_x", "1", false, true);
  AttributionUtils::Track("af_y", "2");
  const auto af = Attribution();
  EXPECT_EQ(Named(af, "af_login").at(0)["properties"], (nlohmann::json{{"af_login", ""}}));
  EXPECT_TRUE(Named(af, "af_x").empty());
  EXPECT_EQ(Named(af, "af_y").size(), 1u);
}

}  // namespace
}  // namespace services_test
