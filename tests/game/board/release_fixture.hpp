// A board fixture that also listens to what releases report: score, goal keys, moves,
// sounds, flights and tips, each with the frame it arrived in; and helpers to swipe a
// path, give tiles skills and run the clock until the board is at rest.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "board_fixture.hpp"
#include "game/board/movable_tile.hpp"
#include "game/presentation/tween_params.hpp"

namespace board_test {

class ReleaseFixture : public BoardFixture {
 protected:
  struct Goal {
    std::string key;
    int count;
    int frame;
    bool operator==(const Goal& o) const { return key == o.key && count == o.count; }
  };
  struct Flight {
    TweenType type;
    int category, tileType;
    ScoreType scoreType;
    int score;
  };

  void SetUp() override;
  void TearDown() override;

  // Draws the path through the cells and lifts the finger.
  void Swipe(const std::vector<CellPos>& cells);
  // Steps until no release, fall or rocket is running and input is free; false after maxFrames.
  bool Settle(int maxFrames = 1800);
  void GiveSkill(int x, int y, SkillType skill);
  int SpecialCount() const;      // ordinary tiles carrying a skill
  int CountColour(int colour) const;
  std::vector<std::pair<std::string, int>> GoalReports() const;  // key and count, in order
  static int Frame();  // the clock's frame count

  std::vector<unsigned> scores;
  std::vector<Goal> goals;
  std::vector<int> sounds;
  std::vector<Flight> flights;
  std::vector<std::string> tips;
  int steps = 0;
  int stats[5] = {};  // LevelStat counters
};

}  // namespace board_test
