// The bot's path search against the board's own link rules: every path it proposes on a
// small fixed board is taken cell by cell by TileManager, and the search finds exactly the
// moves a player has (no more, no fewer) on boards where they can be counted by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "game/automation/board_state.hpp"
#include "game/board/board_fixture.hpp"
#include "game/board/board_links.hpp"
#include "game/bot/move_search.hpp"
#include "game/config/tile_map_config.hpp"

namespace {

using board_test::BoardFixture;

struct SearchCase {
  const char* what;
  std::vector<std::string> picture;  // the board fixture's picture codes
  int moves;                         // distinct cell sets a player can clear
};

// Boards of walls with a few tiles, so the moves can be counted by hand.
const std::vector<SearchCase> kCases = {
    {"three in a row",
     {".......", ".......", ".......", ".......", ".222...", ".......", ".......", ".......", "......."}, 1},
    {"a diagonal chain of three",
     {".......", ".......", ".......", "...2...", "..2....", ".2.....", ".......", ".......", "......."}, 1},
    {"two of a colour are no move",
     {".......", ".......", ".......", ".......", ".22.33.", ".......", ".......", ".......", "......."}, 0},
    {"four in a row: the four and both threes",
     {".......", ".......", ".......", ".......", ".2222..", ".......", ".......", ".......", "......."}, 3},
    {"a square of four: the four and four threes",
     {".......", ".......", ".......", "..22...", "..22...", ".......", ".......", ".......", "......."}, 5},
    {"scrap and two tiles are no move",
     {".......", ".......", ".......", ".......", ".2S2...", ".......", ".......", ".......", "......."}, 0},
    {"scrap between three of a colour",
     {".......", ".......", ".......", ".......", ".22S2..", ".......", ".......", ".......", "......."}, 1},
    {"a red barrier joins red tiles",
     {".......", ".......", ".......", ".......", ".22r2..", ".......", ".......", ".......", "......."}, 1},
    {"a wooden box breaks the row",
     {".......", ".......", ".......", ".......", ".22W22.", ".......", ".......", ".......", "......."}, 0},
    {"a blue barrier does not join red",
     {".......", ".......", ".......", ".......", ".22b2..", ".......", ".......", ".......", "......."}, 0},
    {"a mixed board",
     {"0123450", "3450123", "0123450", "3450123", "0123450", "3450123", "0123450", "3450123", "0123450"}, 0},
};

class BotSearch : public BoardFixture {
 protected:
  bot::BotBoard Read() const { return bot::BotBoard::FromDump(BoardTiles(), nullptr); }
  // True when the board takes every cell of the path, in order, as one selection.
  bool BoardTakes(const bot::BotPath& path) {
    bool all = true;
    for (CellPos c : path.cells) all = tiles().SelectTile(c) && all;
    all = all && tiles().GetSelectCount() == static_cast<int>(path.cells.size());
    tiles().CancelAllSelect();
    return all;
  }
};

TEST_F(BotSearch, FindsExactlyThePlayersMoves) {
  for (const SearchCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Build(c.picture);
    const std::vector<bot::BotPath> paths = bot::LegalPaths(Read());
    EXPECT_EQ(static_cast<int>(paths.size()), c.moves);
    std::set<std::uint64_t> sets;
    for (const bot::BotPath& p : paths) {
      EXPECT_TRUE(sets.insert(p.mask).second) << "a cell set proposed twice";
      EXPECT_TRUE(BoardTakes(p));
    }
    GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  }
}

TEST_F(BotSearch, EveryProposalOnRandomBoardsIsTakenByTheBoard) {
  const std::vector<std::string> random(9, "???????");
  const std::vector<std::string> barriers = {"??S????", "?W??r??", "???????", "?R??S??", "???????",
                                             "??W??W?", "???r???", "?S?????", "???????"};
  int proposals = 0;
  for (const auto* picture : {&random, &barriers})
    for (int board = 0; board < 4; ++board) {
      Build(*picture);
      const bot::BotBoard b = Read();
      bot::SearchLimits limits;
      limits.maxPaths = 300;  // each check drives the board's selection, highlight and line
      for (const bot::BotPath& p : bot::LegalPaths(b, limits)) {
        ++proposals;
        ASSERT_TRUE(bot::IsLegalPath(b, p.cells));
        ASSERT_TRUE(BoardTakes(p)) << "path of " << p.cells.size() << " from (" << p.cells[0].x << ","
                                   << p.cells[0].y << ")";
      }
      GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
    }
  EXPECT_GT(proposals, 0);
}

TEST(BotBoardCodes, DumpCodesReadAsCells) {
  struct Case {
    const char* code;
    bot::CellKind kind;
    int colour, skill, barrier, hp;
  };
  const Case cases[] = {
      {"W", bot::CellKind::Wall, -1, 0, -1, 0},      {"E", bot::CellKind::Empty, -1, 0, -1, 0},
      {"M3", bot::CellKind::Ordinary, 3, 0, -1, 0},  {"M2+1", bot::CellKind::Ordinary, 2, 1, -1, 0},
      {"B0:2", bot::CellKind::Barrier, -1, 0, 0, 2}, {"B3:1:4", bot::CellKind::Barrier, 4, 0, 3, 1},
      {"Mx", bot::CellKind::Wall, -1, 0, -1, 0},     {"B1", bot::CellKind::Wall, -1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const bot::BotCell cell = bot::BotBoard::ReadCode(c.code);
    EXPECT_EQ(cell.kind, c.kind);
    EXPECT_EQ(cell.colour, c.colour);
    EXPECT_EQ(cell.skill, c.skill);
    EXPECT_EQ(cell.barrier, c.barrier);
    EXPECT_EQ(cell.hp, c.hp);
  }
}

TEST(BotSearchOverlays, HoneyCellsNeverJoinAPath) {
  TileMapConfig config;
  config.tileMap.assign(9, std::vector<std::string>(7, ""));
  config.sptiles.assign(9, std::vector<int>(7, 0));
  for (int x = 1; x <= 3; ++x) config.tileMap[4][x] = "1_0_2";
  EXPECT_EQ(bot::LegalPaths(bot::BotBoard::FromLevel(config)).size(), 1u);
  config.sptiles[4][2] = 2;  // honey over the middle tile
  EXPECT_TRUE(bot::LegalPaths(bot::BotBoard::FromLevel(config)).empty());
  config.sptiles[4][2] = 1;  // a bubble does not block
  EXPECT_EQ(bot::LegalPaths(bot::BotBoard::FromLevel(config)).size(), 1u);
}

}  // namespace
