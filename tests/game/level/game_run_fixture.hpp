// The whole game in this process, headless and not drawn (unless asked), driven by the automation runner
// exactly as a script drives the executable: taps and paths go through the input queue and
// the window stack. Level files are the test's own (map overrides); saved data lives in a
// fresh directory. GameApp allows one game per process, and ctest runs every test in a
// process of its own; a second boot in one process skips the test.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/game_app.hpp"
#include "game/automation/script_runner.hpp"
#include "tests/game/support/temp_dir.hpp"

namespace level_test {

// A board of colour 0 only, so any path of neighbours links; bubbles over the given cells.
struct OneColourLevel {
  int moves = 5;
  std::vector<std::array<int, 3>> goals{{1, 0, 40}};  // category, tile type, count
  std::vector<std::pair<int, int>> bubbles;           // cells (column, row from the bottom)
  std::vector<unsigned> stars{10, 20, 30};
};

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Map `map` (level `map` on fresh data) reads this level; write before Boot.
  void WriteLevel(int map, const OneColourLevel& level);
  void WriteLevelFile(int map, const nlohmann::json& levelFile);  // a level file as written
  // The player's saved record `record` ("DAT_ITEM_INFO") as the game would write it; before Boot.
  void WriteSave(const std::string& record, const nlohmann::json& content);
  // The same from JSON text (a test fails at once if it is not JSON).
  void WriteSaveText(const std::string& record, const std::string& json) { WriteSave(record, nlohmann::json::parse(json)); }
  void Boot();  // the game's first frame has run when it returns
  void FinishTutorialInSave();
  // One command line; `ok` is what the answer must say (the test fails otherwise).
  Json Run(const std::string& line, bool ok = true);
  Json Dump(const std::string& what = "all") { return Run(R"({"cmd":"dump","what":")" + what + R"("})"); }
  Json Tap(const std::string& target, bool ok = true) {
    return Run(R"({"cmd":"tap","target":")" + target + R"("})", ok);
  }
  Json Settle(double timeout = 60) { return Run(R"({"cmd":"settle","timeout":)" + std::to_string(timeout) + "}"); }
  void StartLevel(int level);  // start_level, then settle through the goal preview
  // Draws a path along the bottom row from column 0 to column `length` - 1.
  Json BottomPath(int length);

  unsigned seed = 7;  // the game's random generator
  bool developer = false;  // started with --developer
  bool windowed = false;   // a window (the tests' dummy video driver) instead of headless
  // Fresh data starts with the tutorial finished (the player record's guideStep at 8,
  // unless the test writes its own guideStep): only the tutorial's own tests set this.
  bool tutorial = false;
  bool render = false;     // frames are drawn (headless, in memory)
  TempDir dir;
  std::map<int, std::string> levelFiles;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<ScriptRunner> runner;
};

}  // namespace level_test
