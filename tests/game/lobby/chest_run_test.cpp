// The lobby's chests in the whole game, driven as a script drives it: a won level's stars
// fly into the star meter on the main page, a full meter turns into a star chest, and
// the chests' buttons open their rewards or say why not. Saved data is written before
// the game starts, as a player's earlier sessions would have left it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/ui/text.hpp"
#include "game/automation/object_lookup.hpp"
#include "game/config/language_manager.hpp"
#include "game/level/level_links.hpp"
#include "eng/ui/animator.hpp"
#include "tests/game/level/game_run_fixture.hpp"

namespace level_test {
namespace {

class ChestRunTest : public GameRunTest {
 protected:
  // A record as an earlier session saved it; missing fields take their defaults.
  // A level of one colour that a path of three wins with three stars.
  void BootWithThreeStarLevels(const std::string& player, int levels = 1) {
    for (int map = 1; map <= levels; ++map) WriteLevel(map, {.moves = 5, .goals = {{1, 0, 3}}, .bubbles = {}});
    WriteSaveText("DAT_PLAYER_INFO", player);
    Boot();
  }
  void WinWithThreeStars(int level) {
    StartLevel(level);
    BottomPath(3);
    Settle();
    ASSERT_TRUE(Dump("ui")["ui"]["panels"]["win"]);
  }
  static std::string Label(const std::string& target) {
    std::vector<eng::Object*> found;
    FindActiveObjects(target, found);
    if (found.empty()) return "<hidden>";
    const eng::Text* text = found.front()->getComponent<eng::Text>();
    return text ? text->text() : "<no text>";
  }
  static std::string Meter() { return Label("boxStar/Bar/Count"); }
  Json Chests() { return Dump("data")["data"]["chests"]; }
  void Wait(double seconds) { Run(R"({"cmd":"wait","seconds":)" + std::to_string(seconds) + "}"); }
  Json Toasts() { return Dump("ui")["ui"]["toasts"]; }
  static std::string Text(int id) { return LanguageManager::instance().GetText(id); }
  Json Award() { return Dump("ui")["ui"]["award"]; }
  // The clip of a chest's wobble animator: "E_Chest_E_Tips" while it can be opened.
  static std::string Wobble(const std::string& box) {
    std::vector<eng::Object*> found;
    FindActiveObjects(box + "/btnOpenBox/Award", found);
    const eng::Animator* a = found.empty() ? nullptr : found.front()->getComponent<eng::Animator>();
    return a ? std::string(a->currentClip()) : "<none>";
  }
  int Owned(const std::string& id) { return Dump("data")["data"]["items"]["items"][id].get<int>(); }
  // The clip the opening effect plays now.
  static std::string EffectClip() {
    std::vector<eng::Object*> found;
    FindActiveObjects("Effect/E_Chest_Open", found);
    const eng::Animator* a = found.empty() ? nullptr : found.front()->getComponent<eng::Animator>();
    return a ? std::string(a->currentClip()) : "<none>";
  }
  // Level chest row 1 (level 5) grants drop 201: 50 gold and one booster 5.
  void BootAtLevel(int level) {
    WriteSaveText("DAT_LEVEL_INFO", R"({"currentLevel": )" + std::to_string(level) + "}");
    BootWithThreeStarLevels("{}");
  }
  void TearDown() override {
    ResetLevelLinks();
    GameRunTest::TearDown();
  }
};

Json Slot(const std::string& name, const std::string& count) { return {{"name", name}, {"count", count}}; }
Json Buttons(bool open, bool collect, bool adCollect) {
  return {{"open", open}, {"collect", collect}, {"adCollect", adCollect}};
}

// Star 0 lands 0.65 s after the lobby shows (0.15 s rise, 0.5 s flight); the others later.
TEST_F(ChestRunTest, AMeterPastTwentyTurnsIntoAChestWhenTheFirstStarLands) {
  BootWithThreeStarLevels(R"({"starMeter": 18, "starCount": 18})");
  EXPECT_EQ(Meter(), "18/20");
  WinWithThreeStars(1);
  Tap("btnGOHome");
  EXPECT_EQ(Meter(), "21/20");
  EXPECT_EQ(Chests()["starMeter"], 21);
  Wait(0.4);
  EXPECT_EQ(Meter(), "21/20") << "no star has landed yet";
  EXPECT_EQ(Chests()["starChests"], 0);
  Wait(0.4);
  EXPECT_EQ(Meter(), "1/20");
  EXPECT_EQ(Chests()["starChests"], 1);
  EXPECT_EQ(Label("boxStar/Badge/Count"), "1");
  Wait(1.5);
  const Json d = Dump("data")["data"];
  EXPECT_EQ(d["chests"]["starMeter"], 1) << "the later stars land on a checked meter";
  EXPECT_EQ(d["chests"]["starChests"], 1);
  EXPECT_EQ(d["player"]["starMeter"], 1) << "saved";
  EXPECT_EQ(d["player"]["starChestCount"], 1);
  EXPECT_EQ(d["player"]["starCount"], 21) << "the lifetime total keeps counting";
}

TEST_F(ChestRunTest, StarsEarnedWhileTheLobbyShowsAnotherPageWaitForTheMainPage) {
  BootWithThreeStarLevels(R"({"starMeter": 18, "starCount": 18})");
  Tap("ItemRank");
  Settle();
  WinWithThreeStars(1);
  Tap("btnGOHome");
  Wait(2);
  EXPECT_EQ(Chests()["starsToFly"], 3);
  EXPECT_EQ(Chests()["starChests"], 0);
  EXPECT_EQ(Meter(), "21/20");
  Tap("ItemMain");
  Wait(0.5);  // the page's snap, then the first star's 0.65 s
  EXPECT_EQ(Chests()["starsToFly"], 0) << "turning to the page flies them in";
  EXPECT_EQ(Chests()["starChests"], 0);
  Wait(1.5);
  EXPECT_EQ(Chests()["starChests"], 1);
  EXPECT_EQ(Meter(), "1/20");
  // Back from a replay that earns nothing: nothing is left to fly.
  WinWithThreeStars(1);
  Tap("btnGOHome");
  Wait(2);
  EXPECT_EQ(Chests()["starsToFly"], 0);
  EXPECT_EQ(Chests()["starChests"], 1);
  EXPECT_EQ(Meter(), "1/20");
}

// The game closed after the win's Continue and before the stars flew: the saved meter is
// past full. The next start flies those stars in and makes the chest the meter owes.
TEST_F(ChestRunTest, AMeterSavedPastFullFliesInAtTheNextStart) {
  BootWithThreeStarLevels(R"({"starMeter": 21, "starCount": 21})");
  Wait(2.5);
  const Json chests = Chests();
  EXPECT_EQ(chests["starChests"], 1);
  EXPECT_EQ(chests["starMeter"], 1);
  EXPECT_EQ(chests["starsToFly"], 0);
  EXPECT_EQ(Meter(), "1/20");
  Tap("boxStar/btnOpenBox");
  EXPECT_EQ(Dump("ui")["ui"]["active"], "chestaward") << "the chest opens instead of asking for 20 stars";
  EXPECT_EQ(Toasts(), Json::array());
}

// A level started while stars are in the air stops the lobby's animators: those stars
// land at once instead of being lost with their check of the meter.
TEST_F(ChestRunTest, StarsInTheAirLandWhenALevelStarts) {
  BootWithThreeStarLevels(R"({"starMeter": 18, "starCount": 18})", 2);
  WinWithThreeStars(1);
  Tap("btnGOHome");
  Wait(0.2);
  ASSERT_EQ(Chests()["starChests"], 0);
  StartLevel(2);
  const Json chests = Chests();
  EXPECT_EQ(chests["starChests"], 1);
  EXPECT_EQ(chests["starMeter"], 1);
  EXPECT_EQ(chests["starsToFly"], 0);
}

// Stars a restart stored (the attempt had reached them) count on the total at once and
// leave the win nothing to add; they still reach the meter and fly in.
TEST_F(ChestRunTest, StarsStoredByARestartReachTheMeter) {
  WriteLevel(1, {.moves = 5, .goals = {{1, 0, 6}}, .bubbles = {}});
  WriteSaveText("DAT_PLAYER_INFO", R"({"starMeter": 18, "starCount": 18})");
  Boot();
  StartLevel(1);
  BottomPath(3);
  Settle();
  Tap("m_btnGamePause");
  Settle();
  Tap("m_Restart");
  Settle();
  ASSERT_EQ(Dump("data")["data"]["player"]["starCount"], 21) << "the restart stored the 3 stars";
  BottomPath(7);
  Settle();
  Tap("btnGOHome");
  Wait(2);
  const Json chests = Chests();
  EXPECT_EQ(chests["starChests"], 1);
  EXPECT_EQ(chests["starMeter"], 1);
  EXPECT_EQ(chests["starsToFly"], 0);
}

TEST_F(ChestRunTest, ClosedChestsSayWhy) {
  BootWithThreeStarLevels(R"({"starMeter": 5})");
  Wait(0.3);
  EXPECT_EQ(Label("boxLevel/Label/Text"), "TO LEVEL 5");
  EXPECT_EQ(Wobble("boxStar"), "A_chest_idle");
  EXPECT_EQ(Wobble("boxLevel"), "A_chest_idle");
  Tap("boxStar/btnOpenBox");
  EXPECT_EQ(Toasts(), Json::array({Text(20033)}));
  Wait(4);
  Tap("boxLevel/btnOpenBox");
  EXPECT_EQ(Toasts(), Json::array({Text(20034)}));
  EXPECT_EQ(Dump("ui")["ui"]["windows"], Json::array());
  EXPECT_EQ(Chests()["levelChestIdx"], 1);
}

// Two items in a window of five slots: after "Open" and 2 s both show, the second "Get"
// follows 0.75 s later, and 0.75 s after that the buttons.
TEST_F(ChestRunTest, TheRevealShowsEveryItemThenEachGetThenTheButtons) {
  BootAtLevel(5);
  Wait(0.3);
  EXPECT_EQ(Label("boxLevel/Label/Text"), "CLICK");
  EXPECT_EQ(Wobble("boxLevel"), "E_Chest_E_Tips");
  Tap("boxLevel/btnOpenBox");
  ASSERT_EQ(Dump("ui")["ui"]["active"], "chestaward");
  EXPECT_EQ(Owned("0"), 50) << "granted as the window opens";
  EXPECT_EQ(Owned("5"), 1);
  EXPECT_EQ(Award()["buttons"], Buttons(true, false, false));
  Tap("btnOpen");
  EXPECT_EQ(Award()["buttons"], Buttons(false, false, false));
  Wait(1.9);
  EXPECT_EQ(Award()["slots"], Json::array()) << "still opening";
  EXPECT_EQ(EffectClip(), "Open");
  Wait(0.2);
  const Json both = Json::array({Slot(Text(30000), "+50"), Slot(Text(30005), "+1")});
  EXPECT_EQ(Award()["slots"], both);
  Wait(0.7);
  EXPECT_EQ(EffectClip(), "Get");
  EXPECT_EQ(Award()["buttons"], Buttons(false, false, false));
  Wait(0.6);
  EXPECT_EQ(Award()["buttons"], Buttons(false, false, false)) << "3.4 s after the tap";
  Wait(0.15);
  EXPECT_EQ(Award()["buttons"], Buttons(false, true, true));
  EXPECT_EQ(Award()["slots"], both);
}

struct CollectCase {
  const char* name;
  bool watchVideo;     // the video is offered and watched
  int gold, booster;   // owned after closing
  const char* count;   // the gold slot's count before closing
  bool toastUnwatched;
};

class CollectTheReward : public ChestRunTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectTheReward, KeepsOrDoublesTheGrant) {
  const CollectCase& c = GetParam();
  BootAtLevel(5);
  // The video's answer, in place of the advert network start-up connected.
  levelLinks().showRewardedVideo = [watched = c.watchVideo](int, std::function<void(bool)> done) { done(watched); };
  Tap("boxLevel/btnOpenBox");
  Tap("btnOpen");
  Wait(4);
  ASSERT_EQ(Award()["buttons"], Buttons(false, true, true));
  if (c.watchVideo || c.toastUnwatched) {
    Tap("btnADCollect");
    Wait(0.5);
    if (c.watchVideo) {
      EXPECT_NE(Award()["slots"][0]["count"], "+50") << "counting up";
    }
    Wait(0.6);
  }
  const Json award = Award();
  EXPECT_EQ(award["slots"][0]["count"], c.count);
  EXPECT_EQ(award["buttons"]["adCollect"], !c.watchVideo);
  EXPECT_EQ(Toasts(), c.toastUnwatched ? Json::array({Text(20038)}) : Json::array());
  Tap("btnCollect");
  EXPECT_EQ(Dump("ui")["ui"]["windows"], Json::array());
  EXPECT_EQ(Owned("0"), c.gold);
  EXPECT_EQ(Owned("5"), c.booster);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectTheReward,
                         ::testing::Values(CollectCase{"collect", false, 50, 1, "+50", false},
                                           CollectCase{"videoNotWatched", false, 50, 1, "+50", true},
                                           CollectCase{"videoWatched", true, 100, 2, "+100", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The doubling video played by the house advert network start-up connected: closed early
// it keeps the grant, watched to the end it doubles it and counts the advert.
TEST_F(ChestRunTest, TheDoublingVideoPaysOnlyWhenWatchedToTheEnd) {
  BootAtLevel(5);
  Tap("boxLevel/btnOpenBox");
  Tap("btnOpen");
  Wait(4);
  Tap("btnADCollect");
  Wait(1);
  Tap("btnAdClose");  // early: no reward
  Wait(1.2);
  EXPECT_EQ(Award()["slots"][0]["count"], "+50");
  EXPECT_EQ(Toasts(), Json::array({Text(20038)}));
  EXPECT_EQ(Dump("data")["data"]["player"]["AdNum"], 0);
  Wait(1.5);  // the toast has gone
  Tap("btnADCollect");
  Wait(5.2);
  Tap("btnAdClose");
  Wait(1.2);
  EXPECT_EQ(Award()["slots"][0]["count"], "+100");
  EXPECT_EQ(Dump("data")["data"]["player"]["AdNum"], 1);
  Tap("btnCollect");
  EXPECT_EQ(Owned("0"), 100);
}

// Rows 1 and 2 both open at level 10, once each and in order; row 3 waits for level 15.
TEST_F(ChestRunTest, EachLevelChestRowOpensOnceInOrder) {
  BootAtLevel(10);
  for (int row = 1; row <= 2; ++row) {
    EXPECT_EQ(Label("boxLevel/Label/Text"), "CLICK") << row;
    Tap("boxLevel/btnOpenBox");
    ASSERT_EQ(Dump("ui")["ui"]["active"], "chestaward") << row;
    EXPECT_EQ(Chests()["levelChestIdx"], row + 1);
    Tap("btnOpen");
    Wait(5);  // drop 202 holds three items: 2 s + 3 x 0.75 s
    Tap("btnCollect");
  }
  EXPECT_EQ(Label("boxLevel/Label/Text"), "TO LEVEL 15");
  Tap("boxLevel/btnOpenBox");
  EXPECT_EQ(Toasts(), Json::array({Text(20034)}));
  EXPECT_EQ(Dump("ui")["ui"]["windows"], Json::array());
  EXPECT_EQ(Chests()["levelChestIdx"], 3);
  EXPECT_EQ(Owned("0"), 50 + 80) << "drops 201 and 202";
}

// A waiting star chest: opening takes one off and grants drop 381 in the package look.
TEST_F(ChestRunTest, AStarChestOpensOncePerChestWaiting) {
  BootWithThreeStarLevels(R"({"starChestCount": 1})");
  Wait(0.3);
  EXPECT_EQ(Label("boxStar/Badge/Count"), "1");
  EXPECT_EQ(Wobble("boxStar"), "E_Chest_E_Tips");
  Tap("boxStar/btnOpenBox");
  ASSERT_EQ(Dump("ui")["ui"]["active"], "chestaward");
  EXPECT_EQ(Chests()["starChests"], 0);
  EXPECT_EQ(Owned("0"), 100);
  EXPECT_EQ(Owned("1"), 1);
  EXPECT_EQ(Owned("7"), 1);
  std::vector<eng::Object*> effect;
  FindActiveObjects("Effect/E_Package_Open", effect);
  EXPECT_EQ(effect.size(), 1u) << "chest effect 11 is a package";
  Tap("btnOpen");
  Wait(5);
  EXPECT_EQ(Award()["slots"].size(), 3u);
  Tap("btnCollect");
  Wait(0.3);
  EXPECT_EQ(Label("boxStar/Badge/Count"), "<hidden>");
  EXPECT_EQ(Wobble("boxStar"), "A_chest_idle");
  Tap("boxStar/btnOpenBox");
  EXPECT_EQ(Toasts(), Json::array({Text(20033)}));
  EXPECT_EQ(Owned("0"), 100);
}

}  // namespace
}  // namespace level_test
