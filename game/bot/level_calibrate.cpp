/*
 * Finds the fewest moves that reach a target win rate by playing a level many times, then derives
 * star scores from the wins. Calibrate drives the search and asks Trials::At about one move count
 * at a time. At writes a candidate file, plays the runs and remembers the result, so asking again
 * costs no play. The winning scores at the chosen move count then go through StarThresholds.
 */
#include "game/bot/level_calibrate.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "game/bot/level_gen.hpp"
#include "game/bot/playtest_session.hpp"
#include "game/config/level_file_overrides.hpp"

namespace bot {
namespace {

constexpr int kFewestMoves = 5, kMostMoves = 60;

struct Trial {
  double winRate = 0;
  std::vector<unsigned> winScores;
};

struct Trials {
  ScriptRunner& runner;
  TileMapConfig config;
  int runs;
  unsigned seed;
  std::string dir;
  std::map<int, Trial> done;
  int slot = 0;
  std::string error;

  // Results live in a std::map, whose references survive later insertions, so a returned Trial
  // stays valid while other move counts are tried.
  const Trial& At(int moves) {
    if (auto it = done.find(moves); it != done.end()) return it->second;
    config.limit.condition = moves;
    slot = slot == 1 ? 2 : 1;  // another map number than the last, so the file is read again
    const std::string path = dir + "/calibrate" + std::to_string(slot) + ".json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // PlayLevel runs.
    std::ofstream(path) << LevelJson(config);
    SetLevelFileOverrides({{1, dir + "/calibrate1.json"}, {2, dir + "/calibrate2.json"}});
    Trial t;
    int wins = 0;
    for (int r = 0; r < runs; ++r) {
      const RunResult res = PlayLevel(runner, slot, Strategy::Greedy, RunSeed(seed, moves, r));
      if (!res.error.empty() && error.empty()) error = res.error;
      wins += res.won ? 1 : 0;
      if (res.won) t.winScores.push_back(res.score);
    }
    t.winRate = runs ? double(wins) / runs : 0;
    return done[moves] = t;
  }
};

// The first star's share of the lowest win seen: a run on a seed not played here may win
// lower than any that was.
constexpr double kFirstStarShare = 0.75;

unsigned Percentile(const std::vector<unsigned>& sorted, double p) {
  // Needs a non-empty list, since size() - 1 would wrap. With 12 scores, p = 0.9 gives 10.8, so
  // index 10.
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * double(sorted.size())))];
}

}  // namespace

std::vector<std::uint32_t> StarThresholds(std::vector<unsigned> winScores) {
  if (winScores.empty()) return {};
  std::sort(winScores.begin(), winScores.end());
  auto round10 = [](double v) { return std::max(10u, static_cast<unsigned>(v) / 10 * 10); };
  // Scores 100, 200 and 300 give 75 cut to 70, then 200 and 300.
  const std::uint32_t a = round10(winScores.front() * kFirstStarShare);
  const std::uint32_t b = std::max(round10(Percentile(winScores, 0.5)), a + 10);
  const std::uint32_t c = std::max(round10(Percentile(winScores, 0.9)), b + 10);
  return {a, b, c};
}

double TargetWinRate(int level, double difficulty) {
  if (level <= 10) return 0.97;
  return std::clamp(0.97 - 0.62 * difficulty, 0.4, 0.97);
}

Calibration Calibrate(ScriptRunner& runner, TileMapConfig config, double target, int runs, unsigned seed,
                      const std::string& scratchDir) {
  Trials trials{runner, config, runs, seed, scratchDir, {}, 0, {}};
  // Grow from the first guess until the target is met, then bisect down to the fewest moves.
  int lo = kFewestMoves, hi = std::clamp(config.limit.condition, kFewestMoves, kMostMoves);
  // From 20 moves the guesses go 30, 45, 60; a miss puts lo just above it.
  while (trials.At(hi).winRate < target && hi < kMostMoves) {
    lo = hi + 1;
    hi = std::min(kMostMoves, hi + std::max(4, hi / 2));
  }
  // Relies on more moves not lowering the win rate. At this point hi has met the target or is 60.
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (trials.At(mid).winRate >= target) hi = mid;
    else lo = mid + 1;
  }
  Calibration out;
  const Trial& chosen = trials.At(hi);
  out.config = config;
  out.config.limit.condition = hi;
  if (auto stars = StarThresholds(chosen.winScores); !stars.empty()) out.config.star = stars;
  out.winRate = chosen.winRate;
  out.trials = static_cast<int>(trials.done.size());
  out.error = trials.error;
  return out;
}

}  // namespace bot
