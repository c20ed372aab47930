// What the report files say about play: how far players got in the tutorial and how each
// level went. Reads events.jsonl and its rotated files (oldest first); a line that is not
// a report is counted as unreadable and skipped.
//
//   ReportSummary s = SummariseReports(dataDir + "/analytics/events.jsonl");
//   std::cout << FormatSummary(s);
#pragma once
#include <map>
#include <string>

struct ReportSummary {
  std::map<int, int> guideSteps;  // tutorial step -> times reported ("Guide_Level")
  struct LevelCounts {
    int enter = 0, win = 0, fail = 0, retry = 0, quit = 0;
  };
  std::map<int, LevelCounts> levels;  // "Level_ID" -> counts of its level events
  int events = 0, unreadable = 0;
};

ReportSummary SummariseReports(const std::string& eventsPath);
std::string FormatSummary(const ReportSummary& summary);
