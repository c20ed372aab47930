/*
 * Turns per-level playtest summaries into an SVG chart and a Markdown report, both returned as
 * strings; writing them out is left to the caller. The chart places levels by their index in the
 * list, not by their number, and X and Y map index and win rate to pixels. The report only links
 * to the chart by the file name it is given, so the two can be made in either order.
 */
#include "game/bot/playtest_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bot {
namespace {

// The margins leave a plot of 896 by 304 pixels, from (48, 20) to (944, 324).
constexpr int kWidth = 960, kHeight = 360, kLeft = 48, kRight = 16, kTop = 20, kBottom = 36;
constexpr int kChapter = 20;  // levels per chapter band on the chart

std::string Fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

double X(std::size_t i, std::size_t n) {
  const double span = kWidth - kLeft - kRight;
  // A single level sits in the middle, at 496, which also avoids dividing by zero. With more, the
  // first is at 48 and the last at 944.
  return kLeft + (n <= 1 ? span / 2 : span * double(i) / double(n - 1));
}
// SVG's y grows downward, hence 1 - rate: a rate of 1 gives 20, 0.25 gives 248 and 0 gives 324.
double Y(double rate) { return kTop + (kHeight - kTop - kBottom) * (1 - rate); }

std::string StarCell(const LevelSummary& s) {
  return std::to_string(s.stars[0]) + "/" + std::to_string(s.stars[1]) + "/" + std::to_string(s.stars[2]) + "/" +
         std::to_string(s.stars[3]);
}

void Axes(std::string& svg, std::size_t n) {
  // Counting in whole percent makes the loop hit 100 exactly, giving five grid lines.
  for (int pct = 0; pct <= 100; pct += 25) {
    const std::string y = Fixed(Y(pct / 100.0), 1);
    svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + y + "\" x2=\"" + std::to_string(kWidth - kRight) +
           "\" y2=\"" + y + "\" stroke=\"#ccc\"/>\n";
    svg += "<text x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + y + "\" text-anchor=\"end\" dy=\"4\">" +
           std::to_string(pct) + "%</text>\n";
  }
  const std::string floor = Fixed(Y(0.25), 1);
  svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + floor + "\" x2=\"" + std::to_string(kWidth - kRight) +
         "\" y2=\"" + floor + "\" stroke=\"#d33\" stroke-dasharray=\"4 4\"/>\n";
  (void)n;
}

}  // namespace

std::vector<int> LevelsWithStarlessWins(const std::vector<LevelSummary>& levels) {
  std::vector<int> out;
  for (const LevelSummary& s : levels)
    if (s.winsWithoutStar > 0) out.push_back(s.level);
  return out;
}

// lround rounds halves away from zero, so 0.125 shows as 13%.
std::string Percent(double rate) { return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%"; }

std::string CurveSvg(const std::vector<LevelSummary>& levels) {
  const std::size_t n = levels.size();
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
                    std::to_string(kHeight) + "\" font-family=\"sans-serif\" font-size=\"11\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (std::size_t i = 0; i < n; ++i) {  // chapter bands, every other one shaded
    // Bands start only at a chapter's first level, such as 1, 21 or 41. A list that begins at
    // level 5 gets no band or label before 21.
    if ((levels[i].level - 1) % kChapter != 0) continue;
    // The end is found by index, which matches the chapter when the levels are consecutive, and is
    // clamped to the last entry for an unfinished chapter.
    const std::size_t end = std::min(n - 1, i + kChapter - 1);
    // Chapters count from 0 here, so levels 1 to 20 stay white and 21 to 40 are shaded.
    if (((levels[i].level - 1) / kChapter) % 2 == 1)
      svg += "<rect x=\"" + Fixed(X(i, n), 1) + "\" y=\"" + std::to_string(kTop) + "\" width=\"" +
             Fixed(X(end, n) - X(i, n), 1) + "\" height=\"" + std::to_string(kHeight - kTop - kBottom) +
             "\" fill=\"#f3f3f8\"/>\n";
    svg += "<text x=\"" + Fixed(X(i, n), 1) + "\" y=\"" + std::to_string(kHeight - 14) + "\">" +
           std::to_string(levels[i].level) + "</text>\n";
  }
  // SVG paints in document order: the grid must follow the bands to stay visible, and the curve
  // follows the grid.
  Axes(svg, n);
  std::string points;
  for (std::size_t i = 0; i < n; ++i) points += Fixed(X(i, n), 1) + "," + Fixed(Y(levels[i].winRate), 1) + " ";
  svg += "<polyline fill=\"none\" stroke=\"#2a6fdb\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
  // The title element gives each dot a tooltip with its level and rounded rate.
  for (std::size_t i = 0; i < n; ++i)
    svg += "<circle cx=\"" + Fixed(X(i, n), 1) + "\" cy=\"" + Fixed(Y(levels[i].winRate), 1) +
           "\" r=\"2.5\" fill=\"#2a6fdb\"><title>level " + std::to_string(levels[i].level) + ": " +
           Percent(levels[i].winRate) + "</title></circle>\n";
  svg += "<text x=\"" + std::to_string(kWidth / 2) + "\" y=\"" + std::to_string(kHeight - 2) +
         "\" text-anchor=\"middle\">level (bands: chapters of 20) - win rate of the bot, dashed: 25% floor</text>\n";
  return svg + "</svg>\n";
}

std::string ReportMarkdown(const std::vector<LevelSummary>& levels, const std::string& chartFile,
                           const ReportHeader& header) {
  std::string md = "# Difficulty curve\n\n";
  // The seeds arrive as one text; a comma in it means several and picks the plural.
  md += "Played by `tools/playtest` with the " + header.strategy + " strategy, " + std::to_string(header.runs) +
        " runs per level and seed, seed" + (header.seeds.find(',') == std::string::npos ? " " : "s ") +
        header.seeds + ", no boosters; " + Fixed(header.seconds, 0) +
        " s of wall time. Regenerate with `playtest --levels " + std::to_string(levels.empty() ? 0 : levels.front().level) +
        "-" + std::to_string(levels.empty() ? 0 : levels.back().level) + " --runs " + std::to_string(header.runs) +
        " --seed " + header.seeds + " --strategy " + header.strategy + " --report <file>.md`.\n\n"
        "Columns: the share of runs won; the mean moves left when the last goal fell; the final score; how many runs "
        "ended with 0, 1, 2 and 3 stars; wins that ended below the first star's threshold; boosters used; runs that stopped "
        "on an error.\n\n";
  // An empty name leaves the picture out, for a report without a chart.
  if (!chartFile.empty()) md += "![win rate per level](" + chartFile + ")\n\n";
  md += "| Level | Win rate | Moves left (wins) | Score min / median / max | Stars 0/1/2/3 | Wins without a star | "
        "Boosters | Errors |\n";
  md += "|---|---|---|---|---|---|---|---|\n";
  // The cell order must match the heading row above, as Markdown pairs them by position alone.
  for (const LevelSummary& s : levels) {
    md += "| " + std::to_string(s.level) + " | " + Percent(s.winRate) + " | " + Fixed(s.movesLeftMean, 1) + " | " +
          std::to_string(s.scoreMin) + " / " + std::to_string(s.scoreMedian) + " / " + std::to_string(s.scoreMax) +
          " | " + StarCell(s) + " | " + std::to_string(s.winsWithoutStar) + " | " + std::to_string(s.boostersUsed) + " | " + std::to_string(s.errors) + " |\n";
  }
  const std::vector<int> starless = LevelsWithStarlessWins(levels);
  if (starless.empty()) {
    md += "\nEvery win earned at least one star: on every level the first threshold is at or below the lowest "
          "winning score.\n";
  } else {
    md += "\nWins without a star on level";
    md += starless.size() > 1 ? "s" : "";
    // Joins the numbers with a space before the first and a comma before the others, as in "levels
    // 3, 8".
    for (std::size_t i = 0; i < starless.size(); ++i) md += (i ? ", " : " ") + std::to_string(starless[i]);
    md += ": the first threshold is above the lowest winning score.\n";
  }
  // Levels with errors each get a paragraph with the first message only; the table holds the
  // count.
  for (const LevelSummary& s : levels)
    if (s.errors > 0) md += "\nLevel " + std::to_string(s.level) + ": " + s.firstError + "\n";
  return md;
}

}  // namespace bot
