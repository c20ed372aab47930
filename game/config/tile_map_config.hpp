// The level file: one JSON object "Level{N}" in the pack "configs", read into
// TileMapConfig, plus the helpers the level controller uses around it.
//
//   LevelFile f = ParseTileMapConfig(text, "Level12.json");
//   if (!f.config) { /* f.error says what is wrong; the level does not start */ }
//
// Rows are listed from the top: file row r is board row 8 - r; entry c is column c.
// Rows after the ninth and entries after the seventh are ignored.
// A file is refused (config empty, error set, naming the file and the fault) when it is
// not JSON, not an object, has a field of the wrong type, a tileMap or sptiles with fewer
// than 9 rows or a row with fewer than 7 entries, an empty star list, or a cell string
// that cell_code.hpp calls Invalid (the error names row and column, counted from 0).
// Accepted files have `star` sorted ascending, goal counts clamped to 0..kMaxLevelCount,
// the move limit to 1..kMaxLevelCount and the offsets to what keeps the board wholly on
// the canvas (a warning names the field).
#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxLevelCount = 99'999;  // goal counts and moves of a level file

struct TileMapConfig_TileSet {
  int tileType = 0;  // a tile colour
  float rate = 0;    // weight among new random tiles
};

struct TileMapConfig_Goal {
  int category = 1;  // TileType: 1 coloured tile, 2 barrier, 4 overlay tile
  int tileType = 0;
  int count = 0;
};

struct TileMapConfig_Limit {
  int type = 0;
  int condition = 0;  // moves the level starts with
};

struct TileMapConfig {
  float xOffset = 0;  // board shift, in cells
  float yOffset = 0;
  std::vector<std::vector<std::string>> tileMap;  // 9 rows of 7 cell strings
  std::vector<std::vector<int>> sptiles;          // 9 rows of 7 overlay codes
  std::vector<TileMapConfig_TileSet> tileSet;
  std::vector<TileMapConfig_Goal> goal;
  TileMapConfig_Limit limit;
  std::vector<std::uint32_t> star;  // score thresholds, ascending once loaded
};

struct LevelFile {
  std::optional<TileMapConfig> config;
  std::string error;  // empty when config is set
};

// "Level{0}" with the map number in decimal: the asset name of a map.
std::string MapAssetName(int mapId);
// Parses and checks a level file's text; `fileName` ("Level12.json") goes into errors.
LevelFile ParseTileMapConfig(std::string_view text, const std::string& fileName);
// Reads "Level{mapId}" from the "configs" pack through AssetManager, then parses it.
LevelFile LoadMapConfig(int mapId);
// Whether map `mapId` has a level file to read (an override, or the asset in the pack);
// says nothing about whether that file is sound. Logs nothing.
bool MapFileExists(int mapId);

// "{0}_{1}" of a goal's category and tile type.
std::string GoalKey(int category, int tileType);
// The goals in file order, a repeated key skipped with the level-configuration error
// logged (the first goal with a key stays in force).
std::vector<TileMapConfig_Goal> DistinctGoals(const TileMapConfig& config, int mapId);
// (xOffset, yOffset, 0) x TILE_SIZE, or Constant::MapOffset when both are 0.
std::array<float, 3> BoardOffset(const TileMapConfig& config);

void from_json(const nlohmann::json& j, TileMapConfig_TileSet& r);
void from_json(const nlohmann::json& j, TileMapConfig_Goal& r);
void from_json(const nlohmann::json& j, TileMapConfig_Limit& r);
