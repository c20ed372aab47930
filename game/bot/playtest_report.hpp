// The playtest report: a Markdown table with one row per level (beginning
// "| <level> | <win rate>% |") and an SVG chart of the win rate per level, the
// difficulty curve, drawn as a polyline over chapter bands of 20 levels.
//
//   std::string md = bot::ReportMarkdown(summaries, "difficulty.svg", header);
//   std::string svg = bot::CurveSvg(summaries);
#pragma once
#include <string>
#include <vector>

#include "game/bot/playtest_session.hpp"

namespace bot {

struct ReportHeader {
  std::string strategy = "greedy";
  int runs = 0;
  std::string seeds = "1";  // the session seeds, comma-separated
  double seconds = 0;  // wall time the session took
};

// `chartFile`: the SVG's file name relative to the report ("" leaves the image out).
std::string ReportMarkdown(const std::vector<LevelSummary>& levels, const std::string& chartFile,
                           const ReportHeader& header);
std::string CurveSvg(const std::vector<LevelSummary>& levels);
// The levels on which some win earned no star (its first threshold is above the lowest win).
std::vector<int> LevelsWithStarlessWins(const std::vector<LevelSummary>& levels);
// "87%": the win rate rounded to a whole per cent.
std::string Percent(double rate);

}  // namespace bot
