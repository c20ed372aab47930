// playtest: plays levels at full speed in-process, through the automation runner, and
// reports per level the win rate, moves left on wins, score and star distribution and
// boosters used.
//   playtest --levels 1-120 --runs 20 --seed 7 --report docs/difficulty.md
// Exit codes: 0 every run played, 1 some run stopped on an error (see the report), 2 a bad
// command line.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game/app/game_app.hpp"
#include "game/automation/script_runner.hpp"
#include "game/bot/finished_tutorial.hpp"
#include "game/bot/playtest_report.hpp"
#include "game/config/level_file_overrides.hpp"
#include "playtest_options.hpp"

namespace fs = std::filesystem;

namespace {

// Packs of the build tree: tools live in <build>/tools, packs in <build>/packs.
std::string DefaultPacks(const char* argv0) {
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
  for (const fs::path& p : {exe.parent_path() / "packs", exe.parent_path().parent_path() / "packs"})
    if (fs::is_directory(p, ec)) return p.string();
  return "";
}

std::string FreshDataDir() {
  std::string dir = (fs::temp_directory_path() / "linkfall-playtest-XXXXXX").string();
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

void PrintSummary(const bot::LevelSummary& s) {
  std::printf("level %d: win %s (%d/%d), moves left %.1f, score %u/%u/%u, stars %d/%d/%d/%d, boosters %d%s\n",
              s.level, bot::Percent(s.winRate).c_str(), s.wins, s.runs, s.movesLeftMean, s.scoreMin, s.scoreMedian,
              s.scoreMax, s.stars[0], s.stars[1], s.stars[2], s.stars[3], s.boostersUsed,
              s.errors ? (", errors: " + s.firstError).c_str() : "");
}

}  // namespace

int main(int argc, char** argv) {
  PlaytestOptions o;
  if (auto code = ParsePlaytestOptions(argc, argv, o)) return *code;
  GameAppConfig config;
  config.headless = true;
  config.render = false;
  config.seed = o.seed;
  config.packDir = o.packDir.empty() ? DefaultPacks(argv[0]) : o.packDir;
  const bool tempData = o.dataDir.empty();
  config.dataDir = tempData ? FreshDataDir() : o.dataDir;
  config.levelFiles = o.levelFiles;
  SetLevelFileOverrides(config.levelFiles);
  if (std::string problem; !bot::FinishTutorial(config.dataDir, &problem)) {
    std::fprintf(stderr, "playtest: %s\n", problem.c_str());
    return 1;
  }
  GameApp app;
  if (!app.Boot(config)) {
    std::fprintf(stderr, "playtest: %s\n", app.Error().c_str());
    return 1;
  }
  ScriptRunner runner(app);
  std::string bootError;
  if (!runner.Step(1, bootError)) {  // the start-up sequence runs in the first frame
    std::fprintf(stderr, "playtest: %s\n", bootError.c_str());
    return 1;
  }
  const auto started = std::chrono::steady_clock::now();
  const int total = (o.last - o.first + 1) * o.runs;
  std::vector<bot::LevelSummary> summaries;
  int done = 0, errors = 0;
  for (int level = o.first; level <= o.last; ++level) {
    std::vector<bot::RunResult> runs;
    for (int run = 0; run < o.runs; ++run) {
      runs.push_back(bot::PlayLevel(runner, level, o.strategy, bot::RunSeed(o.seed, level, run)));
      if (o.progress) Progress(++done, total, level);
    }
    summaries.push_back(bot::Summarise(level, runs));
    errors += summaries.back().errors;
    if (!o.progress) PrintSummary(summaries.back());
  }
  if (o.progress)
    for (const auto& s : summaries) PrintSummary(s);
  bot::ReportHeader header{o.strategyName, o.runs, o.seed,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
  if (!o.report.empty()) {
    const fs::path svg = fs::path(o.report).replace_extension(".svg");
    if (!WriteFile(o.report, bot::ReportMarkdown(summaries, svg.filename().string(), header)) ||
        !WriteFile(svg.string(), bot::CurveSvg(summaries))) {
      std::fprintf(stderr, "playtest: cannot write %s\n", o.report.c_str());
      return 1;
    }
  }
  if (tempData) {
    std::error_code ec;
    fs::remove_all(config.dataDir, ec);
  }
  std::fprintf(stderr, "playtest: %d runs in %.1f s\n", total, header.seconds);
  return errors ? 1 : 0;
}
