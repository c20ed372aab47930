// Drags as a finger makes them, through pointer events: straight lines between cell
// centres and wandering, jittery traces. The path must be the cells the finger was over,
// judged on the board's grid, whatever the tiles' pictures do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board_fixture.hpp"
#include "game/board/board_links.hpp"
#include "game/board/link_rules.hpp"
#include "game/board/player_input.hpp"

namespace board_test {
namespace {

using Cells = std::vector<CellPos>;
constexpr float kCell = 96.6f;

// Moves the finger in a straight line to `to` (board units) in steps of at most `step`,
// one frame each.
struct Finger {
  BoardFixture* board;
  eng::Vec2 at;  // board units
  void Slide(eng::Vec2 to, float step, std::mt19937* jitter = nullptr, float wobble = 0) {
    const int n = std::max(1, static_cast<int>(std::ceil(eng::Vec2::distance(at, to) / step)));
    const eng::Vec2 from = at;
    std::uniform_real_distribution<float> off(-wobble, wobble);
    for (int i = 1; i <= n; ++i) {
      at = from + (to - from) * (static_cast<float>(i) / n);
      eng::Vec2 p = at;
      if (jitter && i < n) p = p + eng::Vec2{off(*jitter), off(*jitter)};
      Touch(p);
    }
  }
  void Touch(eng::Vec2 p);
  std::vector<eng::Vec2> points;  // every point sent, board units
};

eng::Vec2 Centre(CellPos c) { return {(c.x + 0.5f) * kCell, (c.y + 0.5f) * kCell}; }

class FingerGeometry : public BoardFixture {
 public:
  eng::Vec2 World(eng::Vec2 boardUnits) const {
    return BoardWorld(boardUnits - eng::Vec2{3.5f * kCell, 4.5f * kCell});
  }
  void Drive(Finger& f, eng::Vec2 p) {
    MoveTo(World(p));
    Step();
  }
};

void Finger::Touch(eng::Vec2 p) {
  points.push_back(p);
  static_cast<FingerGeometry*>(board)->Drive(*this, p);
}

std::string Mirrored(std::string row) {
  std::reverse(row.begin(), row.end());
  return row;
}

// ---- hooks ----

// Level 2 as it starts with the game's seeds 1 to 8 (the board part of "dump").
struct SeedBoard {
  int seed;
  std::vector<std::string> picture;
};
const std::vector<SeedBoard> kSeedBoards = {
    {1, {"1131323", "1033002", "3001010", "3232302", "3031023", "1232320", "1203332", "2020233", "2233303"}},
    {2, {"3300001", "2103201", "3001003", "1023100", "0332023", "1322202", "3323330", "3130003", "0212200"}},
    {3, {"3033300", "0113321", "0322312", "0011122", "2011022", "1113323", "3133332", "3233111", "2222201"}},
    {4, {"1301130", "0012210", "2031022", "3102233", "1220020", "1233030", "2313332", "0130200", "1310113"}},
    {5, {"2111122", "1031132", "2221110", "0003222", "2131031", "1311110", "0233330", "2210223", "1213220"}},
    {6, {"2013131", "0101230", "1013333", "3212201", "2033211", "0002232", "0013330", "2322133", "3323023"}},
    {7, {"0022123", "3222233", "3113322", "2202330", "2323220", "0210203", "2003331", "0311321", "2102300"}},
    {8, {"0321323", "3221023", "1333321", "2122313", "2202231", "0323010", "0223332", "1221010", "3222302"}},
};

// A hook: drag A to its orthogonal neighbour B, then diagonally back to C, which touches A
// on the other side of the corner that B and C share with A.
struct Hook {
  CellPos a, b, c;
};

std::vector<Hook> HooksOf(const std::vector<std::string>& picture) {
  auto colour = [&](CellPos p) -> char {
    if (p.x < 0 || p.x > 6 || p.y < 0 || p.y > 8) return 0;
    return picture[8 - p.y][p.x];
  };
  std::vector<Hook> hooks;
  const CellPos straight[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y)
      for (CellPos d : straight)
        for (int side : {1, -1}) {
          const CellPos a{x, y}, b{x + d.x, y + d.y}, c{x + d.y * side, y + d.x * side};
          if (colour(b) == colour(a) && colour(c) == colour(a)) hooks.push_back({a, b, c});
        }
  return hooks;
}

TEST_F(FingerGeometry, EveryHookOfTheSeedBoardsAndTheirMirrorImagesLinksEveryTile) {
  int tried = 0, dropped = 0;
  for (const SeedBoard& s : kSeedBoards)
    for (bool mirror : {false, true}) {
      std::vector<std::string> picture = s.picture;
      if (mirror) std::transform(picture.begin(), picture.end(), picture.begin(), Mirrored);
      Build(picture);
      for (const Hook& h : HooksOf(picture)) {
        Finger f{this, Centre(h.a), {}};
        Press(World(f.at));
        f.Slide(Centre(h.b), 8);
        f.Slide(Centre(h.c), 8);
        ++tried;
        if (PathCells() != Cells{h.a, h.b, h.c}) {
          ++dropped;
          ADD_FAILURE() << "seed " << s.seed << (mirror ? " mirrored" : "") << ": hook (" << h.a.x << "," << h.a.y
                        << ") (" << h.b.x << "," << h.b.y << ") (" << h.c.x << "," << h.c.y << ") linked "
                        << PathCells().size() << " tiles";
        }
        f.Slide(Centre(h.a), 8);  // back to the first tile: one tile left, released without a move
        Step(2);
        Release();
        Step();
        ASSERT_EQ(tiles().GetSelectCount(), 0);
      }
      GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
    }
  EXPECT_EQ(dropped, 0) << "of " << tried << " hooks";
}

TEST_F(FingerGeometry, ACornerBelongsToNoCellAndAPressToTheWholeSquare) {
  struct Case {
    eng::Vec2 grid;
    std::optional<CellPos> drag, press;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, CellPos{0, 0}, CellPos{0, 0}},
      {{1.0f, 1.0f}, std::nullopt, CellPos{1, 1}},        // the corner of four cells
      {{1.1f, 1.1f}, std::nullopt, CellPos{1, 1}},        // past the corner, not yet in the disc
      {{1.2f, 1.2f}, CellPos{1, 1}, CellPos{1, 1}},       // inside the diagonal cell's disc
      {{1.0f, 0.5f}, CellPos{1, 0}, CellPos{1, 0}},       // on the edge between two cells
      {{3.5f, 4.99f}, CellPos{3, 4}, CellPos{3, 4}},
      {{-0.01f, 0.5f}, std::nullopt, std::nullopt},
      {{6.5f, 9.01f}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.grid.x) + "," + std::to_string(c.grid.y));
    EXPECT_EQ(CellUnderFinger(c.grid), c.drag);
    EXPECT_EQ(CellUnderPress(c.grid), c.press);
  }
}

// ---- random traces ----

// What the path must be: the cells the trace's points fall in (a disc of
// kFingerCellRadius cells round each centre), filtered by the link rules: a tile of the
// tail's colour (or a scrap on either side) touching the tail joins; the tile before the
// tail takes the tail off; an earlier one drops the tiles after it (in the next frame for
// one or two; after a rest for more, so never while the finger keeps moving); a finger over
// no cell it can take, more than a cell from the tail, steps from the tail towards itself.
class PathModel {
 public:
  explicit PathModel(const std::vector<std::string>& picture) : picture_(picture) {}
  void Press(eng::Vec2 p) {
    path_.clear();
    const CellPos c{static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell))};
    Select(c);
  }
  void Drag(eng::Vec2 p) {
    const bool hasTail = !path_.empty();
    const eng::Vec2 t = hasTail ? Centre(path_.back()) : eng::Vec2{};
    const float a = hasTail ? eng::Vec2::distance(p, t) : 0.f;
    if (hasTail && a >= kCell / 2) cut_.reset();
    const CellPos c{static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell))};
    if (eng::Vec2::distance(p, Centre(c)) <= kFingerCellRadius * kCell && Inside(c)) {
      if (hasTail && c == path_.back()) return;
      if (Select(c)) return;
    }
    if (a <= kCell) return;
    const CellPos d = DragStep(p - t);
    const CellPos target{std::clamp(path_.back().x + d.x, 0, 6), std::clamp(path_.back().y + d.y, 0, 8)};
    if (std::find(path_.begin(), path_.end(), target) == path_.end()) Select(target);
  }
  // A frame passes: a short cut happens now; a long one would need a second of rest.
  void Frame() {
    if (!cut_ || path_.size() - *cut_ - 1 >= 3) return;
    path_.resize(*cut_ + 1);
    cut_.reset();
  }
  const Cells& Path() const { return path_; }

 private:
  static bool Inside(CellPos c) { return c.x >= 0 && c.x < 7 && c.y >= 0 && c.y < 9; }
  char Code(CellPos c) const { return picture_[8 - c.y][c.x]; }
  bool Valid(CellPos c) const { return Inside(c) && Code(c) != '.'; }
  bool Links(CellPos c, CellPos tail) const {
    return Code(c) == 'S' || Code(tail) == 'S' || Code(c) == Code(tail);
  }
  bool Select(CellPos c) {
    if (!Valid(c)) return false;
    const auto found = std::find(path_.begin(), path_.end(), c);
    if (!path_.empty() && found != path_.end()) {
      if (path_.size() > 1 && c == path_[path_.size() - 2]) {
        path_.pop_back();
        return true;
      }
      cut_ = static_cast<std::size_t>(found - path_.begin());
      return false;
    }
    if (!path_.empty() && (!Links(c, path_.back()) || !IsNeighbour(c, path_.back()))) return false;
    path_.push_back(c);
    return true;
  }
  std::vector<std::string> picture_;
  Cells path_;
  std::optional<std::size_t> cut_;  // index of the tile the pending cut keeps last
};

std::string Text(const Cells& cells) {
  std::string s;
  for (CellPos c : cells) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
  return s;
}

TEST_F(FingerGeometry, RandomJitteryTracesLinkExactlyTheCellsTheFingerWasOver) {
  std::mt19937 rng(20270105);
  std::uniform_int_distribution<int> colour(0, 2), percent(0, 99), cell(0, 62), dir(-1, 1), legs(3, 14);
  std::uniform_real_distribution<float> step(4.f, 16.f), wobble(0.f, 14.f), aim(-18.f, 18.f);
  for (int board = 0; board < 6; ++board) {
    std::vector<std::string> picture(9, std::string(7, '0'));
    for (std::string& row : picture)
      for (char& c : row) {
        const int roll = percent(rng);
        c = roll < 6 ? '.' : roll < 10 ? 'S' : static_cast<char>('0' + colour(rng));
      }
    Build(picture);
    for (int trace = 0; trace < 12; ++trace) {
      PathModel model(picture);
      const int start = cell(rng);
      CellPos at{start % 7, start / 7};
      Finger f{this, Centre(at), {}};
      Press(World(f.at));
      model.Press(f.at);
      model.Frame();
      Step();
      for (int leg = legs(rng); leg > 0; --leg) {
        CellPos next{std::clamp(at.x + dir(rng), 0, 6), std::clamp(at.y + dir(rng), 0, 8)};
        at = next;
        const eng::Vec2 aimAt = Centre(next) + eng::Vec2{aim(rng), aim(rng)};
        const std::size_t before = f.points.size();
        f.Slide(aimAt, step(rng), &rng, wobble(rng));
        // Replay the points the finger sent through the model, one frame each.
        for (std::size_t i = before; i < f.points.size(); ++i) {
          model.Drag(f.points[i]);
          model.Frame();
        }
        ASSERT_EQ(Text(PathCells()), Text(model.Path())) << "board " << board << ", trace " << trace << ", leg " << leg;
      }
      if (!PathCells().empty()) {
        MoveTo(World(Centre(PathCells().front())));  // back to the first tile and rest there
        Step(70);
      }
      Release();
      Step();
      ASSERT_EQ(tiles().GetSelectCount(), 0);
    }
    GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  }
}

}  // namespace
}  // namespace board_test
