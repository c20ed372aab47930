// linkfall: the game in a window, or headless for tests, bots and benchmarks.
#include <cstdio>
#include <cstdlib>

#include <fstream>
#include <iostream>

#include "app/options.hpp"
#include "game/app/game_app.hpp"
#include "game/config/level_file_overrides.hpp"
#include "game/automation/script_runner.hpp"

namespace {

GameAppConfig ToConfig(const AppOptions& o) {
  GameAppConfig c;
  c.headless = o.headless;
  c.width = o.windowWidth;
  c.height = o.windowHeight;
  c.windowSizeGiven = o.windowGiven;
  c.seed = o.seed;
  c.dataDir = o.dataDir;
  c.packDir = o.packDir;
  c.verbose = o.verbose;
  c.developer = o.developer;
  c.serverUrl = o.serverUrl;
  c.ads = o.ads;
  c.present = o.present;
  for (const auto& lf : o.levelFiles) {
    // The split is at the first '=', so a path may hold more of them: "12=maps/a=b.json" gives key
    // 12 and path "maps/a=b.json". parseOptions has already refused entries without digits, '='
    // and a path.
    const auto eq = lf.find('=');
    c.levelFiles[std::atoi(lf.substr(0, eq).c_str())] = lf.substr(eq + 1);
  }
  return c;
}

// --script: answers go to standard output, so the game's own log must stay on stderr.
int RunScript(GameApp& app, const std::string& script) {
  if (script == "-") return ScriptRunner(app).Run(std::cin, std::cout);
  std::ifstream in(script);
  if (!in) {
    std::fprintf(stderr, "linkfall: cannot read the script %s\n", script.c_str());
    return 1;
  }
  return ScriptRunner(app).Run(in, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  // Tests whether a code is present, not its value, so the 0 after --help leaves here too.
  if (auto code = parseOptions(argc, argv, options)) return *code;

  const GameAppConfig config = ToConfig(options);
  // Done before Boot, so the overrides are already in place when it runs.
  SetLevelFileOverrides(config.levelFiles);
  GameApp app;
  if (!app.Boot(config)) {
    std::fprintf(stderr, "linkfall: %s\n", app.Error().c_str());
    return app.BootExitCode();
  }
  // With a script, --frames plays no part: the script alone drives the game.
  int code = options.script.empty() ? app.Run(options.frames) : RunScript(app, options.script);
  std::string shotError;
  if (!options.screenshot.empty() && !app.Screenshot(options.screenshot, &shotError)) {
    std::fprintf(stderr, "linkfall: cannot write the screenshot %s: %s\n", options.screenshot.c_str(), shotError.c_str());
    // A failed screenshot turns a 0 into 1 but keeps a non-zero code from the run.
    code = code ? code : 1;
  }
  if (app.Failed()) std::fprintf(stderr, "linkfall: %s\n", app.Error().c_str());
  return code;
}
