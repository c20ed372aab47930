/*
 * Turns the command line into an AppOptions and decides whether the program goes on. CLI11 first
 * fills the fields and applies the checks attached to single options; the code after the parse
 * then tests the window size, the form of level files, the advert text and the pairing of --script
 * with --headless. The first failure prints its message and returns 2, so the caller only has to
 * leave with the code it gets.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

#include "eng/platform/window.hpp"
#include "game/services/house_ad_provider.hpp"
#include "game/version.hpp"

namespace {

// The whole text must match, and at most five digits a side keep std::stoi far from overflow.
// "540x960" gives 540 and 960; "50x960" has the right form but fails the lower bound of 64. By
// then w and h are already overwritten, so use them only after a true result.
bool parseWindowSize(const std::string& text, int& w, int& h) {
  static const std::regex form(R"((\d{2,5})x(\d{2,5}))");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return false;
  w = std::stoi(m[1]);
  h = std::stoi(m[2]);
  return w >= 64 && h >= 64 && w <= eng::kMaxWindowSide && h <= eng::kMaxWindowSide;
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App app{std::string(game::kGameName) + " " + game::kVersion +
               " - a link puzzle game: drag a path through same-coloured tiles."};
  app.set_version_flag("--version", std::string(game::kGameName) + " " + game::kVersion, "Print the version and exit");
  std::string window;
  app.add_flag("--headless", out.headless, "No window and no sound device; fixed 1/60 s frames, as fast as possible");
  // The check refuses negative numbers, so the default of -1, run until closed, is reached only by
  // leaving the option out.
  app.add_option("--frames", out.frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", out.seed, "Seed for the random generator (default: seconds of the UTC time)");
  app.add_option("--data-dir", out.dataDir, "Directory for saves and preferences (default: per-user data directory)");
  app.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE");
  app.add_option("--window", window, "Window size WxH (default 540x960)");
  app.add_option("--script", out.script, "Run automation commands from FILE (- for standard input); needs --headless");
  app.add_option("--level-file", out.levelFiles, "N=PATH: map number N reads its level file from PATH (repeatable)");
  app.add_option("--packs", out.packDir, "Directory that holds the asset packs");
  app.add_flag("--verbose", out.verbose, "Print info messages of the log too");
  app.add_flag("--developer", out.developer, "Show the developer controls (lobby gold button, developer panel)");
  app.add_flag("--skip-tutorial", out.skipTutorial,
               "A new player starts past the tutorial (scripted runs and QA; the tutorial's mask covers the board)");
  app.add_option("--server", out.serverUrl, "Game server endpoint URL (default: the development server http://127.0.0.1:9527/tile)");
  app.add_option("--ads", out.ads, "Advert fill: always, never or every:N (default: the stored setting, else always)");
  app.add_option("--present", out.present,
                 "How the window shows frames: auto, surface (the window's framebuffer) or texture (a GPU "
                 "renderer); default: the stored setting, else auto")
      ->check(CLI::IsMember({"auto", "surface", "texture"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "linkfall: %s\nRun 'linkfall --help' for the options.\n", e.what());
    return 2;
  }
  out.windowGiven = !window.empty();
  if (!window.empty() && !parseWindowSize(window, out.windowWidth, out.windowHeight)) {
    std::fprintf(stderr, "linkfall: --window wants WxH with both from 64 to %d, e.g. 540x960 (got '%s')\n",
                 eng::kMaxWindowSide, window.c_str());
    return 2;
  }
  // At least one digit, '=' and a non-empty path: "7=" is refused, "7=a=b" passes. ToConfig relies
  // on this when it splits the entry.
  static const std::regex levelForm(R"(\d+=.+)");
  for (auto& lf : out.levelFiles) {
    if (!std::regex_match(lf, levelForm)) {
      std::fprintf(stderr, "linkfall: --level-file wants N=PATH (got '%s')\n", lf.c_str());
      return 2;
    }
  }
  if (out.ads && !AdAvailability::FromText(*out.ads)) {
    std::fprintf(stderr, "linkfall: --ads wants always, never or every:N with N at least 1 (got '%s')\n",
                 out.ads->c_str());
    return 2;
  }
  // Tested after the parse, so the two options may come in either order.
  if (!out.script.empty() && !out.headless) {
    std::fprintf(stderr, "linkfall: --script runs only with --headless\n");
    return 2;
  }
  // An empty result means carry on; returning 0 here would end the program at once.
  return std::nullopt;
}
