/*
 * Feeds JSON text to the shared ConfigManager and checks what its typed tables then hold, or which
 * error it keeps. Most tests go through LoadTables with just the rows they need, while the refusal
 * and shipped-table tests pass LoadConfig a source function that maps an asset name to its text,
 * or to nullopt when there is none. The manager is a single instance, so each test loads its own
 * data before reading a table. The refusal cases pin the start of the error text as well as the
 * refusal, and check that a failed load leaves the manager unloaded.
 */
#include "game/config/config_manager.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "eng/core/log.hpp"
#include "game/config/constant.hpp"
#include "game/support/table_fixture.hpp"

namespace {

ConfigManager& Config() { return ConfigManager::instance(); }

// The second row with ID "0" overwrites the fields of the first but not its position: Item ends
// with two rows, "0" (coin, 2.5) and then "3".
TEST(ConfigTables, LastRowWithARepeatedIdWinsAndKeepsItsPlace) {
  ASSERT_TRUE(LoadTables({{"Item", R"([{"ID": "0", "Icon": "gold"}, {"ID": "3", "Icon": "hammer"},
                                        {"ID": "0", "Icon": "coin", "Price": 2.5}])"}}));
  ASSERT_EQ(Config().Item.size(), 2u);
  const TItem* gold = Config().Item.find(Constant::ITEM_GOLD);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->Icon, "coin");
  EXPECT_FLOAT_EQ(gold->Price, 2.5f);
  EXPECT_EQ(Config().Item.begin()->first, "0");  // first seen, first enumerated
}

// Shop puts ID 9 before ID 2, so a table sorted by key would give {2, 9} and fail the order check.
// The bare row {"ID": 2} shows that an omitted field is no error. SpecialTiles and Drop cover
// nested lists, including inner lists of unequal length.
TEST(ConfigTables, RowsKeepFileOrderAndReadEveryFieldByName) {
  ASSERT_TRUE(LoadTables({
      {"Shop", R"([{"ID": 9, "Templet": 2, "Mark": "m", "Name": 10, "Note": 11, "Shelf": 1, "Image": "img",
                    "PType": 1, "Price": 120, "Content": 381, "Show": 1, "Sort": 4, "Brennik": "shop"},
                   {"ID": 2}])"},
      {"Leaderboard", R"([{"ID": 1, "Name": "Ann", "ChangeNu": 3, "S1W": 10, "S2W": 20, "S3W": 30,
                           "FStrategy": 1, "FS": 2, "FWait": 5}])"},
      {"SpecialTiles", R"([{"ID": 1, "tiles": [[1, 2], [3]]}])"},
      {"Drop", R"([{"ID": 381, "Content": [{"id": 1, "num": 2}, {"id": 0, "num": 50}]}])"},
  }));
  std::vector<int> order;
  for (const auto& [id, row] : Config().Shop) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int>{9, 2}));
  const TShop& offer = Config().Shop.at(9);
  EXPECT_EQ(offer.PType, 1);
  EXPECT_FLOAT_EQ(offer.Price, 120.f);
  EXPECT_EQ(offer.Content, 381);
  EXPECT_EQ(offer.Brennik, "shop");
  EXPECT_EQ(Config().Shop.at(2).Brennik, "");  // omitted: default
  EXPECT_EQ(Config().Leaderboard.at(1).S3W, 30);
  EXPECT_EQ(Config().SpecialTiles.at(1).tiles, (std::vector<std::vector<int>>{{1, 2}, {3}}));
  ASSERT_EQ(Config().Drop.at(381).Content.size(), 2u);
  EXPECT_EQ(Config().Drop.at(381).Content[1].num, 50);
}

// Volume stands for a key the row type does not read. A null counts as an omitted field, so
// AudioName keeps its default instead of raising a type error.
TEST(ConfigTables, UnknownKeysAndNullsAreIgnored) {
  ASSERT_TRUE(LoadTables({{"Audio", R"([{"ID": 15, "BundleName": "audio", "Volume": 3, "AudioName": null}])"}}));
  EXPECT_EQ(Config().Audio.at(15).BundleName, "audio");
  EXPECT_EQ(Config().Audio.at(15).AudioName, "");
}

// The numeric ID 7 is stored under the text "7". This leniency is for keys; a number in an
// ordinary text field is refused, as the ChestEffect case below shows. Asking for an absent
// constant throws rather than returning a default.
TEST(ConfigTables, StringKeysAcceptIntegerIds) {
  ASSERT_TRUE(LoadTables({{"Constant", R"([{"ID": 7, "Value": 1}, {"ID": "level_count", "Value": 100}])"}}));
  EXPECT_EQ(Config().ConstantValue("7"), 1);
  EXPECT_EQ(Config().ConstantValue(Constant::LEVEL_COUNT), 100);
  EXPECT_THROW(Config().ConstantValue("revive_cost"), std::out_of_range);
}

// The pointers are not owned, so the text behind them must outlive the parameterised run. Literals
// do, and so does kDeepRow at namespace scope.
struct BadTable {
  const char* asset;
  const char* text;  // nullptr: the asset is missing
  const char* expected;  // the start of the error after the asset's name
};

class ConfigRefusal : public ::testing::TestWithParam<BadTable> {};

TEST_P(ConfigRefusal, NamesTheAssetAndTheFaultAndLeavesNoTableLoaded) {
  const BadTable& c = GetParam();
  // A valid UIConfig row goes along with each fault, so there is good data that a partial load
  // could leave behind.
  std::map<std::string, std::string> assets = {{"UIConfig", R"([{"ID": "welcome", "Type": 2}])"}};
  if (c.text) assets[c.asset] = c.text;
  auto source = TablesFrom(assets);
  // A missing asset has to be signalled by nullopt, which is distinct from present but faulty
  // text; other names pass through to the normal source.
  ConfigManager::TextSource withMissing = [&](const std::string& name) -> std::optional<std::string> {
    if (!c.text && name == c.asset) return std::nullopt;
    return source(name);
  };
  eng::log::LogCapture log;
  EXPECT_FALSE(Config().LoadConfig(withMissing));
  const std::string prefix = std::string("configuration table \"") + c.asset + "\" (pack \"configs\"): ";
  // Only the start is compared, because a parse error continues with wording from the JSON
  // library. If the real error is shorter, substr returns what there is and the comparison fails
  // without throwing.
  EXPECT_EQ(Config().LoadError().substr(0, prefix.size() + std::strlen(c.expected)), prefix + c.expected);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, Config().LoadError()));
  EXPECT_FALSE(Config().Loaded());
  EXPECT_TRUE(Config().UIConifg.empty()) << "an earlier table must not survive a failed load";
}

// The brackets balance, so this is valid JSON and depth alone is the reason to refuse it: 300
// arrays inside a row inside the outer list, against a limit of 128.
const std::string kDeepRow = "[{\"ID\": \"0\", \"Note\": " + std::string(300, '[') + std::string(300, ']') + "}]";

// Paths in the errors count from 0, so row [1] is the second row. In the parse case column 13
// counts from 1 and lands on the brace after the trailing comma. Integer fields take neither "15"
// in quotes, nor true, nor 2.5.
INSTANTIATE_TEST_SUITE_P(
    Faults, ConfigRefusal,
    ::testing::Values(
        BadTable{"Shop", nullptr, "asset not found"},
        BadTable{"Item", "[{\"ID\": \"0\",}]",
                 "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 13"},
        BadTable{"Item", kDeepRow.c_str(), "nested deeper than 128 levels"},
        BadTable{"Item", R"({"ID": "0"})", "expected a JSON array of rows, got object"},
        BadTable{"Item", R"([{"ID": "0"}, 5])", "row [1]: expected an object, got number"},
        BadTable{"Item", R"([{"ID": "0", "Price": "cheap"}])", "row [0].Price: expected a number, got string"},
        BadTable{"Item", R"([{"Icon": "x"}])", "row [0].ID: missing"},
        BadTable{"Audio", R"([{"ID": "15"}])", "row [0].ID: expected an integer, got string"},
        BadTable{"Audio", R"([{"ID": 1, "Type": true}])", "row [0].Type: expected an integer, got boolean"},
        BadTable{"Audio", R"([{"ID": 1, "Type": 2.5}])", "row [0].Type: expected an integer, got 2.5"},
        BadTable{"Drop", R"([{"ID": 1, "Content": [{"id": 1, "num": "x"}]}])",
                 "row [0].Content[0].num: expected an integer, got string"},
        BadTable{"ChestEffect", R"([{"ID": 1, "Open": 3}])", "row [0].Open: expected a string, got number"}));

// The test is on the value, not the notation: 20.0 has no fraction and reads as 20, while 2.5 is
// refused above.
TEST(ConfigTables, IntegralFloatIsAcceptedForAnInteger) {
  ASSERT_TRUE(LoadTables({{"LevelChest", R"([{"ID": 1, "Level": 20.0, "DropID": 5}])"}}));
  EXPECT_EQ(Config().LevelChest.at(1).Level, 20);
}

// The tables shipped in assets/configs must load, and hold the constants the game indexes.
TEST(ShippedTables, LoadAndHoldTheRequiredConstants) {
  const std::filesystem::path dir = std::filesystem::path(LINKFALL_SOURCE_DIR) / "assets" / "configs";
  if (!std::filesystem::exists(dir / "Constant.json")) GTEST_SKIP() << "no shipped tables yet";
  // A file that cannot be opened becomes nullopt, so LoadConfig reports the asset by name instead
  // of trying to parse empty text.
  ConfigManager::TextSource fromDisk = [&](const std::string& name) -> std::optional<std::string> {
    std::ifstream in(dir / (name + ".json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  ASSERT_TRUE(Config().LoadConfig(fromDisk)) << Config().LoadError();
  for (const std::string* key : {&Constant::LEVEL_COUNT, &Constant::LEVEL_COUNT_DISPLAY, &Constant::REVIVAL_COIN,
                                 &Constant::PASS_REWARD, &Constant::ACHIEVE_GOOD_MIN_VALUE,
                                 &Constant::ACHIEVE_AWESOME_MIN_VALUE, &Constant::ACHIEVE_AMAZING_MIN_VALUE})
    EXPECT_TRUE(Config().Constants.contains(*key)) << *key;
  EXPECT_TRUE(Config().Item.contains(Constant::ITEM_GOLD));
}

}  // namespace
