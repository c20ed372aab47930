/*
 * Turns the text of a level file into a checked TileMapConfig, or into one error message that
 * names the file. Faults that make a level unusable, such as bad JSON, a short grid, no star
 * thresholds or an unreadable cell, are thrown as Refusal and caught in ParseTileMapConfig. Counts
 * and offsets out of range are instead pulled into range with a warning, after parsing has
 * succeeded. The remaining functions work on a finished config: DistinctGoals drops repeated goals
 * and BoardOffset converts the shift from tiles to canvas units.
 */
#include "game/config/tile_map_config.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "eng/core/json_parse.hpp"
#include "eng/core/log.hpp"
#include "eng/platform/canvas.hpp"
#include "game/config/cell_code.hpp"
#include "game/config/constant.hpp"
#include "game/core/json_fields.hpp"
#include "game/core/saturating.hpp"

using nlohmann::json;

void from_json(const json& j, TileMapConfig_TileSet& r) {
  ReadField(j, "tileType", r.tileType);
  ReadField(j, "rate", r.rate);
}

void from_json(const json& j, TileMapConfig_Goal& r) {
  ReadField(j, "category", r.category);
  ReadField(j, "tileType", r.tileType);
  ReadField(j, "count", r.count);
}

void from_json(const json& j, TileMapConfig_Limit& r) {
  ReadField(j, "type", r.type);
  ReadField(j, "condition", r.condition);
}

namespace {

// Carries the bare fault; ParseTileMapConfig puts the file and pack name in front of it.
struct Refusal {
  std::string fault;
};

void ReadAll(const json& j, TileMapConfig& c) {
  ReadField(j, "xOffset", c.xOffset);
  ReadField(j, "yOffset", c.yOffset);
  ReadField(j, "tileMap", c.tileMap);
  ReadField(j, "sptiles", c.sptiles);
  ReadField(j, "tileSet", c.tileSet);
  ReadField(j, "goal", c.goal);
  ReadField(j, "limit", c.limit);
  ReadField(j, "star", c.star);
}

// Sets a minimum only: surplus rows and entries are accepted, and CheckCells never looks at them.
template <class Cell>
void CheckShape(const std::vector<std::vector<Cell>>& rows, const char* field) {
  const std::string name = field;
  if (rows.size() < static_cast<std::size_t>(Constant::MAX_ROW))
    throw Refusal{name + " has " + std::to_string(rows.size()) + " rows, needs " + std::to_string(Constant::MAX_ROW)};
  for (int r = 0; r < Constant::MAX_ROW; ++r)
    if (rows[r].size() < static_cast<std::size_t>(Constant::MAX_COLUMN))
      throw Refusal{name + " row " + std::to_string(r) + " has " + std::to_string(rows[r].size()) +
                    " entries, needs " + std::to_string(Constant::MAX_COLUMN)};
}

// Indexes the grid without bounds checks, so CheckShape must have passed tileMap first. Stops at
// the first Invalid cell.
void CheckCells(const TileMapConfig& c) {
  for (int r = 0; r < Constant::MAX_ROW; ++r) {
    for (int col = 0; col < Constant::MAX_COLUMN; ++col) {
      const std::string& s = c.tileMap[r][col];
      CellCode code = ReadCellCode(s);
      if (code.kind == CellCode::Kind::Invalid)
        throw Refusal{"tileMap row " + std::to_string(r) + ", column " + std::to_string(col) +
                      " (counted from 0, rows from the top): cell \"" + s + "\" " + code.problem};
    }
  }
}

TileMapConfig Parse(std::string_view text) {
  std::string problem;
  std::optional<json> parsed = eng::parseJson(text, &problem);
  if (!parsed) throw Refusal{problem};
  const json& doc = *parsed;
  if (!doc.is_object()) throw Refusal{std::string("expected a JSON object, got ") + doc.type_name()};
  TileMapConfig c;
  // ParseTileMapConfig catches Refusal alone, so a FieldError has to be converted here or it would
  // escape to the caller.
  try {
    ReadAll(doc, c);
  } catch (const FieldError& e) {
    throw Refusal{e.what()};
  }
  CheckShape(c.tileMap, "tileMap");
  CheckShape(c.sptiles, "sptiles");
  if (c.star.empty()) throw Refusal{"star list is empty"};
  CheckCells(c);
  // The file may list the thresholds in any order: 300, 100, 200 becomes 100, 200, 300.
  std::sort(c.star.begin(), c.star.end());
  return c;
}

// A goal or move count of any int would wrap once summed or raised by a revive; a level of
// no moves (or fewer) could never be played, yet its first move was still let through.
void ClampCounts(TileMapConfig& c, const std::string& fileName) {
  auto clamp = [&](int& v, int lo, const std::string& field) {
    const int clamped = ClampTo(v, lo, kMaxLevelCount);
    if (clamped == v) return;
    eng::log::warning("level file " + fileName + ": " + field + " " + std::to_string(v) + " is outside " +
                      std::to_string(lo) + ".." + std::to_string(kMaxLevelCount) + "; using " + std::to_string(clamped));
    v = clamped;
  };
  for (std::size_t i = 0; i < c.goal.size(); ++i) clamp(c.goal[i].count, 0, "goal[" + std::to_string(i) + "].count");
  clamp(c.limit.condition, 1, "limit.condition");
}

// The board shifted so far that it leaves the canvas cannot be touched: the shift keeps
// the whole board on the canvas.
void ClampOffsets(TileMapConfig& c, const std::string& fileName) {
  auto clamp = [&](float& v, float boardSize, float canvasSize, const char* field) {
    // Half the spare canvas, in tiles: a board of 800 on a canvas of 1000 with tiles of 100 may
    // shift by 1 either way. A board larger than the canvas gets 0, so it cannot shift at all.
    const float most = std::max(0.f, (canvasSize - boardSize) / 2) / Constant::TILE_SIZE;
    // NaN is tested first because std::clamp would hand it back unchanged; infinities clamp to the
    // nearer limit.
    const float clamped = std::isnan(v) ? 0.f : std::clamp(v, -most, most);
    if (clamped == v) return;
    eng::log::warning("level file " + fileName + ": " + field + " " + std::to_string(v) + " moves the board off the canvas; using " +
                      std::to_string(clamped));
    v = clamped;
  };
  clamp(c.xOffset, Constant::MAX_COLUMN * Constant::TILE_SIZE, eng::kCanvasWidth, "xOffset");
  clamp(c.yOffset, Constant::MAX_ROW * Constant::TILE_SIZE, eng::kCanvasHeight, "yOffset");
}

}  // namespace

std::string MapAssetName(int mapId) { return "Level" + std::to_string(mapId); }

// The config is assigned only once Parse returns, so a refused level leaves it unset and fills the
// error instead.
LevelFile ParseTileMapConfig(std::string_view text, const std::string& fileName) {
  LevelFile out;
  try {
    out.config = Parse(text);
    ClampCounts(*out.config, fileName);
    ClampOffsets(*out.config, fileName);
  } catch (const Refusal& r) {
    out.error = "level file " + fileName + " (pack \"" + Constant::BUNDLE_CONFIG + "\"): " + r.fault;
  }
  return out;
}

// The separator keeps pairs apart: (1, 12) gives "1_12" and (11, 2) gives "11_2".
std::string GoalKey(int category, int tileType) {
  return std::to_string(category) + "_" + std::to_string(tileType);
}

// The first goal of each key wins and file order is kept. A repeat's count is dropped, not added:
// counts 10 and 5 under one key leave 10.
std::vector<TileMapConfig_Goal> DistinctGoals(const TileMapConfig& config, int mapId) {
  std::vector<TileMapConfig_Goal> out;
  std::unordered_set<std::string> seen;
  for (const TileMapConfig_Goal& g : config.goal) {
    std::string key = GoalKey(g.category, g.tileType);
    if (!seen.insert(key).second) {
      eng::log::error("关卡配置错误! 关卡文件: Level" + std::to_string(mapId) + ".json, 错误信息: 目标条件重复: " + key);
      continue;
    }
    out.push_back(g);
  }
  return out;
}

// Only when both shifts are 0 does the default position apply. With x 0 and y 1, the 0 is taken
// literally and the result is {0, TILE_SIZE, 0}.
std::array<float, 3> BoardOffset(const TileMapConfig& config) {
  if (config.xOffset == 0 && config.yOffset == 0) return Constant::MapOffset;
  return {config.xOffset * Constant::TILE_SIZE, config.yOffset * Constant::TILE_SIZE, 0.f};
}
