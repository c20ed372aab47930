// The idle hint, played through the whole game on the fixed-step clock: it marks a move
// after exactly five seconds without a press on a level at rest, goes on the next press,
// marks a move the board takes, prefers one that counts towards a goal, and stays away
// while a tutorial level is guided, with the setting off and on a board without a move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_run_fixture.hpp"

namespace level_test {
namespace {

constexpr int kMap = 2;  // no tutorial on level 2

// A fixed board on the bottom row, walls elsewhere: blue (0) tiles in columns 0-2 and green
// (1) ones in columns 4-6, so the search finds the blue move first. `extra` replaces cells
// of the two lowest rows (column, row, cell code).
struct Cell {
  int x, y;
  std::string code;
};
nlohmann::json BottomRowLevel(nlohmann::json goals, std::vector<Cell> extra = {}) {
  std::vector<std::vector<std::string>> rows(9, std::vector<std::string>(7, ""));
  std::vector<std::string>& bottom = rows[8];  // file rows run top first
  bottom = {"1_0_0", "1_0_0", "1_0_0", "", "1_0_1", "1_0_1", "1_0_1"};
  rows[7] = {"1_0_2", "1_0_3", "1_0_2", "", "1_0_3", "1_0_2", "1_0_3"};  // no move among these
  for (const Cell& c : extra) rows[static_cast<std::size_t>(8 - c.y)][static_cast<std::size_t>(c.x)] = c.code;
  nlohmann::json j;
  j["tileMap"] = rows;
  j["sptiles"] = std::vector<std::vector<int>>(9, std::vector<int>(7, 0));
  j["tileSet"] = nlohmann::json::array({{{"tileType", 2}, {"rate", 1}}, {{"tileType", 3}, {"rate", 1}}});
  j["goal"] = std::move(goals);
  j["limit"] = {{"type", 0}, {"condition", 5}};
  j["star"] = {10, 20, 30};
  return j;
}

nlohmann::json Goal(int category, int tileType, int count) {
  return {{"category", category}, {"tileType", tileType}, {"count", count}};
}

class IdleHintTest : public GameRunTest {
 protected:
  Json Hint() { return Dump("board")["board"]["hint"]; }
  void WaitFrames(int frames) { Run(R"({"cmd":"wait","seconds":)" + std::to_string(frames / 60.0) + "}"); }
  // A press and release beside the board, on nothing that takes it.
  void PressBeside(const char* event = "click") {
    Run(std::string(R"({"cmd":"pointer","event":")") + event + R"(","at":[-480,0]})");
  }
};

TEST_F(IdleHintTest, AppearsAfterExactlyFiveSecondsOfRestGoesOnThePressAndMarksAMoveTheBoardTakes) {
  WriteLevel(kMap, {.moves = 5, .goals = {{1, 0, 40}}, .bubbles = {}});
  Boot();
  StartLevel(kMap);
  PressBeside();  // the press's frame starts the count; the release's frame is the first idle one
  WaitFrames(298);
  EXPECT_EQ(Hint(), Json::array()) << "299 frames of rest";
  WaitFrames(1);
  const Json hint = Hint();
  ASSERT_EQ(hint.size(), 3u) << "300 frames of rest: " << hint.dump();
  WaitFrames(90);
  EXPECT_EQ(Hint(), hint) << "it stays until a press";

  PressBeside("down");
  EXPECT_EQ(Hint(), Json::array()) << "gone in the frame of the press";
  PressBeside("up");

  WaitFrames(300);
  const Json again = Hint();
  ASSERT_EQ(again.size(), 3u);
  const int steps = Dump("level")["level"]["step"];
  const Json linked = Run(R"({"cmd":"path","cells":)" + again.dump() + "}")["linked"];
  EXPECT_EQ(linked, again) << "the board took every hinted tile";
  Settle();
  EXPECT_EQ(Dump("level")["level"]["step"], steps - 1);
}

struct PreferCase {
  const char* name;
  nlohmann::json goals;
  std::vector<Cell> extra;
  int column;  // the hinted move's leftmost column
};

class IdleHintPrefers : public IdleHintTest, public ::testing::WithParamInterface<PreferCase> {};

TEST_P(IdleHintPrefers, AMoveThatAdvancesAGoal) {
  const PreferCase& c = GetParam();
  WriteLevelFile(kMap, BottomRowLevel(c.goals, c.extra));
  Boot();
  StartLevel(kMap);
  WaitFrames(330);
  const Json hint = Hint();
  ASSERT_EQ(hint.size(), 3u) << hint.dump();
  int leftmost = 6;
  for (const Json& cell : hint) {
    leftmost = std::min(leftmost, cell[0].get<int>());
    EXPECT_EQ(cell[1], 0) << hint.dump();
  }
  EXPECT_EQ(leftmost, c.column) << hint.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleHintPrefers,
    ::testing::Values(PreferCase{"blueTilesWanted", nlohmann::json::array({Goal(1, 0, 9)}), {}, 0},
                      PreferCase{"greenTilesWanted", nlohmann::json::array({Goal(1, 1, 9)}), {}, 4},
                      PreferCase{"noGoalTheFirstFound", nlohmann::json::array({Goal(1, 3, 9)}), {}, 0},
                      // a box over the green tiles, which a goal wants
                      PreferCase{"boxBesideGreen", nlohmann::json::array({Goal(2, 0, 1)}), {{5, 1, "2"}}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoHintCase {
  const char* name;
  int level;
  nlohmann::json player;  // the saved player record; null: a new player, who reaches the
                          // level from the lobby as the tutorial leads
  bool switchOff;          // hints switched off on the pause panel first
  bool deadBoard;
  bool shows;
};

class IdleHintStaysAway : public IdleHintTest, public ::testing::WithParamInterface<NoHintCase> {};

TEST_P(IdleHintStaysAway, WhereItMustNotShow) {
  const NoHintCase& c = GetParam();
  if (c.deadBoard)  // two blue tiles and one green: no move, before or after any reshuffle
    WriteLevelFile(c.level, BottomRowLevel(nlohmann::json::array({Goal(1, 0, 9)}),
                                           {{2, 0, ""}, {5, 0, ""}, {6, 0, ""}}));
  else
    WriteLevel(c.level, {.moves = 5, .goals = {{1, 0, 40}}, .bubbles = {}});
  const bool newPlayer = c.player.is_null() && c.level == 1;
  if (!c.player.is_null()) WriteSave("DAT_PLAYER_INFO", c.player);
  tutorial = newPlayer;
  Boot();
  if (newPlayer) {
    Tap("btnStartGame");
    Tap("btn_Play");
    Settle();
    ASSERT_TRUE(Dump("ui")["ui"]["guide"]["mask"]) << "the tutorial's step is on show";
  } else {
    StartLevel(c.level);
  }
  if (c.switchOff) {
    Tap("m_btnGamePause");
    Tap("m_hint");
    EXPECT_EQ(Dump("ui")["ui"]["settings"]["hints"], false);
    Tap("m_Continue");
  }
  WaitFrames(600);
  EXPECT_EQ(Hint().size(), c.shows ? 3u : 0u) << Hint().dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleHintStaysAway,
    ::testing::Values(NoHintCase{"tutorialLevelOfANewPlayer", 1, nullptr, false, false, false},
                      NoHintCase{"tutorialLevelAfterTheTutorial", 1, {{"guideStep", 8}}, false, false, true},
                      NoHintCase{"settingOff", kMap, nullptr, true, false, false},
                      NoHintCase{"deadBoard", kMap, nullptr, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
