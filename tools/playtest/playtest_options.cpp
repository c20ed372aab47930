/*
 * Fills a PlaytestOptions from argv in two stages. CLI11 first writes most values straight into
 * the struct and checks simple ranges; the code after the parse then handles what needs a second
 * look: the level range, the advert text, the N=PATH pairs and the strategy. An empty return means
 * the options are complete; after a returned code they may be half filled.
 */
#include "playtest_options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <vector>

#include "game/services/house_ad_provider.hpp"

std::optional<int> ParsePlaytestOptions(int argc, char** argv, PlaytestOptions& out) {
  CLI::App app{"playtest: the bot plays levels in-process through the automation runner"};
  std::optional<int> level;
  std::string levels, strategy = "greedy";
  std::vector<std::string> files;
  bool quiet = false;
  app.add_option("--level", level, "one level")->check(CLI::PositiveNumber);
  app.add_option("--levels", levels, "a range of levels, A-B");
  app.add_option("--runs", out.runs, "runs per level")->check(CLI::PositiveNumber);
  // Seeds multiply the work: --runs 40 --seed 11,12,13 plays 120 runs of each level.
  app.add_option("--seed", out.seeds, "session seed, or a comma-separated list: every seed plays --runs runs")
      ->delimiter(',');
  app.add_option("--parallel", out.parallel, "worker processes (levels are dealt out among them)")
      ->check(CLI::Range(1, 64));
  app.add_option("--calibrate-stars", out.calibrateStars,
                 "rewrite the star thresholds of DIR/Level<N>.json from the winning scores of these runs");
  app.add_option("--strategy", strategy, "greedy or random")->check(CLI::IsMember({"greedy", "random"}));
  app.add_option("--report", out.report, "write a Markdown report here, its chart beside it as .svg");
  app.add_option("--packs", out.packDir, "asset pack directory");
  app.add_option("--data-dir", out.dataDir, "saved data directory (default: a fresh temporary one)");
  app.add_option("--level-file", files, "N=PATH: map N reads its level file from PATH");
  app.add_option("--ads", out.ads, "advert fill: always, never (default) or every:N");
  app.add_flag("--quiet", quiet, "no progress bar");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help also arrives as a ParseError, with exit code 0; other CLI11 codes become 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (level) out.first = out.last = *level;
  int used = 0;
  // %n is not counted in sscanf's result, so used must equal the length to reject trailing text:
  // 1-120x reads two numbers but stops at 5 of 6 characters. Being read after --level, this range
  // wins when both are given.
  if (!levels.empty() && (std::sscanf(levels.c_str(), "%d-%d%n", &out.first, &out.last, &used) != 2 ||
                          used != static_cast<int>(levels.size()))) {
    std::fprintf(stderr, "playtest: --levels wants A-B, got %s\n", levels.c_str());
    return 2;
  }
  if (out.first < 1 || out.last < out.first) {
    std::fprintf(stderr, "playtest: bad level range %d-%d\n", out.first, out.last);
    return 2;
  }
  if (!AdAvailability::FromText(out.ads)) {
    std::fprintf(stderr, "playtest: --ads wants always, never or every:N with N at least 1, got %s\n", out.ads.c_str());
    return 2;
  }
  for (const std::string& f : files) {
    const auto eq = f.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "playtest: --level-file wants N=PATH, got %s\n", f.c_str());
      return 2;
    }
    // Splitting at the first = lets a path contain one; a repeated N keeps its last path.
    out.levelFiles[std::atoi(f.substr(0, eq).c_str())] = f.substr(eq + 1);
  }
  out.strategyName = strategy;
  out.strategy = strategy == "random" ? bot::Strategy::Random : bot::Strategy::Greedy;
  out.progress = !quiet;
  return std::nullopt;
}
