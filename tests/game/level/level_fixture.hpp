// Level-controller tests: the real tables of pack "configs" loaded from the source tree,
// saved data in a fresh directory, level files written by the test (map overrides), and
// a log of the interface events the controller raises. Time only through Step().
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/game/support/scene_fixture.hpp"
#include "tests/game/support/temp_dir.hpp"

namespace level_test {

struct LevelSetup {
  int moves = 10;
  std::vector<unsigned> stars{1000, 2000, 3000};
  std::vector<std::array<int, 3>> goals{{1, 3, 10}};  // category, tile type, count
  int colours = 4;  // tile colours 0 .. colours-1 at equal weight (1: every path of neighbours links)
};
std::string LevelText(const LevelSetup& setup);

// Records the interface and board events a level raises, by name, in order.
struct EventLog {
  std::vector<std::string> names;
  std::vector<std::string> limits;  // RefreshLimit texts
  int Count(const std::string& name) const;
};

class LevelTest : public SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes Level<map>.json and points map <map> at it.
  void WriteLevel(int map, const LevelSetup& setup);
  // Gives the player exactly `gold` gold (and nothing else changes).
  void SetGold(int gold);
  int Gold() const;
  void Listen();  // starts filling `log`

  TempDir dir;
  EventLog log;
  std::vector<std::pair<int, std::string>> overrides;
};

}  // namespace level_test
