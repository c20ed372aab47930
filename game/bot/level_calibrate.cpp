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
  std::vector<unsigned> scores;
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

  const Trial& At(int moves) {
    if (auto it = done.find(moves); it != done.end()) return it->second;
    config.limit.condition = moves;
    slot = slot == 1 ? 2 : 1;  // another map number than the last, so the file is read again
    const std::string path = dir + "/calibrate" + std::to_string(slot) + ".json";
    std::ofstream(path) << LevelJson(config);
    SetLevelFileOverrides({{1, dir + "/calibrate1.json"}, {2, dir + "/calibrate2.json"}});
    Trial t;
    int wins = 0;
    for (int r = 0; r < runs; ++r) {
      const RunResult res = PlayLevel(runner, slot, Strategy::Greedy, RunSeed(seed, moves, r));
      if (!res.error.empty() && error.empty()) error = res.error;
      wins += res.won ? 1 : 0;
      t.scores.push_back(res.score);
    }
    t.winRate = runs ? double(wins) / runs : 0;
    return done[moves] = t;
  }
};

unsigned Percentile(std::vector<unsigned> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())))];
}

std::vector<std::uint32_t> Stars(const std::vector<unsigned>& scores) {
  auto round10 = [](unsigned v) { return std::max(10u, v / 10 * 10); };
  std::uint32_t a = round10(Percentile(scores, 0.2)), b = round10(Percentile(scores, 0.5)),
                c = round10(Percentile(scores, 0.85));
  b = std::max(b, a + 10);
  c = std::max(c, b + 10);
  return {a, b, c};
}

}  // namespace

double TargetWinRate(int level, double difficulty) {
  if (level <= 10) return 0.97;
  return std::clamp(0.97 - 0.62 * difficulty, 0.4, 0.97);
}

Calibration Calibrate(ScriptRunner& runner, TileMapConfig config, double target, int runs, unsigned seed,
                      const std::string& scratchDir) {
  Trials trials{runner, config, runs, seed, scratchDir, {}, 0, {}};
  // Grow from the first guess until the target is met, then bisect down to the fewest moves.
  int lo = kFewestMoves, hi = std::clamp(config.limit.condition, kFewestMoves, kMostMoves);
  while (trials.At(hi).winRate < target && hi < kMostMoves) {
    lo = hi + 1;
    hi = std::min(kMostMoves, hi + std::max(4, hi / 2));
  }
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (trials.At(mid).winRate >= target) hi = mid;
    else lo = mid + 1;
  }
  Calibration out;
  const Trial& chosen = trials.At(hi);
  out.config = config;
  out.config.limit.condition = hi;
  out.config.star = Stars(chosen.scores);
  out.winRate = chosen.winRate;
  out.trials = static_cast<int>(trials.done.size());
  out.error = trials.error;
  return out;
}

}  // namespace bot
