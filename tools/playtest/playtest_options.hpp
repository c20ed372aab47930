// Command line of the playtest tool.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/bot/move_score.hpp"

struct PlaytestOptions {
  int first = 1, last = 1;           // levels played, inclusive
  int runs = 10;                     // runs per level
  std::vector<unsigned> seeds{1};    // session seeds; each run's seed derives from one
  int parallel = 1;                  // worker processes, each playing every n-th level
  std::string calibrateStars;        // folder of Level<N>.json whose star lists are rewritten
  bot::Strategy strategy = bot::Strategy::Greedy;
  std::string strategyName = "greedy";
  std::string report;                // Markdown report path; the chart goes beside it (.svg)
  std::string packDir;               // empty: packs beside the build's executables
  std::string dataDir;               // empty: a fresh temporary directory
  std::map<int, std::string> levelFiles;  // map number -> level file path
  std::string ads = "never";         // advert fill: the bot plays without adverts unless asked
  bool progress = true;
};

// Parses argv; a value means "exit with this code" (help, or a bad command line: 2).
std::optional<int> ParsePlaytestOptions(int argc, char** argv, PlaytestOptions& out);
