// Adverts as the player meets them: the house advert window over the last-chance screen
// (watched to the end, closed early, not ready), and the interstitial moments with their
// placement rules. Every tap goes through the runner; time is the runner's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/platform/prefs.hpp"
#include "eng/ui/application.hpp"
#include "game/app/advert_links.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/lose_settlement.hpp"
#include "game/level/level_links.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/advert_window.hpp"
#include "play_fixture.hpp"

namespace level_test {
namespace {

// The goal of 999 keeps the level from being won: one move and the five of a revive pop 18 tiles
// with this path, so the level can only run out of moves. The single colour lets the same three
// cells link again after each settle.
constexpr const char* kThree = "[[0,0],[1,0],[2,0]]";
const LevelSetup kOneMove{.moves = 1, .goals = {{1, 0, 999}}, .colours = 1};

// Writes each event as its name followed by its string properties, so a revive video reads
// "Ad_Show AdRevive". Properties of other types are left out, so a test cannot match on them. The
// vector belongs to the caller and must outlive the log.
struct EventLog : Analytics {
  std::vector<std::string>* out;
  explicit EventLog(std::vector<std::string>* o) : out(o) {}
  void TrackEvent(const std::string& name, const AnalyticsProps& props) override {
    std::string line = name;
    for (const AnalyticsProp& p : props)
      if (auto* s = std::get_if<std::string>(&p.value)) line += " " + *s;
    out->push_back(line);
  }
};

GameController& GC() { return GameController::instance(); }
// False as well while the game pad holds no last-chance component, so it can be asked before the
// screen has ever opened.
bool LastChanceShown() {
  const eng::Component* c = GamePad::Instace()->m_lastchance.get();
  return c && c->object()->activeSelf();
}
// The close button stands for the whole window, for videos and interstitials alike; a true answer
// also means there is a btnAdClose to tap.
bool AdvertOnScreen() { return eng::Object::findAnywhere("btnAdClose") != nullptr; }
HouseAdProvider& Provider() { return AdNetworkManager::instance().provider; }

class AdvertTest : public PlayTest {
 protected:
  // The fixture is built anew for each test, so the log starts empty and a count covers one test
  // only.
  void SetUp() override {
    PlayTest::SetUp();
    SetAnalytics(std::make_unique<EventLog>(&events));
  }
  // The HasInstance checks keep the teardown from creating a manager just to remove it, for a test
  // that never connected. The setting goes back to "always" so that an "every:3" does not reach
  // the next test through the prefs.
  void TearDown() override {
    eng::application().reset();
    if (AdsManager::HasInstance()) AdsManager::instance().Remove();
    if (AdNetworkManager::HasInstance()) AdNetworkManager::instance().Remove();
    eng::prefs().setString(kAdAvailabilityKey, "always");
    PlayTest::TearDown();
  }
  // The advert network as start-up connects it, with the window over the in-game screen.
  void Connect(const std::string& availability) {
    // Must be stored before ConnectAdverts, because the requests made at start-up already follow
    // it: with "every:3" the first two miss.
    eng::prefs().setString(kAdAvailabilityKey, availability);
    ConnectAdverts();
    AdvertWindow::Mount(eng::Object::findRoot("Canvas"));
  }
  // Level 1 with one move, spent: the last chance is open.
  void OutOfMoves() {
    // The asserts in this helper leave only the helper, not the test that calls it.
    // ASSERT_NO_FATAL_FAILURE around the call is what stops the test when the last chance did not
    // open.
    WriteLevel(1, kOneMove);
    Run(R"({"cmd":"start_level","level":1})");
    Settle();
    ASSERT_EQ(Path(kThree)["linked"].size(), 3u);
    Settle();
    ASSERT_TRUE(LastChanceShown());
    ASSERT_EQ(GC().Step, 0);
  }
  // Compares whole lines, label included: "Ad_Reward StarBox" is not counted as "Ad_Reward
  // AdRevive".
  int Count(const std::string& line) const { return static_cast<int>(std::count(events.begin(), events.end(), line)); }
  static int AdNum() { return DataManager::instance().playerInfo.AdNum(); }

  std::vector<std::string> events;
};

TEST_F(AdvertTest, AVideoWatchedToTheEndRevivesOnceAndCountsTheAdvert) {
  Connect("always");
  ASSERT_NO_FATAL_FAILURE(OutOfMoves());
  Tap("m_play_ad");
  Wait(1);
  ASSERT_TRUE(AdvertOnScreen());
  EXPECT_EQ(Count("Ad_Show AdRevive"), 1);
  EXPECT_EQ(AdNum(), 0) << "no reward before the count-down ends";
  // One second has already passed, so this wait runs past the end of the count-down. The reward is
  // counted here, while the window is still open; the check after the close shows that closing
  // does not count it again.
  Wait(HouseAdProvider::kAdvertSeconds);
  EXPECT_EQ(AdNum(), 1);
  EXPECT_EQ(Count("Ad_Reward AdRevive"), 1);
  Tap("btnAdClose");
  Settle();
  EXPECT_FALSE(AdvertOnScreen());
  EXPECT_FALSE(LastChanceShown());
  EXPECT_EQ(GC().Step, 5);
  EXPECT_EQ(AdNum(), 1);
  // Five more moves are playable.
  for (int i = 0; i < 5; ++i) {
    // Each path spends one move, so five rounds take Step from 5 back to 0. A path that did not
    // link would fail here with its move number.
    ASSERT_EQ(Path(kThree)["linked"].size(), 3u) << "move " << i;
    Settle();
  }
  EXPECT_EQ(GC().Step, 0);
}

TEST_F(AdvertTest, AVideoClosedEarlyRunsOnlyTheCancel) {
  Connect("always");
  ASSERT_NO_FATAL_FAILURE(OutOfMoves());
  Tap("m_play_ad");
  Wait(2);
  Tap("btnAdClose");
  // Waits a full advert length after the close, so a count-down that wrongly ran on would show up
  // as a reward or a revive in the checks below.
  Wait(HouseAdProvider::kAdvertSeconds);
  Settle();
  EXPECT_FALSE(AdvertOnScreen());
  EXPECT_TRUE(LastChanceShown()) << "no revive without the reward";
  EXPECT_EQ(GC().Step, 0);
  EXPECT_EQ(AdNum(), 0);
  EXPECT_EQ(Count("Ad_Reward AdRevive"), 0);
  // The next video is ready again and pays out.
  EXPECT_TRUE(AdsManager::instance().IsHxRewardAdLoaded());
}

TEST_F(AdvertTest, TheAdvertWindowTakesTheTapsMeantForTheScreenBelow) {
  Connect("always");
  ASSERT_NO_FATAL_FAILURE(OutOfMoves());
  Tap("m_play_ad");
  Wait(0.5);
  // Sent straight to the runner because the tap is expected to fail. The default of true for "ok"
  // makes an answer without that field fail the test instead of passing it.
  nlohmann::json a = runner->ExecuteLine(R"({"cmd":"tap","target":"m_btn_cost"})");
  EXPECT_FALSE(a.value("ok", true)) << a.dump();
}

// Video and interstitial requests share one count. Start-up uses up requests 1 and 2, the first
// tap makes request 3, and with "every:3" that is the one that fills. An extra request at start-up
// would shift these numbers and break the test.
TEST_F(AdvertTest, AVideoRequestWhileNoneIsReadyShowsNothingAndStartsALoad) {
  Connect("every:3");  // start-up: the video and interstitial requests miss
  ASSERT_FALSE(AdsManager::instance().IsHxRewardAdLoaded());
  ASSERT_NO_FATAL_FAILURE(OutOfMoves());
  Tap("m_play_ad");
  Settle();
  EXPECT_FALSE(AdvertOnScreen());
  EXPECT_TRUE(LastChanceShown());
  EXPECT_EQ(Count("Ad_Show AdRevive"), 0);
  // the tap started a load (the third request fills): the next tap plays
  EXPECT_TRUE(AdsManager::instance().IsHxRewardAdLoaded());
  Tap("m_play_ad");
  Wait(0.5);
  EXPECT_TRUE(AdvertOnScreen());
}

// The first video is closed after 0.2 seconds and may only cancel; the second runs past its end
// and may only succeed, although it too is closed by the button. Comparing the whole list also
// catches a late or repeated call from the first.
TEST_F(AdvertTest, EachVideoAnswersThroughItsOwnCallbacksOnly) {
  Connect("always");
  std::vector<std::string> calls;
  AdsManager& ads = AdsManager::instance();
  ads.ShowHxRewardAds(VedioType::VEDIO_LEVELBOX, [&] { calls.push_back("first ok"); }, [&] { calls.push_back("first cancel"); });
  Wait(0.2);
  Tap("btnAdClose");
  Wait(0.2);
  ads.ShowHxRewardAds(VedioType::VEDIO_STARBOX, [&] { calls.push_back("second ok"); }, [&] { calls.push_back("second cancel"); });
  Wait(HouseAdProvider::kAdvertSeconds + 0.5);
  Tap("btnAdClose");
  Wait(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first cancel", "second ok"}));
  EXPECT_EQ(Count("Ad_Reward StarBox"), 1);
  EXPECT_EQ(Count("Ad_Show LevelBox"), 1);
}

// ---- interstitials ----

TEST_F(AdvertTest, EverySecondWinShowsThePassInterstitial) {
  Connect("always");
  std::vector<bool> shown;
  for (int win = 1; win <= 4; ++win) {
    ShowInterstitial("win");
    Wait(0.2);
    shown.push_back(AdvertOnScreen());
    // Closed before the next win; otherwise the window of win 2 would still be on screen and be
    // taken for an advert of win 3.
    if (AdvertOnScreen()) Tap("btnAdClose");
    Wait(0.2);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(Count("InsertAD_Show Home"), 2);
  EXPECT_EQ(Count("InsertAD_Close Home"), 2);
  EXPECT_EQ(eng::prefs().getInt("QNW2DIsFirstShowInsAd"), 1);
}

// Each moment is tried on two neighbouring levels, such as 12 and 13, so that only odd or even
// differs between its cases. The location is compared only when an advert is shown and stays empty
// otherwise.
struct OddLevelCase {
  const char* placement;  // the screen's moment
  int level;
  bool shown;
  const char* location;
};

// Takes the parameter through WithParamInterface because AdvertTest already brings the test base
// class; TestWithParam would add a second one.
class OddLevelInterstitial : public AdvertTest, public ::testing::WithParamInterface<OddLevelCase> {};

TEST_P(OddLevelInterstitial, ShowsOnlyOnOddLevels) {
  const OddLevelCase& c = GetParam();
  Connect("always");
  // The level number is set directly, without starting a level, as the rule for these moments goes
  // by the number.
  GC().Level = c.level;
  ShowInterstitial(c.placement);
  Wait(0.2);
  EXPECT_EQ(AdvertOnScreen(), c.shown);
  if (c.shown) {
    EXPECT_EQ(AdNetworkManager::instance()._insName, std::string(c.location));
    Tap("btnAdClose");
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, OddLevelInterstitial,
                         ::testing::Values(OddLevelCase{"lose", 12, false, ""},
                                           OddLevelCase{"lose", 13, true, "insert_failed_normal"},
                                           OddLevelCase{"home", 14, false, ""},
                                           OddLevelCase{"home", 15, true, "insert_back_normal"}));

TEST_F(AdvertTest, AnInterstitialRequestWhileNoneIsReadyShowsNothingAndStartsALoad) {
  Connect("every:3");  // start-up: video and interstitial requests both miss
  // An odd level, so the placement rule lets the advert by and only the missing load can hold it
  // back.
  GC().Level = 13;
  ShowInterstitial("lose");
  Wait(0.2);
  EXPECT_FALSE(AdvertOnScreen());
  EXPECT_TRUE(Provider().IsInterstitialReady()) << "the missed request loads the next one";
  ShowInterstitial("lose");
  Wait(0.2);
  EXPECT_TRUE(AdvertOnScreen());
}

TEST_F(AdvertTest, ResumingWhileALevelRunsShowsTheBackInterstitial) {
  Connect("always");
  // Level 3 is odd, so the back interstitial is allowed. The steps then show that it takes a loss
  // followed by a gain: neither a gain alone nor the loss itself opens the window.
  WriteLevel(3, kOneMove);
  Run(R"({"cmd":"start_level","level":3})");
  Settle();
  EXPECT_EQ(Run(R"({"cmd":"focus","state":"gained"})")["paused"], false);
  Wait(0.2);
  EXPECT_FALSE(AdvertOnScreen()) << "focus gained without a loss first is no resume";
  EXPECT_EQ(Run(R"({"cmd":"focus","state":"lost"})")["paused"], true);
  Wait(0.2);
  EXPECT_FALSE(AdvertOnScreen());
  EXPECT_EQ(Run(R"({"cmd":"focus","state":"gained"})")["paused"], false);
  Wait(0.2);
  EXPECT_TRUE(AdvertOnScreen());
  EXPECT_EQ(AdNetworkManager::instance()._insName, "insert_back_normal");
}

TEST_F(AdvertTest, ResumingInTheLobbyOrOnAnEvenLevelShowsNothing) {
  Connect("always");
  // The lobby has to come first: once level 4 has been started, the pass for 0 would no longer run
  // without a level.
  for (const int level : {0, 4}) {  // 0: no level started
    SCOPED_TRACE(level);
    if (level) {
      WriteLevel(level, kOneMove);
      Run(R"({"cmd":"start_level","level":)" + std::to_string(level) + "}");
      Settle();
    }
    Run(R"({"cmd":"focus","state":"lost"})");
    Run(R"({"cmd":"focus","state":"gained"})");
    Wait(0.2);
    EXPECT_FALSE(AdvertOnScreen());
  }
}

TEST_F(AdvertTest, ARewardedVideoWaitsWhileTheApplicationIsAway) {
  Connect("always");
  OutOfMoves();
  Tap("m_play_ad");
  ASSERT_TRUE(AdvertOnScreen());
  // Read before the loss, so that the ten seconds away can be compared with it: not even one frame
  // may come off the count-down.
  const float left = Provider().SecondsLeft();
  Run(R"({"cmd":"focus","state":"lost"})");
  Wait(10);
  EXPECT_TRUE(AdvertOnScreen());
  EXPECT_FLOAT_EQ(Provider().SecondsLeft(), left) << "the loss is dispatched before the frame's count-down";
  EXPECT_EQ(AdNum(), 0);
  Run(R"({"cmd":"focus","state":"gained"})");
  Wait(HouseAdProvider::kAdvertSeconds);
  EXPECT_EQ(AdNum(), 1) << "the count-down ran on after the return";
}

TEST_F(AdvertTest, AnInterstitialRunsItsFinishCallbackOnceWhenItCloses) {
  Connect("always");
  int finished = 0;
  AdsManager::instance().ShowHxIntertitialAd(AdsPlacement::INSERT_BACK_NORMAL, [&] { ++finished; });
  Wait(0.2);
  ASSERT_TRUE(AdvertOnScreen());
  EXPECT_EQ(finished, 0);
  // The callback is expected within the tap itself, with no frame waited for. The native close
  // message that follows must then find nothing left to run.
  Tap("btnAdClose");
  EXPECT_EQ(finished, 1);
  Run(R"({"cmd":"native","message":"OnInterstitialClose"})");
  EXPECT_EQ(finished, 1) << "the close cleared it";
}

// Two sources can end one video: the native message, sent first here, and the provider's own
// count-down. Whichever comes first clears both callbacks, so "dismissed" gives one cancel and the
// later reward adds no success.
TEST_F(AdvertTest, AVideoPaysOutOnceWhetherTheNativeMessageOrTheProviderEndsIt) {
  struct Case {
    const char* message;  // delivered while the video runs
    int success, cancel;
  };
  const Case cases[] = {{"complete", 1, 0}, {"dismissed", 0, 1}};
  Connect("always");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    int success = 0, cancel = 0;
    AdsManager::instance().ShowHxRewardAds(VedioType::VEDIO_LEVELBOX, [&] { ++success; }, [&] { ++cancel; });
    Wait(0.2);
    ASSERT_TRUE(AdvertOnScreen());
    Run(std::string(R"({"cmd":"native","message":"OnAdsComplateCallback","text":")") + c.message + "\"}");
    EXPECT_EQ(success, c.success);
    EXPECT_EQ(cancel, c.cancel);
    Wait(HouseAdProvider::kAdvertSeconds);  // the provider's own reward comes too
    Tap("btnAdClose");
    Wait(0.2);
    EXPECT_EQ(success, c.success) << "the provider's end found the callbacks cleared";
    EXPECT_EQ(cancel, c.cancel);
  }
}

// The number means that every nth request fills, with 0 for none at all. A count of zero and an
// unknown word both become 1, the same as "always", so only "never" turns the adverts off.
TEST(AdAvailability, ParsesTheSetting) {
  EXPECT_EQ(AdAvailability::Parse("never").every, 0);
  EXPECT_EQ(AdAvailability::Parse("always").every, 1);
  EXPECT_EQ(AdAvailability::Parse("every:4").every, 4);
  EXPECT_EQ(AdAvailability::Parse("every:0").every, 1);
  EXPECT_EQ(AdAvailability::Parse("sometimes").every, 1);
}

// A kind without a label gives an empty string, and so does a bare number cast to the type;
// callers get no error for either.
TEST(AdLocation, LabelsOfTheVideoKinds) {
  EXPECT_EQ(GetAdLiByVedioType(VedioType::VEDIO_RELIFE), "AdRevive");
  EXPECT_EQ(GetAdLiByVedioType(VedioType::VEDIO_STARBOX), "StarBox");
  EXPECT_EQ(GetAdLiByVedioType(VedioType::VEDIO_LEVELBOX), "LevelBox");
  EXPECT_EQ(GetAdLiByVedioType(VedioType::VEDIO_GOID), "");
  EXPECT_EQ(GetAdLiByVedioType(VedioType::GOLD_RELIFE), "");
  EXPECT_EQ(GetAdLiByVedioType(static_cast<VedioType>(13)), "");
}

}  // namespace
}  // namespace level_test
