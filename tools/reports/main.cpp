// reports: summarises the game's report files.
//   reports DATA_DIR      the tutorial funnel and per-level win/fail counts of
//                         DATA_DIR/analytics/events.jsonl (and its rotated files)
//   reports --file FILE   the same for one events file
// Exit codes: 0 done, 2 no such file.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "game/services/report_summary.hpp"

int main(int argc, char** argv) {
  CLI::App app{"Summarises the game's analytics report files"};
  std::string dataDir, file;
  app.add_option("data_dir", dataDir, "The game's data directory");
  app.add_option("--file", file, "One events file instead");
  CLI11_PARSE(app, argc, argv);
  const std::string path = !file.empty() ? file : dataDir + "/analytics/events.jsonl";
  if ((file.empty() && dataDir.empty()) || !std::filesystem::exists(path)) {
    std::cerr << "reports: no events file at " << path << "\n";
    return 2;
  }
  std::cout << FormatSummary(SummariseReports(path));
  return 0;
}
