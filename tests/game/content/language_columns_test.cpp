// The shipped language table against the languages the settings panel offers and the
// lose screen's missing-goal lines: an offered language has every text, and every goal
// kind's line exists with its count placeholder in each offered column.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/config/language_manager.hpp"
#include "game/level/near_miss.hpp"

namespace {

std::string Column(SelectLanguage language) {
  switch (language) {
    case SelectLanguage::EN: return "L_EN";
    case SelectLanguage::DE: return "L_DE";
    case SelectLanguage::FR: return "L_FR";
    default: return "L_" + LanguageName(language);
  }
}

std::map<int, nlohmann::json> Rows() {
  std::ifstream in(std::string(LINKFALL_SOURCE_DIR) + "/assets/configs/Language.json");
  const nlohmann::json table = nlohmann::json::parse(in);
  std::map<int, nlohmann::json> rows;
  for (const nlohmann::json& row : table) rows[row["ID"].get<int>()] = row;
  return rows;
}

TEST(LanguageColumns, EveryOfferedLanguageHasEveryText) {
  const auto rows = Rows();
  ASSERT_FALSE(rows.empty());
  for (SelectLanguage language : LanguageManager::OfferedLanguages())
    for (const auto& [id, row] : rows) {
      const std::string column = Column(language);
      EXPECT_TRUE(row.contains(column) && !row[column].get<std::string>().empty())
          << "text " << id << " has no " << column;
    }
}

TEST(LanguageColumns, EveryGoalKindHasAMissingLineWithItsCount) {
  const auto rows = Rows();
  // every goal kind the level files use: tiles of six colours, barriers plain and coloured, bubbles
  const std::pair<int, int> goals[] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 0}, {2, 1}, {2, 2},
                                       {2, 30}, {2, 34}, {2, 40}, {2, 45}, {4, 1}, {9, 9}};
  for (const auto& [category, tileType] : goals) {
    const int id = NearMissTextId(category, tileType);
    ASSERT_TRUE(rows.count(id)) << category << "_" << tileType << " -> " << id;
    for (SelectLanguage language : LanguageManager::OfferedLanguages())
      EXPECT_NE(rows.at(id)[Column(language)].get<std::string>().find("{0}"), std::string::npos) << id;
  }
  EXPECT_NE(NearMissTextId(1, 0), NearMissTextId(1, 1)) << "colours have lines of their own";
  EXPECT_EQ(NearMissTextId(2, 30), NearMissTextId(2, 34)) << "a coloured barrier's line names its kind";
  EXPECT_NE(NearMissTextId(2, 30), NearMissTextId(2, 40));
}

}  // namespace
