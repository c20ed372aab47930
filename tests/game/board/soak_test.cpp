// A bounded soak: 2 000 random legal moves (and now and then a booster) on boards with
// every barrier and overlay kind, on the fixed clock. Between frames every cell holds a
// tile or a placeholder, no cell holds a pooled tile and no tile stands in two cells
// (board_soak.hpp, shared with the whole-game soak); after every move the board
// settles with input free, no tile stands in two cells and every tile ever made is either
// on the board or in the pool, once (a tile recycled twice would be handed out twice).
#include <gtest/gtest.h>

#include "eng/core/random.hpp"
#include "game/board/board_links.hpp"
#include "game/board/special_tile_manager.hpp"
#include "release_fixture.hpp"
#include "tests/game/support/board_soak.hpp"

namespace board_test {
namespace {

constexpr int kMoves = 2000;
constexpr int kMovesPerBoard = 125;

class Soak : public ReleaseFixture {
 protected:
  bool Run(int maxFrames) {
    int quiet = 0;
    for (int i = 0; i < maxFrames; ++i) {
      EXPECT_TRUE(EachTileInOneCell(tiles()));  // checked between frames
      if (HasFailure()) return false;
      TileManager& tm = tiles();
      const bool busy = tm.ReleaseRunning() || tm.InputBlocked() || tm.CheckHasDrop() || tm.RocketsFlying() ||
                        SpecialTileManager::instance().Busy();
      quiet = busy ? 0 : quiet + 1;
      if (quiet > 2) return true;
      Step();
    }
    return false;
  }
};

// Every barrier kind (box, scrap, duck, colour barrier, rocket, a kind without a name,
// several hit points) and every overlay (bubbles, honey), walls and holes in the shape.
const std::vector<std::vector<std::string>> kBoards = {
    {"???????", "?W?S?R?", "???????", "?D???D?", "???????", "?r?b?n?", "???????", "?x?y???", "???????"},
    {"..???..", ".?????.", "???W???", "??RDR??", "?S???S?", "???????", "?r???b?", ".?????.", "..???.."},
    {"???????", "???????", "WWW?WWW", "???????", "?D?D?D?", "???????", "RRR?SSS", "???????", "???????"},
};
const std::vector<std::vector<std::string>> kOverlays = {
    {"0000000", "0000000", "0B000B0", "0000000", "00H0000", "0000000", "0B0H0B0", "0000000", "0000000"},
    {"0000000", "0HHH000", "0000000", "0000000", "000B000", "0000000", "0000HH0", "0000000", "0000000"},
    {"B0B0B0B", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000", "00HHH00", "0000000"},
};

TEST_F(Soak, TwoThousandRandomMoves) {
  codes = {{'x', "2_4"}, {'y', "3_6"}, {'?', "1"}, {'R', "6_2_1"}};
  codes['9'] = "9_2";  // a kind without a name
  eng::Random rng;
  rng.setSeed(20261223);
  boardLinks().armedItemSkill = [] { return ItemSkill::DeleteOneTile; };
  int moves = 0, boosters = 0, boards = 0;
  while (moves < kMoves) {
    const std::size_t b = static_cast<std::size_t>(boards++) % kBoards.size();
    overlays = kOverlays[b];
    std::vector<std::string> picture = kBoards[b];
    if (boards % 2 == 0) picture[4][3] = '9';
    GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);  // as the level does between boards
    Build(picture);
    for (int m = 0; m < kMovesPerBoard && moves < kMoves; ++m, ++moves) {
      SCOPED_TRACE(testing::Message() << "move " << moves << " on board " << b);
      std::vector<CellPos> path = RandomLegalPath(tiles(), rng);
      if (path.empty() || rng.range(0, 40) == 0) {
        // A booster instead: remove one random tile, recolour a colour, or reshuffle.
        ++boosters;
        const int kind = rng.range(0, 3);
        BaseTile* t = At(rng.range(0, 7), rng.range(0, 9));
        if (kind == 0) tiles().DeleteOneTile(t);
        else if (kind == 1) tiles().ClearSameColor(t);
        else tiles().RefreshAllTile(true);
      } else {
        Swipe(path);
      }
      ASSERT_TRUE(Run(3600)) << "the board never settled";
      ASSERT_FALSE(tiles().InputBlocked()) << "input left blocked";
      EXPECT_TRUE(EveryTileOnBoardOrPooled(tiles()));
      if (HasFailure()) return;
    }
  }
  EXPECT_EQ(moves, kMoves);
  EXPECT_GT(boosters, 0);
  EXPECT_GT(steps, kMoves / 2) << "most moves were counted paths";
}

}  // namespace
}  // namespace board_test
