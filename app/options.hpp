// Command-line options of the linkfall executable.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;              // no window, no sound device, fixed 1/60 s frames
  int frames = -1;                    // quit after this many frames (-1: run until closed)
  std::optional<uint32_t> seed;       // overrides the start-up seed
  std::string dataDir;                // saves and preferences (empty: per-user directory)
  std::string screenshot;             // PNG of the last frame
  int windowWidth = 540, windowHeight = 960;
  bool windowGiven = false;           // --window was on the command line
  std::string script;                 // automation script ("-" for standard input)
  std::vector<std::string> levelFiles;  // "N=PATH": map N reads its level file from PATH
  std::string packDir;                // where the asset packs are (empty: beside the executable)
  bool verbose = false;
  bool developer = false;
  bool skipTutorial = false;          // a new player starts past the tutorial
  std::optional<std::string> serverUrl;  // game server endpoint
  std::optional<std::string> ads;        // advert fill: always, never, every:N
  std::optional<std::string> present;    // how a window shows frames: auto, surface, texture
};

// Parses argv. Returns the exit code to leave with when the program should stop now
// (0 after --help, 2 on a bad command line, with the message already printed).
std::optional<int> parseOptions(int argc, char** argv, AppOptions& out);
