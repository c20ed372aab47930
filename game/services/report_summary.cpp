/*
 * Turns logged JSON lines into counts and prints them as text. SummariseReports parses one line at
 * a time and hands each object to Count, which files it under a tutorial step or a level;
 * FormatSummary only reads the finished counts. No state is kept between calls.
 */
#include "game/services/report_summary.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

void Count(const nlohmann::json& report, ReportSummary& s) {
  const std::string name = report.value("name", "");
  const nlohmann::json props = report.value("properties", nlohmann::json::object());
  if (name == "Guide_Level") {
    const std::string step = props.value("Step", "");
    // The step is text, and only pure digits count: "3" adds one to guideSteps[3], while "" or
    // "3a" adds nothing.
    if (!step.empty() && step.find_first_not_of("0123456789") == std::string::npos) ++s.guideSteps[std::stoi(step)];
    return;
  }
  if (!props.contains("Level_ID") || !props["Level_ID"].is_number_integer()) return;
  ReportSummary::LevelCounts& c = s.levels[props["Level_ID"].get<int>()];
  if (name == "Level_Enter") ++c.enter;
  else if (name == "Level_Win") ++c.win;
  else if (name == "Level_Fail") ++c.fail;
  else if (name == "Level_Retry") ++c.retry;
  else if (name == "Level_Quit") ++c.quit;
}

}  // namespace

ReportSummary SummariseReports(const std::string& eventsPath) {
  std::vector<std::string> files;
  for (int i = 9; i >= 1; --i) {
    const std::string rotated = eventsPath + "." + std::to_string(i);
    if (std::filesystem::exists(rotated)) files.push_back(rotated);
  }
  // Added without an existence check: a missing file fails to open and yields no lines.
  files.push_back(eventsPath);
  ReportSummary s;
  for (const std::string& f : files) {
    std::ifstream in(f);
    for (std::string line; std::getline(in, line);) {
      // The false argument makes a parse error a discarded value instead of an exception;
      // is_object then rejects it, along with valid JSON such as 12 or [].
      const nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
      if (!report.is_object()) {
        ++s.unreadable;
        continue;
      }
      ++s.events;
      Count(report, s);
    }
  }
  return s;
}

std::string FormatSummary(const ReportSummary& s) {
  std::ostringstream out;
  out << "events " << s.events;
  if (s.unreadable) out << " (" << s.unreadable << " unreadable lines skipped)";
  out << "\n\ntutorial funnel (step: installations reaching it)\n";
  // Steps with no reports are printed as 0, so the funnel has no gaps.
  for (int step = 1; step <= 13; ++step) {
    const auto it = s.guideSteps.find(step);
    out << "  " << step << ": " << (it == s.guideSteps.end() ? 0 : it->second) << "\n";
  }
  out << "\nlevel  enter  win  fail  retry  quit\n";
  for (const auto& [level, c] : s.levels)
    out << "  " << level << "  " << c.enter << "  " << c.win << "  " << c.fail << "  " << c.retry << "  " << c.quit
        << "\n";
  return out.str();
}
