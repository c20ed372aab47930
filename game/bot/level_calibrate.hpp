// Calibration: the bot plays a generated level and the level's moves and stars are set
// from what it did. Moves become the fewest with which the greedy bot still wins at least
// the target share of runs (searched between 5 and 60); the star thresholds come from its
// winning scores with those moves (StarThresholds).
//
//   bot::Calibration c = bot::Calibrate(runner, config, 0.8, 12, seed, "/tmp/levelgen");
//
// The candidate files are played as maps 1 and 2 through the level-file overrides, taking
// turns, so every change of moves is loaded afresh (a level restarted keeps its file).
// Not supported: calibrating for the random strategy.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/config/tile_map_config.hpp"

class ScriptRunner;

namespace bot {

struct Calibration {
  TileMapConfig config;   // with the chosen moves and stars
  double winRate = 0;     // at the chosen moves
  int trials = 0;         // move counts tried
  std::string error;      // a run that could not be played
};

// Star thresholds from the scores of won runs, so that every win earns a star: the first
// sits a margin below the lowest win (runs on other seeds win a little lower), the second
// at the median win, the third at the top tenth; each at least 10 above the one before,
// multiples of 10. Empty when there is no win.
std::vector<std::uint32_t> StarThresholds(std::vector<unsigned> winScores);

// Win rate the shipped curve asks of a level of this difficulty.
double TargetWinRate(int level, double difficulty);
Calibration Calibrate(ScriptRunner& runner, TileMapConfig config, double target, int runs, unsigned seed,
                      const std::string& scratchDir);

}  // namespace bot
