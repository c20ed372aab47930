// The in-game counters keep step with what the player sees, watched frame by frame through
// the whole game: the moves counter drops in the frame the finger lifts; a goal counter
// drops only as the pieces flying to it land, one piece at a time, and ends on the count
// the level holds; no piece is left over the board once new tiles fall into its cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/ui/text.hpp"
#include "game/board/tile_manager.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/item_goal.hpp"
#include "game/presentation/tween_ui.hpp"
#include "game_run_fixture.hpp"

namespace level_test {
namespace {

constexpr int kMap = 2;  // no tutorial on level 2

class Counters : public GameRunTest {
 protected:
  static std::string Moves() { return GamePad::Instace()->lab_Step.get()->text(); }
  static int GoalShown() { return GamePad::Instace()->m_goals[0].get()->Count; }
  int GoalLeft() { return Dump("level")["level"]["goals"]["1_0"]; }
  // Flying board pieces still within a cell of one of `cells` (where they started).
  static int PiecesOnTheirCells(const std::vector<CellPos>& cells) {
    const TileManager& tm = TileManager::instance();
    const float cell = eng::Vec2::distance(tm.CellWorldPosition({0, 0}), tm.CellWorldPosition({1, 0}));
    int n = 0;
    const eng::Object* layer = GamePad::Instace()->TweenUIObj();
    for (std::size_t i = 0; i < layer->childCount(); ++i)
      if (const eng::Object* o = layer->child(i); o->name() == "fly tile" && o->activeSelf())
        for (CellPos c : cells)
          if (eng::Vec2::distance(o->position(), tm.CellWorldPosition(c)) < cell) {
            ++n;
            break;
          }
    return n;
  }
  void Frame() { Run(R"({"cmd":"wait","seconds":0.0167})"); }  // one frame
};

TEST_F(Counters, MovesDropAtTheReleaseAndAGoalAsEachPieceLands) {
  WriteLevel(kMap, {.moves = 5, .goals = {{1, 0, 40}}, .bubbles = {}});
  Boot();
  StartLevel(kMap);
  ASSERT_EQ(Moves(), "5");
  ASSERT_EQ(GoalShown(), 40);

  Json cells = Json::array();
  std::vector<CellPos> path;
  for (int x = 0; x < 5; ++x) {
    cells.push_back({x, 0});
    path.push_back({x, 0});
  }
  const Json answer = Run(R"({"cmd":"path","cells":)" + cells.dump() + "}");  // ends with the lift's frame
  ASSERT_EQ(answer["linked"].size(), 5u);
  EXPECT_EQ(Moves(), "4") << "the moves counter drops as the finger lifts";

  std::vector<int> shown{GoalShown()};
  int reportedAt = -1, shownAt = -1, fellAt = -1;
  bool hole = false;
  for (int frame = 0; frame < 180; ++frame) {
    Frame();
    if (reportedAt < 0 && GoalLeft() == 35) reportedAt = frame;
    if (GoalShown() != shown.back()) {
      shown.push_back(GoalShown());
      shownAt = frame;
    }
    const bool empty = Dump("board")["board"]["tiles"][8][0] == "E";
    if (hole && !empty && fellAt < 0) {
      fellAt = frame;
      EXPECT_EQ(PiecesOnTheirCells(path), 0) << "pieces still sit where tiles fall in";
    }
    hole = hole || empty;
  }
  ASSERT_GE(reportedAt, 0) << "the level never counted the five tiles";
  ASSERT_GE(fellAt, 0) << "no tile fell into the emptied cells";
  EXPECT_EQ(shown, (std::vector<int>{40, 35})) << "the five pieces land together";
  EXPECT_GT(shownAt, reportedAt) << "the counter waits for its pieces";
  EXPECT_EQ(GoalShown(), GoalLeft());
  EXPECT_EQ(Moves(), "4");
}

}  // namespace
}  // namespace level_test
