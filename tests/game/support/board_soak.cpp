/*
 * Draws random link paths on the board as it stands and checks that tile objects and cells agree.
 * RandomLegalPath shuffles the possible start cells and lets Grow lengthen each in turn until one
 * gives a usable path. CollectTiles walks the 7 by 9 cells for both checks and gathers the tiles
 * it meets, and EveryTileOnBoardOrPooled then balances that set against the pool. The board is
 * only read, and randomness comes from the caller's generator, whose state moves on with each
 * path.
 */
#include "board_soak.hpp"

#include <algorithm>
#include <set>

#include "game/board/tile_manager.hpp"

namespace {

// eng::Random as a standard random bit generator, for std::shuffle.
struct RandomBits {
  // Held by reference, so a shuffle advances the caller's generator and not a copy.
  eng::Random& rng;
  using result_type = unsigned;
  static constexpr unsigned min() { return 0; }
  static constexpr unsigned max() { return 1u << 30; }
  unsigned operator()() { return static_cast<unsigned>(rng.range(0, 1 << 30)); }
};

// Adds one random neighbour of the last cell at a time. `path` must already hold a start cell.
// There is no stepping back: when no neighbour fits, the path stays at the length it has.
void Grow(const TileManager& tiles, std::vector<CellPos>& path, int want, eng::Random& rng) {
  while (static_cast<int>(path.size()) < want) {
    const CellPos tail = path.back();
    std::vector<CellPos> next;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const CellPos c{tail.x + dx, tail.y + dy};
        // This check comes before the tile is dereferenced below, since a tail on the edge yields
        // neighbours such as x = -1.
        if ((dx == 0 && dy == 0) || !tiles.ValidCheck(c.x, c.y)) continue;
        if (std::find(path.begin(), path.end(), c) != path.end()) continue;
        if (!tiles.QueryTile(c.x, c.y)->CanFollow(*tiles.QueryTile(tail.x, tail.y))) continue;
        next.push_back(c);
      }
    if (next.empty()) return;
    // The upper end of range is excluded, so the index stays below the size; the empty case has
    // returned above.
    path.push_back(next[static_cast<std::size_t>(rng.range(0, static_cast<int>(next.size())))]);
  }
}

// One placeholder object may stand for many cells at once, so it is exempt from the rule of one
// tile per cell.
bool Placeholder(const TileManager& tiles, const BaseTile* t) {
  return t == tiles.WallPlaceholder() || t == tiles.EmptyPlaceholder();
}

// The tiles standing in cells, each once; a failure names the first cell that breaks it.
testing::AssertionResult CollectTiles(const TileManager& tiles, std::set<const BaseTile*>& seen) {
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) {
      const BaseTile* t = tiles.QueryTile(x, y);
      if (!t) return testing::AssertionFailure() << "no tile object in " << x << "," << y;
      if (Placeholder(tiles, t)) continue;
      if (t->CurState() == TileState::DELETE) return testing::AssertionFailure() << "a pooled tile in " << x << "," << y;
      if (!seen.insert(t).second) return testing::AssertionFailure() << "a tile in two cells, one at " << x << "," << y;
      const CellPos at = t->GetCellPos();
      if (at != CellPos{x, y})
        return testing::AssertionFailure() << "the tile in " << x << "," << y << " thinks it is in " << at.x << ","
                                           << at.y;
    }
  return testing::AssertionSuccess();
}

}  // namespace

std::vector<CellPos> RandomLegalPath(const TileManager& tiles, eng::Random& rng) {
  std::vector<CellPos> starts;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y)
      if (tiles.ValidCheck(x, y)) starts.push_back({x, y});
  std::shuffle(starts.begin(), starts.end(), RandomBits{rng});
  const int want = rng.range(3, 9);
  for (CellPos start : starts) {
    std::vector<CellPos> path{start};
    Grow(tiles, path, want, rng);
    // A path that got stuck early still counts from 3 cells on: with 6 wanted and 4 reached, the 4
    // are returned. An empty result means that no start reached 3 in this draw, not that the board
    // has no link.
    if (path.size() >= 3) return path;
  }
  return {};
}

testing::AssertionResult EachTileInOneCell(const TileManager& tiles) {
  std::set<const BaseTile*> seen;
  return CollectTiles(tiles, seen);
}

testing::AssertionResult EveryTileOnBoardOrPooled(const TileManager& tiles) {
  std::set<const BaseTile*> seen;
  if (testing::AssertionResult r = CollectTiles(tiles, seen); !r) return r;
  // For example, 60 tiles on the board and 5 pooled must equal 65 made; a second pool entry for
  // one tile would give 66.
  if (seen.size() + tiles.PoolSize() == tiles.TilesMade()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "a tile pooled twice, or lost: " << seen.size() << " on the board + "
                                     << tiles.PoolSize() << " pooled != " << tiles.TilesMade() << " made";
}
