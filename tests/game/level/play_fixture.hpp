// A level played the way a player plays it: the level controller of LevelTest, the board
// managers, the real GamePad template (its board, panels and buttons) on a canvas with a
// ray-caster, and a script runner whose taps and paths go through the input queue and the
// event system. Time only through the runner (frames of 1/60 s).
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/automation/script_host.hpp"
#include "game/automation/script_runner.hpp"
#include "level_fixture.hpp"

namespace level_test {

class PlayTest : public LevelTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // One runner line; a failed answer fails the test with the line and the answer.
  nlohmann::json Run(const std::string& line);
  nlohmann::json Tap(const std::string& target);
  nlohmann::json Path(const std::string& cells);  // "[[0,0],[1,0],[2,0]]"
  void Wait(double seconds);
  void Settle();

  std::unique_ptr<SceneHost> host;
  std::unique_ptr<ScriptRunner> runner;
};

}  // namespace level_test
