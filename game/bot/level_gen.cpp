/*
 * Builds a level from a plan and turns it into file text. PlanFor picks difficulty and mechanics
 * for a level number; Generate then fills a Draft through a Gen, which carries the random stream,
 * the colours and the goals from step to step. Walls come first, then tutorial cells or an opening
 * group, then obstacles, then colour goals, and used cells are locked or marked so that later
 * steps pass over them. The steps share one stream, so adding or reordering a draw can change
 * everything after it for the same seed. LevelJson writes the result; WithStars edits an existing
 * text.
 */
#include "game/bot/level_gen.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "eng/core/random.hpp"
#include "game/bot/move_search.hpp"
#include "game/bot/tutorial_boards.hpp"

namespace bot {
namespace {

constexpr int kChapter = 20;

// The board as it is being written: file rows (top first) of cell strings and overlays.
struct Draft {
  // "1" is the ordinary random tile that a cell keeps unless a step writes something else.
  std::vector<std::vector<std::string>> tiles = std::vector<std::vector<std::string>>(kRows, std::vector<std::string>(kColumns, "1"));
  std::vector<std::vector<int>> overlays = std::vector<std::vector<int>>(kRows, std::vector<int>(kColumns, 0));
  // Cells that later steps must leave alone, even where the string is still "1", as on a
  // tutorial's path.
  std::vector<std::vector<bool>> locked = std::vector<std::vector<bool>>(kRows, std::vector<bool>(kColumns, false));

  // Cell rows count from the bottom and file rows from the top, so y = 0 lands in the last row.
  // Over, Locked and Lock use the same flip.
  std::string& At(CellPos c) { return tiles[kRows - 1 - c.y][c.x]; }
  int& Over(CellPos c) { return overlays[kRows - 1 - c.y][c.x]; }
  bool Locked(CellPos c) const { return locked[kRows - 1 - c.y][c.x]; }
  void Lock(CellPos c) { locked[kRows - 1 - c.y][c.x] = true; }
  bool FreeTile(CellPos c) { return !Locked(c) && At(c) == "1" && Over(c) == 0; }
};

struct Gen {
  const LevelPlan& plan;
  eng::Random rng;
  Draft d;
  std::vector<int> colours;
  std::vector<TileMapConfig_Goal> goals;

  double D() const { return plan.difficulty; }
  // Rounds the extra part only: Scaled(4, 8) at difficulty 0.5 gives 8.
  int Scaled(int base, double extra) { return base + static_cast<int>(std::lround(extra * D())); }
  bool Chance(double p) { return rng.value() < p; }

  // A random free ordinary cell in rows [lowRow, highRow], or kNoCell after many misses.
  CellPos FreeCell(int lowRow, int highRow, int avoidColumn = -1) {
    for (int tries = 0; tries < 200; ++tries) {
      // The upper end of range is exclusive, hence highRow + 1. Callers must handle kNoCell, since
      // a crowded band of rows can use up all the tries.
      const CellPos c{rng.range(0, kColumns), rng.range(lowRow, highRow + 1)};
      if (c.x != avoidColumn && d.FreeTile(c)) return c;
    }
    return kNoCell;
  }

  void Goal(int category, int tileType, int count) {
    // A zero count adds no goal, so a mechanic that found no room asks for nothing.
    if (count > 0) goals.push_back({category, tileType, count});
  }
};

int ColourCount(double d) { return d < 0.3 ? 4 : d < 0.7 ? 5 : 6; }

// Walls of the board's outline; a few shapes, more of them as levels get harder.
void Shape(Gen& g) {
  static const std::vector<std::vector<CellPos>> kShapes = {
      {},
      {{0, 8}, {6, 8}, {0, 7}, {6, 7}},
      {{3, 8}, {3, 7}},
      {{0, 8}, {1, 8}, {5, 8}, {6, 8}, {0, 0}, {6, 0}},
      {{1, 4}, {5, 4}},
      {{0, 8}, {6, 8}, {2, 4}, {4, 4}},
  };
  if (TutorialFor(g.plan.level) || g.D() < 0.2) return;
  // Ducks need open columns: no walls inside the board on their levels.
  const int shapes = g.plan.primary == Mechanic::Duck ? 4 : static_cast<int>(kShapes.size());
  for (CellPos c : kShapes[static_cast<std::size_t>(g.rng.range(0, shapes))]) {
    g.d.At(c) = "";
    // Without the lock a cell could still be chosen as part of a tutorial path or barrier area by
    // code that tests Locked.
    g.d.Lock(c);
  }
}

void StampTutorial(Gen& g, const TutorialBoard& t) {
  for (const TutorialCell& c : t.cells) {
    g.d.At(c.cell) = TutorialCode(t, c);
    g.d.Over(c.cell) = c.overlay;
    g.d.Lock(c.cell);
  }
  // The tutorial's path cells are locked too, so no obstacle or overlay placed later can land on
  // the move being taught.
  for (CellPos c : t.path) g.d.Lock(c);
}

// Three fixed tiles of one colour in a row: the opening move every generated board keeps.
void OpeningGroup(Gen& g) {
  const int colour = g.colours[static_cast<std::size_t>(g.rng.range(0, static_cast<int>(g.colours.size())))];
  for (int tries = 0; tries < 200; ++tries) {
    // x stops two short of the right edge so that x + 2 is still on the board.
    const int x = g.rng.range(0, kColumns - 2), y = g.rng.range(0, kRows);
    const CellPos cells[3] = {{x, y}, {x + 1, y}, {x + 2, y}};
    // One blocked cell rejects the whole group, so nothing is written until all three are known to
    // be free. If every try fails the board simply has no group, and OpeningHasMove in Generate
    // decides its fate.
    if (!std::all_of(std::begin(cells), std::end(cells), [&](CellPos c) { return g.d.FreeTile(c); })) continue;
    for (CellPos c : cells) {
      g.d.At(c) = "1_0_" + std::to_string(colour);
      g.d.Lock(c);
    }
    return;
  }
}

// Counts what is really on the board, tutorial cells included. Goals use this instead of the
// number asked for, because Scatter may run out of room and place fewer.
int CountCode(const Draft& d, const std::string& prefix) {
  int n = 0;
  for (const auto& row : d.tiles)
    for (const std::string& s : row) n += s.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

int CountOverlay(const Draft& d, int code) {
  int n = 0;
  for (const auto& row : d.overlays) n += static_cast<int>(std::count(row.begin(), row.end(), code));
  return n;
}

int PickColour(Gen& g) { return g.colours[static_cast<std::size_t>(g.rng.range(0, static_cast<int>(g.colours.size())))]; }

// Places `count` barriers (cell strings from `code`) in rows lowRow..highRow.
template <class Code>
void Scatter(Gen& g, int count, int lowRow, int highRow, Code code) {
  for (int i = 0; i < count; ++i) {
    const CellPos c = g.FreeCell(lowRow, highRow);
    if (c == kNoCell) return;
    // code() runs only once a cell is found; it may draw random numbers, so calling it earlier
    // would shift the stream.
    g.d.At(c) = code();
    g.d.Lock(c);
  }
}

void Overlays(Gen& g, int count, int code, int lowRow, int highRow) {
  for (int i = 0; i < count; ++i) {
    const CellPos c = g.FreeCell(lowRow, highRow);
    if (c == kNoCell) return;
    // No lock is needed: FreeTile rejects a cell with an overlay, so overlays never stack and
    // barriers placed afterwards avoid them.
    g.d.Over(c) = code;
  }
}

// Ducks start in the top rows; they need a column that is open down to the bottom.
void Ducks(Gen& g, int count) {
  for (int i = 0; i < count; ++i) {
    const CellPos c = g.FreeCell(kRows - 2, kRows - 1);
    if (c == kNoCell) return;
    g.d.At(c) = "4";
    g.d.Lock(c);
  }
}

// The mechanic's obstacles and the goal that asks for them (honey has no goal of its own).
void Place(Gen& g, Mechanic m, bool primary) {
  // A secondary mechanic gets half the amount, cut down to a whole number: 5 scrap pieces at
  // difficulty 0.5 become 2.
  const double share = primary ? 1.0 : 0.5;
  // At difficulty 0.45 or below the test stops early and no random number is drawn.
  auto hp = [&g] { return g.D() > 0.45 && g.Chance(0.5) ? 2 : 1; };
  switch (m) {
    case Mechanic::None: return;
    case Mechanic::WoodBox:
      Scatter(g, static_cast<int>(g.Scaled(4, 8) * share), 0, 5, [&] { return "2_" + std::to_string(hp()); });
      g.Goal(2, 0, CountCode(g.d, "2_"));
      return;
    case Mechanic::Scrap:
      // Scrap starts one higher than the other barriers, so its second field is 2 or 3.
      Scatter(g, static_cast<int>(g.Scaled(3, 4) * share), 1, 7, [&] { return "3_" + std::to_string(hp() + 1); });
      g.Goal(2, 1, CountCode(g.d, "3_"));
      return;
    case Mechanic::Bubble:
      Overlays(g, static_cast<int>(g.Scaled(5, 9) * share), 1, 0, kRows - 1);
      g.Goal(4, 1, CountOverlay(g.d, 1));
      return;
    case Mechanic::SingleColor: {
      const TutorialBoard* t = TutorialFor(g.plan.level);
      // One colour serves all these barriers, because the goal below counts every "5_" cell under
      // the single type 30 + c. A tutorial whose barrierGoal is in the thirties, such as 34,
      // supplies its own colour so that stamped and scattered barriers agree.
      const int c = t && t->barrierGoal / 10 == 3 ? t->colour : PickColour(g);
      Scatter(g, static_cast<int>(g.Scaled(3, 5) * share), 1, 7,
              [&] { return "5_" + std::to_string(hp()) + "_" + std::to_string(c); });
      g.Goal(2, 30 + c, CountCode(g.d, "5_"));
      return;
    }
    case Mechanic::Honey:
      // Overlay code 2 is kept to the five lowest rows, and its count feeds no goal.
      Overlays(g, static_cast<int>(g.Scaled(2, 4) * share), 2, 0, 4);
      return;
    case Mechanic::Duck:
      Ducks(g, static_cast<int>(g.Scaled(2, 2) * share));
      g.Goal(2, 2, CountCode(g.d, "4"));
      return;
    case Mechanic::Rocket: {
      const TutorialBoard* t = TutorialFor(g.plan.level);
      // Same rule as for single-colour barriers, with goals in the forties: colour 2 becomes type
      // 42.
      const int c = t && t->barrierGoal / 10 == 4 ? t->colour : PickColour(g);
      Scatter(g, static_cast<int>(g.Scaled(2, 3) * share), 2, 7, [&] { return "6_1_" + std::to_string(c); });
      g.Goal(2, 40 + c, CountCode(g.d, "6_"));
      return;
    }
  }
}

void ColourGoals(Gen& g) {
  const int first = PickColour(g);
  const bool early = g.plan.level <= 5;
  // The first five levels follow the level number, from 11 tiles at level 1 to 23 at level 5;
  // later ones follow difficulty, such as 23 at 0.5.
  g.Goal(1, first, early ? 8 + 3 * g.plan.level : g.Scaled(10, 26));
  if ((early && g.plan.level >= 3) || g.Chance(0.25 + 0.3 * g.D())) {
    int second = PickColour(g);
    // Works because colours are numbered 0 to n - 1, so a colour is also its own index. With four
    // colours, 3 wraps to 0. This keeps the two goals from naming the same colour.
    if (second == first) second = g.colours[(static_cast<std::size_t>(first) + 1) % g.colours.size()];
    g.Goal(1, second, early ? 6 + g.plan.level : g.Scaled(8, 14));
  }
}

void TileSet(Gen& g, TileMapConfig& cfg) {
  for (int c : g.colours) cfg.tileSet.push_back({c, 1.0f});
  // Harder levels make the first colour goal's colour a little rarer.
  if (g.D() > 0.6 && !g.goals.empty() && g.goals.front().category == 1)
    for (auto& t : cfg.tileSet)
      if (t.tileType == g.goals.front().tileType) t.rate = 0.8f;
}

// A first guess of the moves the goals need; calibration replaces it.
int GuessMoves(const std::vector<TileMapConfig_Goal>& goals, int colours) {
  double work = 6;
  // Tiles of one colour take longer to gather when more colours share the board. 20 tiles with 5
  // colours add about 7.1 and 10 obstacles add 9, so with the base of 6 the guess is 22.
  for (const auto& goal : goals) work += goal.category == 1 ? goal.count * colours / 14.0 : goal.count * 0.9;
  return std::clamp(static_cast<int>(std::lround(work)), 8, 45);
}

Mechanic Newest(int level) {
  Mechanic best = Mechanic::None;
  // The last match wins, so this list must stay in order of rising IntroLevel.
  for (Mechanic m : {Mechanic::WoodBox, Mechanic::Scrap, Mechanic::Bubble, Mechanic::SingleColor, Mechanic::Honey,
                     Mechanic::Duck, Mechanic::Rocket})
    if (IntroLevel(m) <= level) best = m;
  return best;
}

}  // namespace

// Levels must rise in enum order: PlanFor treats a smaller enum value as an older mechanic.
int IntroLevel(Mechanic m) {
  switch (m) {
    case Mechanic::None: return 1;
    case Mechanic::WoodBox: return 6;
    case Mechanic::Scrap: return 11;
    case Mechanic::Bubble: return 21;
    case Mechanic::SingleColor: return 37;
    case Mechanic::Honey: return 61;
    case Mechanic::Duck: return 81;
    case Mechanic::Rocket: return 101;
  }
  return 1;
}

const char* MechanicName(Mechanic m) {
  // Indexed by the enum's value, so a new Mechanic needs its name at the same position.
  static const char* kNames[] = {"colours", "wooden boxes", "scrap", "bubbles", "single-colour", "honey", "ducks", "rockets"};
  return kNames[static_cast<int>(m)];
}

double CurveDifficulty(int level) {
  const int chapter = (level - 1) / kChapter, pos = (level - 1) % kChapter;
  // Level 25 is chapter 1, position 4: 0.06 + 0.1 + 0.05 = 0.21, and the breather below takes it
  // to 0.09.
  double d = 0.06 + 0.1 * chapter + 0.24 * pos / (kChapter - 1);
  if (level <= 10) d = 0.015 * level;
  if (pos % 5 == 4) d -= 0.12;  // a breather every fifth level
  if (TutorialFor(level)) d = std::min(d, 0.12);
  // Both ends are reached: level 5 comes to 0.075 - 0.12, below zero, and late chapters climb past
  // 1.
  return std::clamp(d, 0.0, 1.0);
}

LevelPlan PlanFor(int level, unsigned seed) {
  LevelPlan p;
  p.level = level;
  // Unsigned arithmetic, so a large level wraps instead of overflowing. Level 37 gives 293020.
  p.seed = seed ? seed : 7919u * static_cast<unsigned>(level) + 17u;
  p.difficulty = CurveDifficulty(level);
  eng::Random rng(p.seed);
  const Mechanic newest = Newest(level);
  p.primary = newest;
  // Once a mechanic has had a few levels to itself, older ones return now and then.
  const bool settled = level >= IntroLevel(newest) + 4;
  if (settled && newest != Mechanic::None && rng.value() < 0.35) {
    const int older = rng.range(1, static_cast<int>(newest));
    p.primary = static_cast<Mechanic>(older);
  }
  // A secondary equal to the primary is dropped, so PlanFor never asks Place for one mechanic
  // twice, which would add a second goal for the same cells.
  if (settled && rng.value() < 0.4 && p.primary != Mechanic::Duck) {
    const int other = rng.range(1, static_cast<int>(newest) + 1);
    if (static_cast<Mechanic>(other) != p.primary && static_cast<Mechanic>(other) != Mechanic::Duck)
      p.secondary = static_cast<Mechanic>(other);
  }
  return p;
}

bool OpeningHasMove(const TileMapConfig& config) { return HasMove(BotBoard::FromLevel(config)); }

std::optional<TileMapConfig> Generate(const LevelPlan& plan, std::string& why) {
  Gen g{plan, eng::Random(plan.seed), {}, {}, {}};
  // Colours are added as 0, 1, 2 and so on; ColourGoals depends on this numbering.
  for (int c = 0; c < ColourCount(plan.difficulty); ++c) g.colours.push_back(c);
  Shape(g);
  const TutorialBoard* tutorial = TutorialFor(plan.level);
  if (tutorial) StampTutorial(g, *tutorial);
  else OpeningGroup(g);
  // Obstacles go in after the opening cells are locked. In the other order they could take the
  // room the opening move needs.
  Place(g, plan.primary, true);
  Place(g, plan.secondary, false);
  ColourGoals(g);
  TileMapConfig cfg;
  cfg.tileMap = g.d.tiles;
  cfg.sptiles = g.d.overlays;
  TileSet(g, cfg);
  cfg.goal = g.goals;
  cfg.limit.condition = GuessMoves(g.goals, static_cast<int>(g.colours.size()));
  const auto m = static_cast<std::uint32_t>(cfg.limit.condition);
  cfg.star = {m * 60, m * 100, m * 140};
  // The check reads the finished config, not the draft. A refusal fills `why`; on success it is
  // left untouched.
  if (!OpeningHasMove(cfg)) {
    why = "the opening board has no move";
    return std::nullopt;
  }
  return cfg;
}

std::string LevelJson(const TileMapConfig& c) {
  using J = nlohmann::ordered_json;
  // Rows are joined by hand because dump() gives either one line for everything or one line per
  // element. The last row takes no comma, as JSON allows none there.
  auto rows = [](const auto& grid) {
    std::string s = "[\n";
    for (std::size_t i = 0; i < grid.size(); ++i) s += "    " + J(grid[i]).dump() + (i + 1 < grid.size() ? ",\n" : "\n");
    return s + "  ]";
  };
  // Made arrays explicitly, so an empty list prints as [] and not null.
  J tileSet = J::array(), goals = J::array();
  for (const auto& t : c.tileSet) tileSet.push_back({{"tileType", t.tileType}, {"rate", t.rate}});
  for (const auto& g : c.goal) goals.push_back({{"category", g.category}, {"tileType", g.tileType}, {"count", g.count}});
  std::string s = "{\n  \"xOffset\": 0,\n  \"yOffset\": 0,\n";
  s += "  \"tileMap\": " + rows(c.tileMap) + ",\n";
  s += "  \"sptiles\": " + rows(c.sptiles) + ",\n";
  s += "  \"tileSet\": " + tileSet.dump() + ",\n";
  s += "  \"goal\": " + goals.dump() + ",\n";
  s += "  \"limit\": " + J{{"type", 0}, {"condition", c.limit.condition}}.dump() + ",\n";
  s += "  \"star\": " + J(c.star).dump() + "\n}\n";
  return s;
}

std::optional<std::string> WithStars(const std::string& levelText, const std::vector<std::uint32_t>& stars) {
  const std::size_t key = levelText.find("\"star\"");
  if (key == std::string::npos) return std::nullopt;
  // key + 6 steps over the six characters of the quoted key, and the search then skips blanks and
  // the colon to reach the value.
  const std::size_t open = levelText.find_first_not_of(" \t\r\n:", key + 6);
  // The last test demands a colon before the bracket; when there is none, npos is greater than
  // `open` and the text is refused.
  if (open == std::string::npos || levelText[open] != '[' || levelText.find(':', key + 6) > open) return std::nullopt;
  // The first closing bracket ends the list, so the stars must be a flat list.
  const std::size_t close = levelText.find(']', open);
  if (close == std::string::npos) return std::nullopt;
  return levelText.substr(0, open) + nlohmann::json(stars).dump() + levelText.substr(close + 1);
}

}  // namespace bot
