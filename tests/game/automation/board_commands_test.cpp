// The board commands on a real board (the board fixture's display and managers): the
// tile codes of "dump board", paths drawn through the input queue, settle, tap_cell.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "eng/core/scene.hpp"
#include "game/automation/script_host.hpp"
#include "game/automation/script_runner.hpp"
#include "tests/game/board/board_fixture.hpp"

namespace automation_test {
namespace {

// The fixture's event system, fed from a queue of our own and stepped like the game.
class FixtureHost : public ScriptHost {
 public:
  // The event system belongs to the board fixture and is only borrowed. Attaching the queue makes
  // it read the input that the runner writes through Input().
  explicit FixtureHost(eng::EventSystem& events) : events_(events) { events_.attach(queue_); }
  // The event system outlives this host, so it must let go of the queue before the queue is
  // destroyed with the host.
  ~FixtureHost() override { events_.detach(); }
  // Each frame advances the scene by the same fixed step, not by real time, so the seconds a
  // command reports follow from its number of frames.
  bool Frame() override {
    eng::scene().step(eng::Clock::kFixedStep);
    ++frames_;
    return true;
  }
  eng::InputQueue& Input() override { return queue_; }
  eng::EventSystem& Events() override { return events_; }
  bool Screenshot(const std::string&, std::string&) override { return false; }
  std::string StopReason() const override { return {}; }
  uint64_t FramesRun() const override { return frames_; }

 private:
  eng::EventSystem& events_;
  eng::InputQueue queue_;
  uint64_t frames_ = 0;
};

class BoardCommands : public board_test::BoardFixture {
 protected:
  // The base comes first because it sets up the board and display that the host and runner work
  // on.
  void SetUp() override {
    BoardFixture::SetUp();
    host = std::make_unique<FixtureHost>(events);
    runner = std::make_unique<ScriptRunner>(*host);
  }
  // Taken down in reverse: the runner refers to the host, and the host detaches from the event
  // system, which must still be there.
  void TearDown() override {
    runner.reset();
    host.reset();
    BoardFixture::TearDown();
  }
  Json Run(const std::string& line) { return runner->ExecuteLine(line); }
  // Indexed as [row][column] from the top, while cells in commands are [column, row] from the
  // bottom. On this board of nine rows, cell [0,0] is tiles[8][0].
  Json Tiles() { return Run(R"({"cmd":"dump","what":"board"})")["board"]["tiles"]; }

  std::unique_ptr<FixtureHost> host;
  std::unique_ptr<ScriptRunner> runner;
};

// Boards are pictures, top row first; colours 4 and 5 alternate as filler so that no
// three of a colour touch by accident.
TEST_F(BoardCommands, DumpBoardWritesEachTileKindInItsCode) {
  Build({".0123..", "WSDrnRb", "4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545454"});
  const Json answer = Run(R"({"cmd":"dump","what":"board"})");
  const Json& board = answer["board"];
  ASSERT_EQ(board["tiles"].size(), 9u);
  EXPECT_EQ(board["tiles"][0], Json({"W", "M0", "M1", "M2", "M3", "W", "W"})) << "top row first";
  // Read letter by letter against the second picture row: W, S and D give B0 to B2, and r, n, R
  // and b give the B3 and B4 codes, some of them with a third number.
  EXPECT_EQ(board["tiles"][1], Json({"B0:1", "B1:1", "B2:1", "B3:1:2", "B3:1", "B4:1:2", "B3:1:0"}));
  EXPECT_EQ(board["tiles"][8], Json({"M4", "M5", "M4", "M5", "M4", "M5", "M4"})) << "bottom row last";
  EXPECT_EQ(board["selected"], Json::array());
  EXPECT_EQ(board["blocked"], false);
  EXPECT_EQ(answer["ok"], true) << answer.dump();
  ASSERT_EQ(board["overlays"].size(), 9u);
  EXPECT_EQ(board["overlays"][0], Json({0, 0, 0, 0, 0, 0, 0})) << "a level without sptiles has no overlay";
}

TEST_F(BoardCommands, APathOfThreeIsLinkedReleasedAndRefilled) {
  Build({"4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "0004545"});
  const Json path = Run(R"({"cmd":"path","cells":[[0,0],[1,0],[2,0]]})");
  EXPECT_EQ(path["ok"], true) << path.dump();
  EXPECT_EQ(path["linked"], Json::parse("[[0,0],[1,0],[2,0]]"));
  // The dump comes straight after the path, before any settle, so it catches the board while the
  // release still plays.
  EXPECT_EQ(Run(R"({"cmd":"dump","what":"board"})")["board"]["blocked"], true) << "the release runs";

  const Json settle = Run(R"({"cmd":"settle","timeout":10})");
  EXPECT_EQ(settle["ok"], true) << settle.dump();
  EXPECT_GT(settle["seconds"].get<double>(), 0);
  const Json tiles = Tiles();
  // The three 0 tiles in the bottom row are gone, so the tile above cell [0,0] has dropped into
  // it. That is the first 5 of the row above in the picture.
  EXPECT_EQ(tiles[8][0], "M5") << "the column fell by one";
  // E would be a cell left empty, so this covers the new tiles at the top as well as the fallen
  // ones.
  for (const Json& row : tiles)
    for (const Json& code : row) EXPECT_NE(code, "E") << "refilled: " << tiles.dump();
}

TEST_F(BoardCommands, ADiagonalPathTakesOnlyItsOwnCells) {
  // (1,0) and (0,1) share the colour, so any drag event that strays onto them shows.
  Build({"4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4505454", "0054545", "0004545"});
  // Each step goes over a corner, where a drag sampled slightly off the line would touch a
  // neighbour. A stray cell would appear as an extra entry in the linked list.
  const Json path = Run(R"({"cmd":"path","cells":[[0,0],[1,1],[2,2]]})");
  EXPECT_EQ(path["linked"], Json::parse("[[0,0],[1,1],[2,2]]")) << path.dump();
}

TEST_F(BoardCommands, APathTheRulesRefuseIsReportedAndCostsNothing) {
  // Cell [2,0] has colour 1 after two of colour 0, so the link stops at two tiles.
  Build({"4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "0014545"});
  const Json before = Tiles();
  const Json path = Run(R"({"cmd":"path","cells":[[0,0],[1,0],[2,0]]})");
  EXPECT_EQ(path["ok"], true) << "the events were delivered";
  EXPECT_EQ(path["linked"], Json::parse("[[0,0],[1,0]]")) << "the third tile is another colour";
  // Two linked tiles are too few to be released, so nothing runs and settle returns without
  // spending a frame.
  EXPECT_EQ(Run(R"({"cmd":"settle","timeout":5})")["seconds"], 0.0);
  EXPECT_EQ(Tiles(), before);
}

TEST_F(BoardCommands, SettleTimesOutNamingWhatRuns) {
  Build({"4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "0004545"});
  Run(R"({"cmd":"path","cells":[[0,0],[1,0],[2,0]]})");
  const Json settle = Run(R"({"cmd":"settle","timeout":0.05})");
  EXPECT_EQ(settle["ok"], false);
  // 0.05 seconds are three frames of 1/60 second. The release takes longer than that, so settle
  // uses up all three and reports them as the time spent.
  EXPECT_EQ(settle["seconds"], 3.0 / 60);
  EXPECT_NE(settle["error"].get<std::string>().find("input blocked"), std::string::npos) << settle.dump();
}

TEST_F(BoardCommands, SettleWaitsForTheSpecialALongPathEarned) {
  // The bottom row holds six tiles of colour 0, and the path takes them all.
  Build({"4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "0000004"});
  const Json path = Run(R"({"cmd":"path","cells":[[0,0],[1,0],[2,0],[3,0],[4,0],[5,0]]})");
  ASSERT_EQ(path["linked"].size(), 6u) << path.dump();
  const Json settle = Run(R"({"cmd":"settle","timeout":10})");
  ASSERT_EQ(settle["ok"], true) << settle.dump();
  int specials = 0;
  // A + in a code marks a special. Each comparison adds 0 or 1, so the sum counts the specials on
  // the board. Had settle returned before the new one was in place, the count would be 0.
  for (const Json& row : Tiles())
    for (const Json& code : row) specials += code.get<std::string>().find('+') != std::string::npos;
  EXPECT_EQ(specials, 1) << "the board at rest shows the new special: " << Tiles().dump();
}

TEST_F(BoardCommands, TapCellRefusesCellsWithoutATile) {
  Build({".545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545454", "5454545", "4545454"});
  // Row 8 is the top row, and its first cell is the dot in the picture. The refusal quotes the
  // cell's code, W, as the dump would write it.
  const Json wall = Run(R"({"cmd":"tap_cell","cell":[0,8]})");
  EXPECT_EQ(wall["ok"], false);
  EXPECT_NE(wall["error"].get<std::string>().find("no tile in cell [0,8] (W)"), std::string::npos) << wall.dump();
  const Json tile = Run(R"({"cmd":"tap_cell","cell":[3,4]})");
  EXPECT_EQ(tile["ok"], true) << tile.dump();
  EXPECT_TRUE(tile["hit"].is_string()) << "something on the board takes the touch";
}

}  // namespace
}  // namespace automation_test
