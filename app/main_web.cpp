// linkfall in a browser (the WebAssembly build). The page has mounted the data folder
// from the browser's storage at /data and put the asset packs in /packs before main runs
// (web/shell.html). Frames come from the page's animation frames; the automation commands
// come from the page's linkfall.command(json), with the same answers as --script.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/platform/web.hpp"
#include "game/app/game_app.hpp"
#include "game/automation/script_runner.hpp"

int main() {
  GameAppConfig config;
  config.width = 390;  // the page's canvas size decides; this is only the first guess
  config.height = 844;
  config.dataDir = "/data";
  config.packDir = "/packs";
  config.pacedByCaller = true;
  config.barsContinueCanvas = true;  // a phone's screen is rarely the canvas's shape
  // ?seed=N repeats a run's boards (tests); otherwise the seed is the clock's, as on the desktop.
  const std::string seed = eng::web::pageParameter("seed");
  if (!seed.empty()) config.seed = static_cast<uint32_t>(std::strtoul(seed.c_str(), nullptr, 10));
  // The game and its runner live as long as the page: main returns while frames go on.
  auto* app = new GameApp;
  if (!app->Boot(config)) {
    std::fprintf(stderr, "linkfall: %s\n", app->Error().c_str());
    eng::web::stop(app->Error());
    return 1;
  }
  auto* runner = new ScriptRunner(*app);
  eng::web::setCommandHandler([runner](const std::string& text) {
    const Json answer = runner->ExecuteLine(text);
    return answer.is_null() ? std::string("null") : answer.dump();
  });
  eng::web::runFrames([app](bool draw) { return app->Frame(draw); });
  return 0;
}
