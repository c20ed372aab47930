// A playtest session: whole levels played by the bot through the automation runner
// (start_level, settle, dump, path), exactly as a script would drive the game, and the
// per-level summary of many runs.
//
//   ScriptRunner runner(app);
//   bot::RunResult r = bot::PlayLevel(runner, 12, bot::Strategy::Greedy, 1234);
//   bot::LevelSummary s = bot::Summarise(12, results);
//
// A run: the game's random generator is seeded with `seed`, the level starts, and each
// move the bot reads the board and the goals, draws its chosen path and waits for the
// board to settle, until the level is over. An offered last chance is declined (the bot
// uses no boosters and spends no gold); the run then goes home so the next can start.
// The same seed and level give the same run.
// Not supported: the tutorial overlay (levels are played as after the tutorial).
#pragma once
#include <string>
#include <vector>

#include "game/bot/move_score.hpp"

class ScriptRunner;

namespace bot {

struct RunResult {
  int level = 0;
  bool won = false;
  int movesLeft = 0;      // on a win: moves not spent when the last goal fell
  int movesMade = 0;
  unsigned score = 0;     // final score, after a win's remaining-moves bonus
  int stars = 0;
  int boostersUsed = 0;   // in-level and pre-level boosters, from the level statistics
  std::string error;      // why the run stopped early; empty when it ended normally
};

struct LevelSummary {
  int level = 0;
  int runs = 0;
  int wins = 0;
  double winRate = 0;                 // 0..1
  double movesLeftMean = 0;           // over wins
  unsigned scoreMin = 0, scoreMedian = 0, scoreMax = 0;
  int stars[4] = {0, 0, 0, 0};        // runs ending with 0, 1, 2, 3 stars
  int winsWithoutStar = 0;            // won, yet below the first threshold
  unsigned winScoreMin = 0;           // lowest score of a win (0 without one)
  int boostersUsed = 0;
  int errors = 0;
  std::string firstError;
};

RunResult PlayLevel(ScriptRunner& runner, int level, Strategy strategy, unsigned seed);
LevelSummary Summarise(int level, const std::vector<RunResult>& runs);
// The seed of run `run` of `level` for a session seed: distinct per level and run.
unsigned RunSeed(unsigned sessionSeed, int level, int run);

}  // namespace bot
