// playtest: plays levels at full speed in-process, through the automation runner, and
// reports per level the win rate, moves left on wins, score and star distribution, wins
// that earned no star and boosters used.
//   playtest --levels 1-120 --runs 20 --seed 7 --report docs/difficulty.md
//   playtest --levels 1-120 --runs 40 --seed 11,12,13 --parallel 4 --calibrate-stars assets/configs/levels
// --parallel forks worker processes before any game boots (the game's managers live once
// per process); each plays every n-th level and hands its runs back through a file.
// --calibrate-stars rewrites each level file's thresholds from the winning scores of the
// runs (bot::StarThresholds); the report of the same session still shows the runs scored
// against the thresholds they were played with.
// Exit codes: 0 every run played and every win earned a star, 1 some run stopped on an
// error or a win earned no star (see the report), 2 a bad command line.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <tuple>

#include "game/app/game_app.hpp"
#include "game/automation/script_runner.hpp"
#include "game/bot/finished_tutorial.hpp"
#include "game/bot/level_calibrate.hpp"
#include "game/bot/level_gen.hpp"
#include "game/bot/playtest_report.hpp"
#include "game/config/level_file_overrides.hpp"
#include "playtest_options.hpp"

namespace fs = std::filesystem;

namespace {

// One played run and where it sits in the session, so workers' runs merge in one order.
struct Played {
  int level = 0;
  int seedIndex = 0;
  int run = 0;
  bot::RunResult result;
};

// Packs of the build tree: tools live in <build>/tools, packs in <build>/packs.
std::string DefaultPacks(const char* argv0) {
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
  for (const fs::path& p : {exe.parent_path() / "packs", exe.parent_path().parent_path() / "packs"})
    if (fs::is_directory(p, ec)) return p.string();
  return "";
}

std::string FreshDir(const char* stem) {
  std::string dir = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  if (!mkdtemp(dir.data())) return "";
  return dir;
}

void Progress(int done, int total, int level) {
  constexpr int kBar = 40;
  const int filled = total ? done * kBar / total : kBar;
  std::fprintf(stderr, "\r[%.*s%*s] %d/%d runs, level %d ", filled, "########################################",
               kBar - filled, "", done, total, level);
  if (done == total) std::fputc('\n', stderr);
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string SeedList(const std::vector<unsigned>& seeds) {
  std::string s;
  for (unsigned seed : seeds) s += (s.empty() ? "" : ",") + std::to_string(seed);
  return s;
}

void PrintSummary(const bot::LevelSummary& s) {
  std::printf("level %d: win %s (%d/%d), moves left %.1f, score %u/%u/%u, stars %d/%d/%d/%d, starless wins %d, "
              "boosters %d%s\n",
              s.level, bot::Percent(s.winRate).c_str(), s.wins, s.runs, s.movesLeftMean, s.scoreMin, s.scoreMedian,
              s.scoreMax, s.stars[0], s.stars[1], s.stars[2], s.stars[3], s.winsWithoutStar, s.boostersUsed,
              s.errors ? (", errors: " + s.firstError).c_str() : "");
}

// ---- runs as text lines: how a worker hands its runs to the parent ----

std::string RunLine(const Played& p) {
  const bot::RunResult& r = p.result;
  std::string error = r.error;
  for (char& c : error)
    if (c == '\n' || c == '\r') c = ' ';
  std::ostringstream line;
  line << p.level << ' ' << p.seedIndex << ' ' << p.run << ' ' << r.won << ' ' << r.movesLeft << ' ' << r.movesMade
       << ' ' << r.score << ' ' << r.stars << ' ' << r.boostersUsed << ' ' << error << '\n';
  return line.str();
}

bool ReadRunLine(const std::string& line, Played& p) {
  std::istringstream in(line);
  bot::RunResult& r = p.result;
  if (!(in >> p.level >> p.seedIndex >> p.run >> r.won >> r.movesLeft >> r.movesMade >> r.score >> r.stars >>
        r.boostersUsed))
    return false;
  r.level = p.level;
  in.get();
  std::getline(in, r.error);
  return true;
}

// ---- playing ----

// Boots the game in this process and plays `levels`; false when the game did not start.
bool PlayLevels(const PlaytestOptions& o, const std::string& packs, const std::string& dataDir,
                const std::vector<int>& levels, bool progress, std::vector<Played>& out) {
  GameAppConfig config;
  config.headless = true;
  config.render = false;
  config.seed = o.seeds.front();
  config.packDir = packs;
  config.dataDir = dataDir;
  config.levelFiles = o.levelFiles;
  config.ads = o.ads;
  SetLevelFileOverrides(config.levelFiles);
  if (std::string problem; !bot::FinishTutorial(config.dataDir, &problem)) {
    std::fprintf(stderr, "playtest: %s\n", problem.c_str());
    return false;
  }
  GameApp app;
  if (!app.Boot(config)) {
    std::fprintf(stderr, "playtest: %s\n", app.Error().c_str());
    return false;
  }
  ScriptRunner runner(app);
  std::string bootError;
  if (!runner.Step(1, bootError)) {  // the start-up sequence runs in the first frame
    std::fprintf(stderr, "playtest: %s\n", bootError.c_str());
    return false;
  }
  const int total = static_cast<int>(levels.size() * o.seeds.size()) * o.runs;
  int done = 0;
  for (int level : levels)
    for (std::size_t s = 0; s < o.seeds.size(); ++s)
      for (int run = 0; run < o.runs; ++run) {
        out.push_back({level, static_cast<int>(s), run,
                       bot::PlayLevel(runner, level, o.strategy, bot::RunSeed(o.seeds[s], level, run))});
        if (progress) Progress(++done, total, level);
      }
  return true;
}

// Deals the levels out to `workers` forked processes, waits for them all and merges their
// runs; false when a worker did not finish.
bool PlayInWorkers(const PlaytestOptions& o, const std::string& packs, const std::string& dataDir,
                   const std::vector<int>& levels, std::vector<Played>& out) {
  const std::string scratch = FreshDir("linkfall-playtest-workers");
  if (scratch.empty()) return false;
  std::fflush(nullptr);
  std::vector<pid_t> pids;
  for (int w = 0; w < o.parallel; ++w) {
    std::vector<int> mine;
    for (std::size_t i = w; i < levels.size(); i += o.parallel) mine.push_back(levels[i]);
    if (mine.empty()) break;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      const std::string wdir = dataDir + "/worker" + std::to_string(w);
      std::error_code ec;
      fs::create_directories(wdir, ec);
      std::vector<Played> runs;
      const bool ok = PlayLevels(o, packs, wdir, mine, false, runs);
      std::string text;
      for (const Played& p : runs) text += RunLine(p);
      const bool written = WriteFile(scratch + "/worker" + std::to_string(w) + ".txt", text);
      if (o.progress) std::fprintf(stderr, "playtest: worker %d played %zu levels\n", w, mine.size());
      std::fflush(nullptr);
      _exit(ok && written ? 0 : 1);
    }
    pids.push_back(pid);
  }
  bool ok = true;
  for (std::size_t w = 0; w < pids.size(); ++w) {
    int status = 0;
    waitpid(pids[w], &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream in(scratch + "/worker" + std::to_string(w) + ".txt");
    for (std::string line; std::getline(in, line);) {
      Played p;
      if (ReadRunLine(line, p)) out.push_back(p);
    }
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  std::sort(out.begin(), out.end(), [](const Played& a, const Played& b) {
    return std::tie(a.level, a.seedIndex, a.run) < std::tie(b.level, b.seedIndex, b.run);
  });
  return ok;
}

// Rewrites the star list of DIR/Level<N>.json of every level that was won at least once.
bool CalibrateStars(const std::string& dir, const std::map<int, std::vector<bot::RunResult>>& byLevel) {
  bool ok = true;
  for (const auto& [level, runs] : byLevel) {
    std::vector<unsigned> wins;
    for (const bot::RunResult& r : runs)
      if (r.won && r.error.empty()) wins.push_back(r.score);
    const fs::path path = fs::path(dir) / ("Level" + std::to_string(level) + ".json");
    const std::vector<std::uint32_t> stars = bot::StarThresholds(wins);
    if (stars.empty()) {
      std::fprintf(stderr, "playtest: level %d was never won; its thresholds stay\n", level);
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto rewritten = in ? bot::WithStars(text.str(), stars) : std::nullopt;
    if (!rewritten || !WriteFile(path.string(), *rewritten)) {
      std::fprintf(stderr, "playtest: cannot rewrite the star list of %s\n", path.string().c_str());
      ok = false;
      continue;
    }
    std::printf("level %d: stars %u / %u / %u from %zu wins\n", level, stars[0], stars[1], stars[2], wins.size());
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  PlaytestOptions o;
  if (auto code = ParsePlaytestOptions(argc, argv, o)) return *code;
  const std::string packs = o.packDir.empty() ? DefaultPacks(argv[0]) : o.packDir;
  const bool tempData = o.dataDir.empty();
  const std::string dataDir = tempData ? FreshDir("linkfall-playtest") : o.dataDir;
  std::vector<int> levels;
  for (int level = o.first; level <= o.last; ++level) levels.push_back(level);

  const auto started = std::chrono::steady_clock::now();
  std::vector<Played> played;
  const bool ok = o.parallel > 1 ? PlayInWorkers(o, packs, dataDir, levels, played)
                                 : PlayLevels(o, packs, dataDir, levels, o.progress, played);
  if (tempData) {
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  if (!ok) {
    std::fprintf(stderr, "playtest: the game did not start or a worker failed\n");
    return 1;
  }
  std::map<int, std::vector<bot::RunResult>> byLevel;
  for (const Played& p : played) byLevel[p.level].push_back(p.result);
  std::vector<bot::LevelSummary> summaries;
  int errors = 0;
  for (const auto& [level, runs] : byLevel) {
    summaries.push_back(bot::Summarise(level, runs));
    errors += summaries.back().errors;
    PrintSummary(summaries.back());
  }
  bot::ReportHeader header{o.strategyName, o.runs, SeedList(o.seeds),
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
  if (!o.report.empty()) {
    const fs::path svg = fs::path(o.report).replace_extension(".svg");
    if (!WriteFile(o.report, bot::ReportMarkdown(summaries, svg.filename().string(), header)) ||
        !WriteFile(svg.string(), bot::CurveSvg(summaries))) {
      std::fprintf(stderr, "playtest: cannot write %s\n", o.report.c_str());
      return 1;
    }
  }
  if (!o.calibrateStars.empty() && !CalibrateStars(o.calibrateStars, byLevel)) return 1;
  const std::vector<int> starless = bot::LevelsWithStarlessWins(summaries);
  for (int level : starless) std::fprintf(stderr, "playtest: level %d: a win earned no star\n", level);
  for (const bot::LevelSummary& s : summaries)
    if (s.errors)
      std::fprintf(stderr, "playtest: level %d: %d of %d runs stopped: %s\n", s.level, s.errors, s.errors + s.runs,
                   s.firstError.c_str());
  std::fprintf(stderr, "playtest: %zu runs in %.1f s\n", played.size(), header.seconds);
  return errors || (!starless.empty() && o.calibrateStars.empty()) ? 1 : 0;
}
