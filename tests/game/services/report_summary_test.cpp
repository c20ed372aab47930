/*
 * Writes a small log and its rotated predecessor, then checks both the counts that
 * SummariseReports gathers from the two and the text that FormatSummary makes of them.
 */
#include "game/services/report_summary.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/support/temp_dir.hpp"

namespace {

TEST(ReportSummary, CountsTheFunnelAndEachLevelAcrossRotatedFiles) {
  TempDir dir;
  const std::string path = dir.file("events.jsonl");
  std::ofstream(path + ".1") << R"({"name":"Guide_Level","properties":{"Step":"2"}})" "\n"
                             << R"({"name":"Level_Enter","properties":{"Level_ID":1}})" "\n";
  std::ofstream(path) << R"({"name":"Level_Fail","properties":{"Level_ID":1}})" "\n"
                      << "not a report\n"
                      << R"({"name":"Level_Win","properties":{"Level_ID":1}})" "\n"
                      << R"({"name":"Level_Win","properties":{"Level_ID":2}})" "\n"
                      << R"({"name":"Guide_Level","properties":{"Step":"2"}})" "\n"
                      << R"({"name":"Guide_Level","properties":{"Step":"5"}})" "\n";
  const ReportSummary s = SummariseReports(path);
  // Two lines in the rotated file and five in the current one; the broken line is counted apart
  // and does not stop the reading.
  EXPECT_EQ(s.events, 7);
  EXPECT_EQ(s.unreadable, 1);
  // Step "2" appears once in each file, so its count of 2 proves the files are added together.
  EXPECT_EQ(s.guideSteps, (std::map<int, int>{{2, 2}, {5, 1}}));
  ASSERT_EQ(s.levels.size(), 2u);
  EXPECT_EQ(s.levels.at(1).enter, 1);
  EXPECT_EQ(s.levels.at(1).win, 1);
  EXPECT_EQ(s.levels.at(1).fail, 1);
  EXPECT_EQ(s.levels.at(2).win, 1);
  const std::string text = FormatSummary(s);
  EXPECT_NE(text.find("  2: 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  1  1  1  1  0  0\n"), std::string::npos) << text;
}

}  // namespace
