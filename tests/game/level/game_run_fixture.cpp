/*
 * Gathers what the game will read before it starts, then boots it and drives it with JSON command
 * lines. Level files, saved records and flags collect in the temporary directory and the fixture's
 * fields, and Boot hands them over and runs one frame. Later commands go through Run, which checks
 * the answer. A map first written after Boot is not in the list already passed on.
 */
#include "game_run_fixture.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "eng/core/scene.hpp"
#include "game/bot/finished_tutorial.hpp"
#include "game/config/constant.hpp"
#include "game/config/level_file_overrides.hpp"
#include "game/data/data_write_read.hpp"
#include "game/data/encry.hpp"

namespace level_test {

namespace {
bool g_booted = false;  // GameApp cannot boot twice in one process
}

void GameRunTest::SetUp() {
  if (g_booted) GTEST_SKIP() << "one game per process: run this test on its own (ctest does)";
}

// The runner was built on the app, so it goes first. This also runs after a skipped SetUp, when
// both pointers are still null.
void GameRunTest::TearDown() {
  runner.reset();
  app.reset();
  eng::scene().clear();
  SetLevelFileOverrides({});
}

void GameRunTest::WriteLevel(int map, const OneColourLevel& level) {
  nlohmann::json j;
  std::vector<std::vector<int>> sptiles(9, std::vector<int>(7, 0));
  // Row 0 of the file is the top, so cell (2, 0) lands in sptiles[8][2]. Columns must be 0 to 6
  // and rows 0 to 8.
  for (const auto& [x, y] : level.bubbles) sptiles[8 - y][x] = 1;  // file rows run top first
  j["tileMap"] = std::vector<std::vector<std::string>>(9, std::vector<std::string>(7, "1"));
  j["sptiles"] = sptiles;
  j["tileSet"] = nlohmann::json::array({{{"tileType", 0}, {"rate", 1}}});
  j["goal"] = nlohmann::json::array();
  for (const auto& g : level.goals) j["goal"].push_back({{"category", g[0]}, {"tileType", g[1]}, {"count", g[2]}});
  j["limit"] = {{"type", 0}, {"condition", level.moves}};
  j["star"] = level.stars;
  WriteLevelFile(map, j);
}

void GameRunTest::WriteLevelFile(int map, const nlohmann::json& levelFile) {
  const std::string path = dir.file("Level" + std::to_string(map) + ".json");
  TempDir::Write(path, levelFile.dump());
  levelFiles[map] = path;
}

void GameRunTest::WriteSave(const std::string& record, const nlohmann::json& content) {
  const std::string folder = dir.file("data") + "/" + Constant::LOCAL_DATA_PATH;
  std::filesystem::create_directories(folder);
  TempDir::Write(folder + "/" + record, data_file::Encode(content.dump(), Encry()));
}

void GameRunTest::FinishTutorialInSave() {
  std::string problem;
  ASSERT_TRUE(bot::FinishTutorial(dir.file("data"), &problem)) << problem;
}

void GameRunTest::Boot() {
  // Set before anything can fail, so even a failed boot bars a second one in this process.
  g_booted = true;
  if (!tutorial) FinishTutorialInSave();
  GameAppConfig config;
  config.headless = !windowed;
  config.render = render;
  config.seed = seed;
  config.developer = developer;
  config.dataDir = dir.file("data");
  config.packDir = LINKFALL_PACK_DIR;
  config.levelFiles = levelFiles;
  SetLevelFileOverrides(levelFiles);
  app = std::make_unique<GameApp>();
  ASSERT_TRUE(app->Boot(config)) << app->Error();
  runner = std::make_unique<ScriptRunner>(*app);
  std::string error;
  ASSERT_TRUE(runner->Step(1, error)) << error;
}

// An answer without "ok" counts as a refusal. A mismatch fails the test but still returns the
// answer.
Json GameRunTest::Run(const std::string& line, bool ok) {
  Json answer = runner->ExecuteLine(line);
  EXPECT_EQ(answer.value("ok", false), ok) << line << " -> " << answer.dump();
  return answer;
}

void GameRunTest::StartLevel(int level) {
  Run(R"({"cmd":"start_level","level":)" + std::to_string(level) + "}");
  Settle();
}

Json GameRunTest::BottomPath(int length) {
  Json cells = Json::array();
  // Length 3 gives [[0,0],[1,0],[2,0]].
  for (int x = 0; x < length; ++x) cells.push_back({x, 0});
  return Run(R"({"cmd":"path","cells":)" + cells.dump() + "}");
}

}  // namespace level_test
