/*
 * Lists the paths a player could draw by walking depth first from each linkable cell. Search
 * starts a Walk per cell, Extend grows the path one neighbour at a time, and Record keeps those
 * with enough ordinary tiles. A bit mask of used cells travels with the recursion, both to prevent
 * revisits and to recognise a cell set already found. LegalPaths, HasMove and IsLegalPath share
 * the same joining rule.
 */
#include "game/bot/move_search.hpp"

#include <cstdlib>
#include <unordered_set>

namespace bot {
namespace {

// Columns take kRows bits each, so the board must fit in 64 cells.
std::uint64_t Bit(CellPos c) { return std::uint64_t{1} << (c.x * kRows + c.y); }

// Colour after adding a cell of link colour `link` to a path of colour `colour` (-1: only
// wildcards so far); -1 when it cannot join.
int JoinColour(int colour, int link) {
  // Refusal is -2 because -1 already means a path of wildcards only.
  if (link == -1) return -2;
  if (link == kWildcard) return colour;
  if (colour == -1 || colour == link) return link;
  return -2;
}

struct Walk {
  const BotBoard& board;
  const SearchLimits& limits;
  std::vector<BotPath>& out;
  bool stopAtFirst;
  // Kept across starting cells, so a set reached again from another end is dropped.
  std::unordered_set<std::uint64_t> seen;
  std::vector<CellPos> path;
  int nodes = 0;

  bool Full() const { return static_cast<int>(out.size()) >= limits.maxPaths || (stopAtFirst && !out.empty()); }

  void Record(int colour, int ordinary, std::uint64_t mask) {
    if (ordinary < 3 || !seen.insert(mask).second) return;
    out.push_back(BotPath{path, colour, ordinary, mask});
  }

  void Extend(int colour, int ordinary, std::uint64_t mask) {
    // The step count is reset for each start, so one crowded area cannot use up the budget of the
    // others.
    if (Full() || ++nodes > limits.nodesPerStart) return;
    if (colour >= 0) Record(colour, ordinary, mask);
    if (static_cast<int>(path.size()) >= limits.maxLength) return;
    // A copy, not a reference: push_back below may move the vector's storage.
    const CellPos tail = path.back();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const CellPos next{tail.x + dx, tail.y + dy};
        if ((dx == 0 && dy == 0) || !BotBoard::Inside(next) || (mask & Bit(next))) continue;
        const BotCell& cell = board.At(next);
        const int joined = JoinColour(colour, LinkColour(cell));
        if (joined == -2) continue;
        path.push_back(next);
        Extend(joined, ordinary + (cell.kind == CellKind::Ordinary ? 1 : 0), mask | Bit(next));
        // Undoes the push so that the next neighbour extends the same path.
        path.pop_back();
        if (Full()) return;
      }
  }
};

std::vector<BotPath> Search(const BotBoard& board, const SearchLimits& limits, bool stopAtFirst) {
  std::vector<BotPath> out;
  Walk walk{board, limits, out, stopAtFirst, {}, {}, 0};
  for (int x = 0; x < kColumns && !walk.Full(); ++x)
    for (int y = 0; y < kRows && !walk.Full(); ++y) {
      const BotCell& cell = board.At({x, y});
      const int link = LinkColour(cell);
      if (link == -1) continue;
      walk.path.assign(1, CellPos{x, y});
      walk.nodes = 0;
      // A wildcard start passes -1, leaving the first coloured cell to set the path's colour.
      walk.Extend(link == kWildcard ? -1 : link, cell.kind == CellKind::Ordinary ? 1 : 0, Bit({x, y}));
    }
  return out;
}

}  // namespace

bool Touches(CellPos a, CellPos b) { return !(a == b) && std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

int LinkColour(const BotCell& cell) {
  if (!cell.Linkable()) return -1;
  if (cell.IsWildcard()) return kWildcard;
  return cell.colour >= 0 ? cell.colour : -1;
}

std::vector<BotPath> LegalPaths(const BotBoard& board, const SearchLimits& limits) {
  return Search(board, limits, false);
}

bool HasMove(const BotBoard& board) { return !Search(board, SearchLimits{}, true).empty(); }

bool IsLegalPath(const BotBoard& board, const std::vector<CellPos>& path) {
  int colour = -1, ordinary = 0;
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const CellPos c = path[i];
    // The order matters: Inside must pass before the cell is used for a bit or a board lookup.
    if (!BotBoard::Inside(c) || (mask & Bit(c)) || (i > 0 && !Touches(path[i - 1], c))) return false;
    const int joined = JoinColour(colour, LinkColour(board.At(c)));
    if (joined == -2) return false;
    colour = joined;
    mask |= Bit(c);
    if (board.At(c).kind == CellKind::Ordinary) ++ordinary;
  }
  // An empty path fails here, as its colour is still -1.
  return colour >= 0 && ordinary >= 3;
}

}  // namespace bot
