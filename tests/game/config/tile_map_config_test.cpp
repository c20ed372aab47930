/*
 * Feeds levels and cell strings to the level file parser and its helpers and pins what comes back,
 * down to the exact wording of errors and warnings. Most parser cases start from one well-formed
 * JSON level, change a single thing in it, serialise it and parse the text, so the result can be
 * put down to that change. Two outcomes are kept apart: a number outside its range is brought into
 * range and the level still loads, while a structural or type fault leaves no config and an error
 * naming the file and the spot. The remaining tests cover the cell grammar, repeated goals, the
 * board offset and asset names without going through a file.
 */
#include "game/config/tile_map_config.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "eng/core/log.hpp"
#include "game/config/cell_code.hpp"
#include "game/config/constant.hpp"

namespace {

using nlohmann::json;

// A well-formed level: 9 x 7 ordinary tiles, no overlays, three stars out of order.
json GoodLevel() {
  json level;
  level["xOffset"] = 0;
  level["yOffset"] = 0;
  level["tileMap"] = json::array();
  level["sptiles"] = json::array();
  for (int r = 0; r < 9; ++r) {
    level["tileMap"].push_back(json::array({"1", "1", "1", "1", "1", "1", "1"}));
    level["sptiles"].push_back(json::array({0, 0, 0, 0, 0, 0, 0}));
  }
  // The outer json::array keeps each list an array; the inner braces become objects because every
  // element is a pair starting with a string. One rate is 1.5 and the other a whole 1, so both
  // number forms must load.
  level["tileSet"] = json::array({{{"tileType", 0}, {"rate", 1.5}}, {{"tileType", 3}, {"rate", 1}}});
  // The first goal leaves out category on purpose: ReadsEveryFieldAndSortsStars relies on it to
  // see the default of 1.
  level["goal"] = json::array({{{"tileType", 3}, {"count", 20}}, {{"category", 2}, {"tileType", 0}, {"count", 4}}});
  level["limit"] = {{"type", 1}, {"condition", 25}};
  level["star"] = json::array({3000, 1000, 2000});
  return level;
}

// Going through dump() exercises the text parsing as well. The fixed name Level7.json reappears in
// the messages expected below, so changing it here breaks them.
LevelFile Parse(const json& level) { return ParseTileMapConfig(level.dump(), "Level7.json"); }

TEST(LevelFile, ReadsEveryFieldAndSortsStars) {
  LevelFile f = Parse(GoodLevel());
  ASSERT_TRUE(f.config) << f.error;
  const TileMapConfig& c = *f.config;
  EXPECT_EQ(c.star, (std::vector<uint32_t>{1000, 2000, 3000}));
  EXPECT_EQ(c.star.back(), 3000u);  // the top threshold
  EXPECT_EQ(c.limit.condition, 25);
  ASSERT_EQ(c.tileSet.size(), 2u);
  EXPECT_FLOAT_EQ(c.tileSet[0].rate, 1.5f);
  ASSERT_EQ(c.goal.size(), 2u);
  EXPECT_EQ(c.goal[0].category, 1) << "category defaults to a coloured tile";
  EXPECT_EQ(c.goal[1].category, 2);
  EXPECT_EQ(c.tileMap.size(), 9u);
}

TEST(LevelFile, ExtraRowsAndEntriesAreAccepted) {
  json level = GoodLevel();
  level["tileMap"].push_back(json::array({"oops"}));  // a tenth row is never read
  level["tileMap"][0].push_back("x");                 // an eighth entry is never read
  LevelFile f = Parse(level);
  EXPECT_TRUE(f.config) << f.error;
}

// Clamping is not refusal: the config must still exist. The floors differ, 0 for a goal count but
// 1 for the move limit, so goal count -3 becomes 0.
TEST(LevelFile, CountsBeyondTheirRangeAreClampedWithAWarning) {
  json level = GoodLevel();
  level["goal"][0]["count"] = 2147483647;
  level["goal"][1]["count"] = -3;
  level["limit"]["condition"] = 2147483647;
  eng::log::LogCapture log;
  LevelFile f = Parse(level);
  ASSERT_TRUE(f.config) << f.error;
  EXPECT_EQ(f.config->goal[0].count, kMaxLevelCount);
  EXPECT_EQ(f.config->goal[1].count, 0);
  EXPECT_EQ(f.config->limit.condition, kMaxLevelCount);
  std::vector<std::string> warnings;
  for (const auto& e : log.entries())
    if (e.level == eng::log::Level::Warning) warnings.push_back(e.text);
  // The whole list is compared, so an extra warning fails the test, and so does a change of order:
  // goals by index, then the limit.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "level file Level7.json: goal[0].count 2147483647 is outside 0..99999; using 99999",
                          "level file Level7.json: goal[1].count -3 is outside 0..99999; using 0",
                          "level file Level7.json: limit.condition 2147483647 is outside 1..99999; using 99999"}));
}

// Values a hostile level file may hold, and what the level is played with instead.
struct HostileLevel {
  const char* name;
  const char* field;  // a top-level key, or "condition" inside "limit"
  double value;
  // Fields differ in type and nesting, so each case brings its own reader, which converts to float
  // for one common comparison.
  std::function<float(const TileMapConfig&)> read;
  float loaded;
};

class HostileLevelValue : public ::testing::TestWithParam<HostileLevel> {};

TEST_P(HostileLevelValue, IsBroughtIntoRange) {
  json level = GoodLevel();
  const HostileLevel& c = GetParam();
  // condition sits inside limit and is written as an integer; assigning the double directly would
  // store a floating-point JSON number. The offsets are top-level and stay doubles, as 1e30 would
  // not fit an int.
  if (std::string(c.field) == "condition") level["limit"]["condition"] = static_cast<int>(c.value);
  else level[c.field] = c.value;
  eng::log::LogCapture log;
  LevelFile f = Parse(level);
  ASSERT_TRUE(f.config) << f.error;
  EXPECT_FLOAT_EQ(c.read(*f.config), c.loaded);
}

// The board is 7 x 9 cells of 96.6 on a 1024 x 1820 canvas.
const float kMostX = (1024 - 7 * 96.6f) / 2 / 96.6f, kMostY = (1820 - 9 * 96.6f) / 2 / 96.6f;
// The limits come to about 1.80 cells sideways, (1024 - 676.2) / 2 / 96.6, and 4.92 cells up or
// down, (1820 - 869.4) / 2 / 96.6. An offset of 0.5 lies inside them and must come through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileLevelValue,
    ::testing::Values(
        HostileLevel{"NoMoves", "condition", 0, [](const TileMapConfig& c) { return float(c.limit.condition); }, 1},
        HostileLevel{"NegativeMoves", "condition", -5, [](const TileMapConfig& c) { return float(c.limit.condition); }, 1},
        HostileLevel{"FarRight", "xOffset", 1e30, [](const TileMapConfig& c) { return c.xOffset; }, kMostX},
        HostileLevel{"FarLeft", "xOffset", -1e30, [](const TileMapConfig& c) { return c.xOffset; }, -kMostX},
        HostileLevel{"FarDown", "yOffset", -1e30, [](const TileMapConfig& c) { return c.yOffset; }, -kMostY},
        HostileLevel{"HalfACellStays", "xOffset", 0.5, [](const TileMapConfig& c) { return c.xOffset; }, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
  const char* name;
  // Edits the good level in place and may replace it outright, as NotAnObject does.
  std::function<void(json&)> spoil;
  // Only the part after the file and pack prefix; the test adds the prefix and compares the full
  // text.
  const char* fault;
};

class LevelFileRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LevelFileRefusal, NamesTheFileAndTheFault) {
  json level = GoodLevel();
  GetParam().spoil(level);
  LevelFile f = Parse(level);
  EXPECT_FALSE(f.config);
  EXPECT_EQ(f.error, std::string("level file Level7.json (pack \"configs\"): ") + GetParam().fault);
}

// A missing key reads like an empty list: without sptiles the fault is 0 rows, and without star it
// is the empty-list message. Positions count from 0, so spoiling tileMap[8][6] hits the last cell
// of the last row.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelFileRefusal,
    ::testing::Values(
        Refusal{"NotAnObject", [](json& l) { l = json::array(); }, "expected a JSON object, got array"},
        Refusal{"EightRows", [](json& l) { l["tileMap"].erase(8); }, "tileMap has 8 rows, needs 9"},
        Refusal{"ShortRow", [](json& l) { l["tileMap"][3].erase(0); }, "tileMap row 3 has 6 entries, needs 7"},
        Refusal{"NoOverlays", [](json& l) { l.erase("sptiles"); }, "sptiles has 0 rows, needs 9"},
        Refusal{"ShortOverlayRow", [](json& l) { l["sptiles"][8] = json::array({0}); },
                "sptiles row 8 has 1 entries, needs 7"},
        Refusal{"EmptyStars", [](json& l) { l["star"] = json::array(); }, "star list is empty"},
        Refusal{"NoStars", [](json& l) { l.erase("star"); }, "star list is empty"},
        Refusal{"NegativeStar", [](json& l) { l["star"][1] = -5; }, "star[1]: number -5 is out of range"},
        Refusal{"CellNotText", [](json& l) { l["tileMap"][2][3] = 1; }, "tileMap[2][3]: expected a string, got number"},
        Refusal{"CellNotInteger", [](json& l) { l["tileMap"][2][3] = "x_1"; },
                "tileMap row 2, column 3 (counted from 0, rows from the top): cell \"x_1\" does not start with an integer"},
        Refusal{"BarrierColourNotInteger", [](json& l) { l["tileMap"][8][6] = "5_2_red"; },
                "tileMap row 8, column 6 (counted from 0, rows from the top): cell \"5_2_red\" colour field \"red\" of a "
                "code 5 barrier is not an integer"},
        Refusal{"RateNotNumber", [](json& l) { l["tileSet"][1]["rate"] = "1"; },
                "tileSet[1].rate: expected a number, got string"},
        Refusal{"LimitNotObject", [](json& l) { l["limit"] = 25; }, "limit: expected an object, got number"},
        Refusal{"OverlayNotInteger", [](json& l) { l["sptiles"][0][0] = 1.5; },
                "sptiles[0][0]: expected an integer, got 1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFile, TextThatIsNotJsonIsRefused) {
  LevelFile f = ParseTileMapConfig("{\"tileMap\": [", "Level9.json");
  EXPECT_FALSE(f.config);
  // rfind with position 0 is a prefix test; what follows is the JSON library's own wording and is
  // left open.
  EXPECT_EQ(f.error.rfind("level file Level9.json (pack \"configs\"): not valid JSON: ", 0), 0u) << f.error;
}

struct CellCase {
  const char* cell;
  CellCode::Kind kind;
  // barrierType and hp are compared for barriers only, color for barriers and ordinary tiles, so
  // the values given for walls and invalid cells have no effect here. A color of -1 means the
  // string sets none.
  int barrierType, hp, color;
  bool fixedColor;
};

class CellGrammar : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellGrammar, ReadsWhatTheStringPlaces) {
  const CellCase& c = GetParam();
  CellCode code = ReadCellCode(c.cell);
  ASSERT_EQ(code.kind, c.kind) << '"' << c.cell << '"';
  if (c.kind == CellCode::Kind::Barrier) {
    EXPECT_EQ(code.barrierType, c.barrierType);
    EXPECT_EQ(code.hp, c.hp);
  }
  if (c.kind == CellCode::Kind::Barrier || c.kind == CellCode::Kind::Ordinary) {
    EXPECT_EQ(code.color, c.color);
  }
  EXPECT_EQ(code.fixedColor, c.fixedColor);
}

using K = CellCode::Kind;
// Traced: "5_2_4" is barrier type 3 (code minus 2) with 2 hp and colour 4. Hp defaults to 1 when
// left out, while 0, a negative or non-numeric text turns the cell into a wall. An ordinary tile
// takes its colour from the third field, so "1_3" fixes none; a bad colour there reads as 0, but
// in a code 5 barrier it makes the cell invalid.
INSTANTIATE_TEST_SUITE_P(
    Strings, CellGrammar,
    ::testing::Values(CellCase{"", K::Wall, 0, 0, -1, false}, CellCase{"   ", K::Wall, 0, 0, -1, false},
                      CellCase{"1", K::Ordinary, 0, 0, -1, false}, CellCase{"1_3", K::Ordinary, 0, 0, -1, false},
                      CellCase{"1_0_3", K::Ordinary, 0, 0, 3, true}, CellCase{"1_0_x", K::Ordinary, 0, 0, 0, true},
                      CellCase{"2", K::Barrier, 0, 1, -1, false}, CellCase{"2_0", K::Wall, 0, 0, -1, false},
                      CellCase{"2_x", K::Wall, 0, 0, -1, false}, CellCase{"2_2_4", K::Barrier, 0, 2, -1, false},
                      CellCase{"5_2_4", K::Barrier, 3, 2, 4, false}, CellCase{"5_-1_2", K::Wall, 0, 0, 2, false},
                      CellCase{"6_3_1_9", K::Barrier, 4, 3, 1, false}, CellCase{" 3 _2", K::Barrier, 1, 2, -1, false},
                      CellCase{"+4", K::Barrier, 2, 1, -1, false}, CellCase{"9", K::Barrier, 7, 1, -1, false},
                      CellCase{"x", K::Invalid, 0, 0, -1, false}, CellCase{"_1", K::Invalid, 0, 0, -1, false},
                      CellCase{"1.5", K::Invalid, 0, 0, -1, false},
                      CellCase{"99999999999", K::Invalid, 0, 0, -1, false},
                      CellCase{"5_1_c", K::Invalid, 0, 0, -1, false}));

TEST(LevelGoals, RepeatedKeyKeepsTheFirstAndLogsOnce) {
  TileMapConfig c;
  // Entries are category, tile type, count. The first and third share the key 1_3, so 20 stays and
  // 99 is dropped even though the counts differ.
  c.goal = {{1, 3, 20}, {2, 0, 4}, {1, 3, 99}};
  eng::log::LogCapture log;
  std::vector<TileMapConfig_Goal> goals = DistinctGoals(c, 7);
  ASSERT_EQ(goals.size(), 2u);
  EXPECT_EQ(goals[0].count, 20);
  EXPECT_EQ(goals[1].category, 2);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, eng::log::Level::Error);
  EXPECT_EQ(log.entries()[0].text, "关卡配置错误! 关卡文件: Level7.json, 错误信息: 目标条件重复: 1_3");
}

TEST(LevelGoals, KeyJoinsCategoryAndType) { EXPECT_EQ(GoalKey(1, 3), "1_3"); }

// Offsets are stored in cells of 96.6 units, so 0.5 gives 48.3. The default applies when both axes
// are 0; with x at 0 and y at -1 the result is still computed, giving -96.6.
TEST(LevelOffset, CellsBecomeInterfaceUnitsOrTheDefault) {
  TileMapConfig c;
  c.xOffset = 0.5f;
  std::array<float, 3> off = BoardOffset(c);
  EXPECT_FLOAT_EQ(off[0], 48.3f);
  EXPECT_FLOAT_EQ(off[1], 0.f);
  c.xOffset = 0;
  EXPECT_EQ(BoardOffset(c), Constant::MapOffset);
  c.yOffset = -1;
  EXPECT_FLOAT_EQ(BoardOffset(c)[1], -96.6f);
}

// The number is not padded: 5 gives Level5.
TEST(LevelFileName, IsLevelAndTheNumber) {
  EXPECT_EQ(MapAssetName(12), "Level12");
  EXPECT_EQ(MapAssetName(5), "Level5");
}

}  // namespace
