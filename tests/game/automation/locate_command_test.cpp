// locate on the real game: the points it names are where a finger takes the tile or the
// button, so a driver of real touches (the browser test) can aim with them.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/level/game_run_fixture.hpp"

namespace {

class LocateTest : public level_test::GameRunTest {
 protected:
  // Takes column and row, counted from the bottom left as in the path command, and returns the
  // whole answer, from which the tests read the at, pixel and output fields.
  Json Locate(int x, int y) {
    return Run(R"({"cmd":"locate","cell":[)" + std::to_string(x) + "," + std::to_string(y) + "]}");
  }
  // Puts the located point into the command exactly as locate gave it, so the test fails if the
  // two commands do not share one coordinate space.
  void Pointer(const char* event, const Json& at) {
    Run(std::string(R"({"cmd":"pointer","event":")") + event + R"(","at":)" + at.dump() + "}");
  }
};

TEST_F(LocateTest, APathThroughTheLocatedCellsIsTheOneTheBoardTakes) {
  WriteLevel(1, {});
  Boot();
  StartLevel(1);
  const Json first = Locate(0, 0), second = Locate(1, 1), third = Locate(2, 1);
  Pointer("down", first["at"]);
  Pointer("drag", second["at"]);
  Pointer("drag", third["at"]);
  // Read while the pointer is still down, since the selection belongs to a path in progress. The
  // path has one diagonal and one sideways step.
  EXPECT_EQ(Dump("board")["board"]["selected"], Json::parse("[[0,0],[1,1],[2,1]]"));
  Pointer("up", third["at"]);
  Settle();
  EXPECT_EQ(Dump("level")["level"]["step"], 4) << "the released path cost a move";
}

TEST_F(LocateTest, PixelsAreOnTheOutputWithColumnsRightwardAndRowsUpward) {
  WriteLevel(1, {});
  Boot();
  StartLevel(1);
  // The two opposite corners of the board of seven columns and nine rows. If both lie inside the
  // output, the cells between them do too.
  const Json low = Locate(0, 0), high = Locate(6, 8);
  const Json output = low["output"];
  EXPECT_EQ(output, Json::parse("[540,960]"));
  for (const Json& p : {low["pixel"], high["pixel"]}) {
    EXPECT_GT(p[0].get<double>(), 0);
    EXPECT_LT(p[0].get<double>(), output[0].get<double>());
    EXPECT_GT(p[1].get<double>(), 0);
    EXPECT_LT(p[1].get<double>(), output[1].get<double>());
  }
  EXPECT_GT(high["pixel"][0].get<double>(), low["pixel"][0].get<double>());
  EXPECT_LT(high["pixel"][1].get<double>(), low["pixel"][1].get<double>()) << "pixel rows run downward";
}

TEST_F(LocateTest, AButtonIsLocatedWhereATapWouldPressItAndNotWhereNothingReaches) {
  WriteLevel(1, {});
  Boot();
  const Json start = Run(R"({"cmd":"locate","target":"btnStartGame"})");
  Pointer("click", start["at"]);
  Run(R"({"cmd":"wait","seconds":0.5})");
  EXPECT_EQ(Dump("ui")["ui"]["active"], "wndstart") << "the start panel opened from a click at the located point";
  // The settings button is still in the lobby, but the start panel now lies over it. The false
  // passed to Run goes with commands that are meant to be refused.
  const Json covered = Run(R"({"cmd":"locate","target":"btnSetting"})", false);
  EXPECT_NE(covered.value("error", std::string()).find("covered"), std::string::npos) << covered.dump();
  Run(R"({"cmd":"locate"})", false);
  // Columns run from 0 to 6, so 7 is the first one past the edge. The line before names neither a
  // cell nor a target.
  Run(R"({"cmd":"locate","cell":[7,0]})", false);
}

}  // namespace
