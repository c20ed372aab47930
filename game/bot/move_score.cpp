/*
 * Rates candidate paths against the goals still open and picks one. ChoosePath either draws at
 * random or calls ScorePath on the candidates; ScorePath adds up the path's own cells, then the
 * neighbours it affects and the ducks it lets fall. Goal keys link everything: ReadGoals takes
 * them from the game's answer and CellGoalKey builds the same form from a cell.
 */
#include "game/bot/move_score.hpp"

#include <nlohmann/json.hpp>

namespace bot {
namespace {

constexpr double kGoalTile = 10;
constexpr double kGoalBarrier = 18;
constexpr double kBarrierHit = 4;     // a goal barrier worn down without breaking
constexpr double kBubble = 12;
constexpr double kBoxNearby = 9;
constexpr double kDuckFall = 6;       // per removed cell under a goal duck
constexpr double kHoneyBroken = 5;
constexpr double kSpecialMade = 14;   // six tiles or more
constexpr double kSpecialFired = 9;
constexpr double kPerTile = 1;
constexpr double kLowRow = 0.05;

int Wanted(const Goals& goals, const std::string& key) {
  // find leaves the map unchanged and makes an absent goal count as 0.
  const auto it = goals.find(key);
  return it == goals.end() ? 0 : it->second;
}

// The bit position must match Bit in the move search, which built the mask. c must be on the
// board, or the shift is meaningless.
bool InPath(const BotPath& path, CellPos c) { return (path.mask >> (c.x * kRows + c.y)) & 1u; }

// Wooden boxes and honey beside the path (four sides), each counted once.
double NeighbourValue(const BotPath& path, const BotBoard& board, const Goals& goals) {
  // One bit per cell already looked at, so a box touching three path cells is paid once.
  std::uint64_t counted = 0;
  double value = 0;
  const bool wantBoxes = Wanted(goals, "2_0") > 0;
  for (const CellPos c : path.cells) {
    const CellPos sides[4] = {{c.x, c.y + 1}, {c.x, c.y - 1}, {c.x - 1, c.y}, {c.x + 1, c.y}};
    for (const CellPos n : sides) {
      if (!BotBoard::Inside(n) || InPath(path, n)) continue;
      const std::uint64_t bit = std::uint64_t{1} << (n.x * kRows + n.y);
      if (counted & bit) continue;
      counted |= bit;
      const BotCell& cell = board.At(n);
      // Boxes outside the goals still earn 2, a small push towards opening the board.
      if (cell.IsBarrier(BarrierKind::WoodBox)) value += wantBoxes ? kBoxNearby : 2;
      if (cell.overlay == Overlay::Honey) value += kHoneyBroken;
    }
  }
  return value;
}

// Ducks above removed cells of their column fall by that many cells.
double DuckValue(const BotPath& path, const BotBoard& board, const Goals& goals) {
  if (Wanted(goals, "2_2") <= 0) return 0;
  double value = 0;
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y) {
      if (!board.At({x, y}).IsBarrier(BarrierKind::Duck)) continue;
      // A duck with three removed cells beneath it earns 18.
      for (int below = 0; below < y; ++below)
        if (InPath(path, {x, below})) value += kDuckFall;
    }
  return value;
}

}  // namespace

Goals ReadGoals(const nlohmann::ordered_json& goals) {
  Goals out;
  if (!goals.is_object()) return out;
  // Entries that are not whole numbers are skipped, and anything but an object gives no goals.
  for (auto it = goals.begin(); it != goals.end(); ++it)
    if (it.value().is_number_integer()) out[it.key()] = it.value().get<int>();
  return out;
}

std::string CellGoalKey(const BotCell& cell) {
  if (cell.kind == CellKind::Ordinary) return "1_" + std::to_string(cell.colour);
  if (cell.kind != CellKind::Barrier) return "";
  std::string key = "2_" + std::to_string(cell.barrier);
  // The colour is appended as a digit: barrier 3 with colour 4 gives "2_34", the 30 + c form used
  // by generated goals.
  if (cell.colour >= 0) key += std::to_string(cell.colour);
  return key;
}

double ScorePath(const BotPath& path, const BotBoard& board, const Goals& goals) {
  double value = 0;
  // A working copy, counted down as tiles are credited. With 2 tiles wanted, a path of 3 earns the
  // goal bonus twice, not three times.
  Goals left = goals;
  for (const CellPos c : path.cells) {
    const BotCell& cell = board.At(c);
    int& want = left[CellGoalKey(cell)];
    if (cell.kind == CellKind::Ordinary) {
      if (want > 0) value += kGoalTile, --want;
      if (cell.skill > 0) value += kSpecialFired;
    } else if (cell.kind == CellKind::Barrier && want > 0) {
      // The path's ordinary tiles are weighed against hp: 3 tiles break a barrier of 3, while one
      // of 4 is only worn down.
      value += path.ordinary >= cell.hp ? kGoalBarrier : kBarrierHit;
    }
    if (cell.overlay == Overlay::Bubble && Wanted(goals, "4_1") > 0) value += kBubble;
    value += kPerTile + kLowRow * (kRows - 1 - c.y);
  }
  if (path.cells.size() >= 6) value += kSpecialMade;
  return value + NeighbourValue(path, board, goals) + DuckValue(path, board, goals);
}

const BotPath* ChoosePath(const std::vector<BotPath>& paths, const BotBoard& board, const Goals& goals,
                          Strategy strategy, eng::Random& rng) {
  if (paths.empty()) return nullptr;
  if (strategy == Strategy::Random) return &paths[static_cast<std::size_t>(rng.range(0, static_cast<int>(paths.size())))];
  const BotPath* best = &paths.front();
  double bestValue = ScorePath(*best, board, goals);
  for (const BotPath& p : paths) {
    const double v = ScorePath(p, board, goals);
    // Strictly greater, so the earliest path wins a tie and greedy play repeats exactly. The
    // result points into `paths` and lasts no longer than it.
    if (v > bestValue) best = &p, bestValue = v;
  }
  return best;
}

}  // namespace bot
