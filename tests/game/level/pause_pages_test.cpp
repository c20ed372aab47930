// The pause panel's privacy and terms buttons on the real game: tapped through the
// script runner, they ask the platform for their pages, which a headless run records
// instead of starting a browser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "eng/platform/browser.hpp"
#include "game/app/game_app.hpp"
#include "game/bot/finished_tutorial.hpp"
#include "game/automation/script_runner.hpp"
#include "tests/game/support/temp_dir.hpp"

namespace {

TEST(PausePages, PolicyAndTermsButtonsOpenTheirAddresses) {
  TempDir data;
  GameApp app;
  GameAppConfig config;
  config.headless = true;
  config.seed = 7;
  config.dataDir = data.str();
  config.packDir = LINKFALL_PACK_DIR;
  config.render = false;
  std::string problem;
  ASSERT_TRUE(bot::FinishTutorial(data.str(), &problem)) << problem;
  ASSERT_TRUE(app.Boot(config)) << app.Error();
  ASSERT_TRUE(app.Frame()) << "start-up runs in the first frame: " << app.Error();
  ScriptRunner runner(app);
  auto run = [&](const std::string& line) {
    const Json answer = runner.ExecuteLine(line);
    EXPECT_EQ(answer.value("ok", false), true) << line << " -> " << answer.dump();
    return answer;
  };
  run(R"({"cmd":"start_level","level":1})");
  run(R"({"cmd":"settle"})");
  run(R"({"cmd":"tap","target":"m_btnGamePause"})");
  eng::clearOpenedUrls();

  run(R"({"cmd":"tap","target":"m_policy"})");
  EXPECT_EQ(eng::openedUrls(), (std::vector<std::string>{"https://linkfall.example/privacy"}));
  run(R"({"cmd":"tap","target":"m_serice"})");
  EXPECT_EQ(eng::openedUrls(),
            (std::vector<std::string>{"https://linkfall.example/privacy", "https://linkfall.example/terms"}));
}

}  // namespace
