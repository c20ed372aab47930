// The application's own life around the game: focus lost and gained (the player switching
// away and back) and the desktop window's place, size and full screen, in the whole game.
// Focus and keys go through the input queue the window's event pump fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "eng/platform/input.hpp"
#include "eng/platform/prefs.hpp"
#include "eng/platform/window.hpp"
#include "eng/ui/application.hpp"
#include "game/app/window_memory.hpp"
#include "game/data/game_utility.hpp"
#include "game/data/pref_keys.hpp"
#include "game/services/ta_api_utility.hpp"
#include "tests/game/level/game_run_fixture.hpp"
#include "tests/game/services/report_files.hpp"

namespace level_test {
namespace {

using services_test::Named;
using services_test::ReadReports;

class AppLifecycle : public GameRunTest {
 protected:
  void TearDown() override {
    GameUtility::SetClock(nullptr);
    GameRunTest::TearDown();
    eng::application().reset();
  }
  std::vector<nlohmann::json> LeaveGames() {
    TAApiUtility::Instance().Flush();
    return Named(ReadReports(dir.file("data/analytics/events.jsonl")), "Leave_Game");
  }
  // The stored window placement, as the next run reads it.
  std::string StoredWindow() {
    eng::Prefs stored;
    stored.open(dir.file("data/prefs.json"));
    return stored.getString(PrefKeys::WINDOW, "");
  }
};

// A stint is game time: the fixed frames and the clock command's jumps move it, the UTC
// clock (which a slow machine or a sanitiser run stretches) does not.
TEST_F(AppLifecycle, LeavingReportsTheGameTimeSinceComingBackOncePerLeave) {
  std::int64_t now = 1709287200LL * 1000000;  // the game's UTC clock, in microseconds
  GameUtility::SetClock([&] { return now; });
  Boot();
  Run(R"({"cmd":"wait","seconds":30})");
  now += 5000LL * 1000000;  // the UTC clock jumps: not a stint
  Run(R"({"cmd":"focus","state":"lost"})");
  Run(R"({"cmd":"clock","advance":600})");  // away: not counted
  Run(R"({"cmd":"focus","state":"gained"})");
  Run(R"({"cmd":"wait","seconds":20})");
  Run(R"({"cmd":"clock","advance":70})");  // in the game: counted
  EXPECT_EQ(Run(R"({"cmd":"focus","state":"lost"})")["paused"], true);
  Run(R"({"cmd":"focus","state":"lost"})");  // no second leave without a return
  GameUtility::SetClock(nullptr);
  const auto leaves = LeaveGames();
  ASSERT_EQ(leaves.size(), 2u);
  // The first frame, and the frame each command line runs, are game time too.
  EXPECT_NEAR(leaves[0]["properties"]["Duration"].get<int>(), 30, 1) << "a start counts as coming back";
  EXPECT_EQ(leaves[1]["properties"]["Duration"], 90);
}

TEST_F(AppLifecycle, TheFocusCommandRefusesOtherStates) {
  Boot();
  const Json answer = Run(R"({"cmd":"focus","state":"away"})", false);
  EXPECT_NE(answer["error"].get<std::string>().find("lost or gained"), std::string::npos) << answer.dump();
  EXPECT_FALSE(eng::application().paused());
}

TEST_F(AppLifecycle, TheWindowOpensWhereTheLastRunLeftItAndF11TogglesFullScreen) {
  {
    std::filesystem::create_directories(dir.file("data"));
    eng::Prefs last;
    last.open(dir.file("data/prefs.json"));
    last.setString(PrefKeys::WINDOW, "30,40,600,700,0");
    ASSERT_TRUE(last.save());
  }
  windowed = true;
  Boot();
  eng::Display& display = app->Display();
  if (display.headless()) GTEST_SKIP() << "no window here";
  eng::WindowPlacement p = display.placement();
  EXPECT_EQ(FormatWindowPlacement(p), "30,40,600,700,0");
  EXPECT_EQ(display.outputSize(), eng::Vec2(600, 700));

  app->Input().push(eng::KeyInput{eng::KeyInput::FullScreen});
  ASSERT_TRUE(app->Frame());
  EXPECT_TRUE(display.fullScreen());
  EXPECT_EQ(StoredWindow(), "30,40,600,700,1");
  app->Input().push(eng::KeyInput{eng::KeyInput::FullScreen});
  ASSERT_TRUE(app->Frame());
  EXPECT_FALSE(display.fullScreen());
  EXPECT_EQ(StoredWindow(), "30,40,600,700,0");

  display.setPlacement({50, 60, 500, 650, false});  // the player drags and sizes the window (within the display)
  app->Input().push(eng::FocusInput{false});
  ASSERT_TRUE(app->Frame());
  EXPECT_EQ(StoredWindow(), "50,60,500,650,0") << "kept when the game goes to the background";
  display.setPlacement({70, 80, 400, 600, false});
  app.reset();
  EXPECT_EQ(StoredWindow(), "70,80,400,600,0") << "kept at the end of the run";
}

TEST(WindowPlacementText, ReadsBackWhatItWritesAndNothingElse) {
  const eng::WindowPlacement p{-20, 35, 640, 960, true};
  const std::optional<eng::WindowPlacement> back = ParseWindowPlacement(FormatWindowPlacement(p));
  ASSERT_TRUE(back);
  EXPECT_EQ(FormatWindowPlacement(*back), "-20,35,640,960,1");
  for (const char* bad : {"", "1,2,3", "10,10,640,960,1,5", "10,10,63,960,0", "10,10,640,960,2", "a,b,c,d,e",
                          "10,10,640,960,0 "})
    EXPECT_FALSE(ParseWindowPlacement(bad)) << '"' << bad << '"';
}

}  // namespace
}  // namespace level_test
