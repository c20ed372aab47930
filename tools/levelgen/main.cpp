// levelgen: writes level files from a seed and a difficulty value.
//   levelgen --levels 1-120 --out assets/configs            # the shipped set's plans
//   levelgen --level 40 --seed 9 --difficulty 0.7 --out /tmp # one level, its own values
//   levelgen --levels 1-120 --out DIR --calibrate --runs 12  # moves and stars from the bot
// A board whose opening has no move is refused and the next seed tried (the refusal is
// reported on stderr). A missing --out folder is made. Exit codes: 0 written, 1 a level
// could not be made or written, 2 a bad command line.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "game/app/game_app.hpp"
#include "game/automation/script_runner.hpp"
#include "game/bot/finished_tutorial.hpp"
#include "game/bot/level_calibrate.hpp"
#include "game/bot/level_gen.hpp"

namespace fs = std::filesystem;

namespace {

// Limit on seeds tried for one level; when all are refused, the level counts as failed.
constexpr int kSeedTries = 50;

// seed and difficulty are optional so that a given 0 differs from an option left off, in which
// case the plan's own difficulty applies.
struct Options {
  int first = 1, last = 1;
  std::optional<unsigned> seed;
  std::optional<double> difficulty;
  std::string out = ".";
  bool calibrate = false;
  int runs = 12;
  std::string packDir;
};

// Starts from the level's plan and raises the seed by one after each refusal: a plan seed of 9
// tries 9 to 58 at most. The plan is a local copy, so the caller sees only the finished config,
// not the seed that produced it.
std::optional<TileMapConfig> Make(const Options& o, int level) {
  bot::LevelPlan plan = bot::PlanFor(level, o.seed.value_or(0));
  if (o.difficulty) plan.difficulty = *o.difficulty;
  for (int t = 0; t < kSeedTries; ++t, ++plan.seed) {
    std::string why;
    if (auto config = bot::Generate(plan, why)) return config;
    std::fprintf(stderr, "levelgen: level %d seed %u refused: %s\n", level, plan.seed, why.c_str());
  }
  return std::nullopt;
}

// Looks beside the executable first, then one folder up: build/tools/levelgen tries
// build/tools/packs, then build/packs. The error_code overloads keep a path that cannot be read
// from throwing.
std::string DefaultPacks(const char* argv0) {
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
  for (const fs::path& p : {exe.parent_path() / "packs", exe.parent_path().parent_path() / "packs"})
    if (fs::is_directory(p, ec)) return p.string();
  return "";
}

// Boots the game once for all calibrations; its data lives in a scratch directory.
struct Player {
  GameApp app;
  std::unique_ptr<ScriptRunner> runner;
  std::string scratch;
  bool Boot(const std::string& packs) {
    scratch = (fs::temp_directory_path() / "linkfall-levelgen-XXXXXX").string();
    if (!mkdtemp(scratch.data())) return false;
    GameAppConfig c;
    c.headless = true;
    c.render = false;
    c.packDir = packs;
    c.dataDir = scratch + "/data";
    c.ads = "never";  // calibration plays the levels, not the adverts between them
    if (!bot::FinishTutorial(c.dataDir, nullptr) || !app.Boot(c)) return false;
    runner = std::make_unique<ScriptRunner>(app);
    std::string error;
    return runner->Step(1, error);
  }
  ~Player() {
    std::error_code ec;
    if (!scratch.empty()) fs::remove_all(scratch, ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App cli{"levelgen: level files from a seed and a difficulty"};
  std::optional<int> level;
  std::string levels;
  cli.add_option("--level", level, "one level number")->check(CLI::PositiveNumber);
  cli.add_option("--levels", levels, "a range A-B");
  cli.add_option("--seed", o.seed, "seed (default: one per level)");
  cli.add_option("--difficulty", o.difficulty, "0 (gentle) to 1 (hardest); default: the shipped curve")
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--out", o.out, "folder for Level<N>.json");
  cli.add_flag("--calibrate", o.calibrate, "set moves and stars from bot runs");
  cli.add_option("--runs", o.runs, "bot runs per tried move count")->check(CLI::PositiveNumber);
  cli.add_option("--packs", o.packDir, "asset pack directory");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? 0 : 2;
  }
  if (level) o.first = o.last = *level;
  int used = 0;
  if (!levels.empty() && (std::sscanf(levels.c_str(), "%d-%d%n", &o.first, &o.last, &used) != 2 ||
                          used != static_cast<int>(levels.size()))) {
    std::fprintf(stderr, "levelgen: --levels wants A-B, got %s\n", levels.c_str());
    return 2;
  }
  if (o.first < 1 || o.last < o.first) {
    std::fprintf(stderr, "levelgen: bad level range %d-%d\n", o.first, o.last);
    return 2;
  }
  if (std::error_code ec; !fs::create_directories(o.out, ec) && ec) {
    std::fprintf(stderr, "levelgen: cannot create %s: %s\n", o.out.c_str(), ec.message().c_str());
    return 1;
  }
  Player player;
  if (o.calibrate && !player.Boot(o.packDir.empty() ? DefaultPacks(argv[0]) : o.packDir)) {
    std::fprintf(stderr, "levelgen: the game did not start: %s\n", player.app.Error().c_str());
    return 1;
  }
  int failed = 0;
  for (int n = o.first; n <= o.last; ++n) {
    std::optional<TileMapConfig> config = Make(o, n);
    if (!config) {
      std::fprintf(stderr, "levelgen: level %d: no seed gave a board with an opening move\n", n);
      ++failed;
      continue;
    }
    const bot::LevelPlan plan = bot::PlanFor(n, o.seed.value_or(0));
    const double d = o.difficulty.value_or(plan.difficulty);
    if (o.calibrate) {
      const bot::Calibration c =
          bot::Calibrate(*player.runner, *config, bot::TargetWinRate(n, d), o.runs, plan.seed, player.scratch);
      if (!c.error.empty()) std::fprintf(stderr, "levelgen: level %d: %s\n", n, c.error.c_str());
      config = c.config;
      std::printf("level %d: %s%s%s, difficulty %.2f, moves %d, bot wins %.0f%% (target %.0f%%)\n", n,
                  bot::MechanicName(plan.primary), plan.secondary != bot::Mechanic::None ? " + " : "",
                  plan.secondary != bot::Mechanic::None ? bot::MechanicName(plan.secondary) : "", d,
                  config->limit.condition, c.winRate * 100, bot::TargetWinRate(n, d) * 100);
      std::fflush(stdout);
    }
    const fs::path path = fs::path(o.out) / ("Level" + std::to_string(n) + ".json");
    std::ofstream file(path);
    if (!(file << bot::LevelJson(*config)) || !file.flush()) {
      std::fprintf(stderr, "levelgen: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return failed ? 1 : 0;
}
