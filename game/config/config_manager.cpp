/*
 * Fills the configuration tables from JSON text, taken from the asset pack or from a source the
 * caller passes. LoadConfig reads the tables in turn through ReadJson, which builds rows and keys;
 * field errors gain a row index and asset name on the way up and become a TableError. LoadConfig
 * catches that, empties the tables and keeps the message.
 */
#include "game/config/config_manager.hpp"

#include <stdexcept>

#include "eng/core/json_parse.hpp"
#include "eng/core/log.hpp"
#include "game/config/constant.hpp"
#include "game/core/asset_manager.hpp"
#include "game/core/json_fields.hpp"

namespace {

// LoadConfig catches this type; other exceptions pass through to its caller.
struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void ReadKey(const nlohmann::json& row, int& key) {
  auto it = row.find("ID");
  if (it == row.end() || it->is_null()) throw FieldError("ID", "missing");
  try {
    ReadValue(*it, key);
  } catch (const FieldError& e) {
    throw e.Within("ID");
  }
}

// String keys also accept a JSON integer and take its decimal text.
void ReadKey(const nlohmann::json& row, std::string& key) {
  auto it = row.find("ID");
  if (it == row.end() || it->is_null()) throw FieldError("ID", "missing");
  // JSON 0 and "0" both become the key "0", so Constant::ITEM_GOLD finds either.
  if (it->is_number_integer()) key = it->dump();
  else if (it->is_string()) key = it->get<std::string>();
  else throw FieldError("ID", std::string("expected a string, got ") + it->type_name());
}

template <class K, class Row>
void ReadJson(const ConfigManager::TextSource& source, const std::string& asset,
              OrderedDict<K, Row>& out) {
  const std::string where = "configuration table \"" + asset + "\" (pack \"" + Constant::BUNDLE_CONFIG + "\")";
  std::optional<std::string> text = source(asset);
  if (!text) throw TableError(where + ": asset not found");
  std::string problem;
  std::optional<nlohmann::json> parsed = eng::parseJson(*text, &problem);
  if (!parsed) throw TableError(where + ": " + problem);
  const nlohmann::json& doc = *parsed;
  if (!doc.is_array()) throw TableError(where + ": expected a JSON array of rows, got " + doc.type_name());
  // Rows gather here and move to out after the last one, so a fault leaves out unchanged.
  OrderedDict<K, Row> table;
  table.reserve(doc.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    try {
      if (!doc[i].is_object()) json_fields::Wrong(doc[i], "an object");
      Row row;
      from_json(doc[i], row);
      K key{};
      ReadKey(doc[i], key);
      row.TID(key);
      table.set(key, std::move(row));
    } catch (const FieldError& e) {
      // The index counts from 0, so the third row is reported as "row [2]".
      throw TableError(where + ": " + e.Within("row [" + std::to_string(i) + "]").what());
    }
  }
  out = std::move(table);
}

}  // namespace

void ConfigManager::Init() {
  SingleTon<ConfigManager>::Init();
  LoadConfig();
}

bool ConfigManager::LoadConfig() {
  return LoadConfig([](const std::string& asset) {
    return AssetManager::instance().LoadText(Constant::BUNDLE_CONFIG, asset);
  });
}

bool ConfigManager::LoadConfig(const TextSource& source) {
  // Cleared first so that a failed load cannot keep the success of an earlier one.
  loaded_ = false;
  error_.clear();
  try {
    ReadJson(source, "UIConfig", UIConifg);
    ReadJson(source, "Language", Language);
    ReadJson(source, "Audio", Audio);
    ReadJson(source, "Item", Item);
    ReadJson(source, "Constant", Constants);
    ReadJson(source, "SpecialTiles", SpecialTiles);
    ReadJson(source, "Drop", Drop);
    ReadJson(source, "Shop", Shop);
    ReadJson(source, "Leaderboard", Leaderboard);
    ReadJson(source, "LevelChest", LevelChest);
    ReadJson(source, "ChestEffect", ChestEffect);
  } catch (const TableError& e) {
    // Tables read before the fault are already filled: a fault in Item leaves UIConifg, Language
    // and Audio to empty.
    ClearTables();
    error_ = e.what();
    eng::log::error(error_);
    return false;
  }
  loaded_ = true;
  return true;
}

// A table added to LoadConfig has to be added here too, or it keeps its rows after a failed load.
void ConfigManager::ClearTables() {
  UIConifg.clear();
  Language.clear();
  Audio.clear();
  Item.clear();
  Constants.clear();
  SpecialTiles.clear();
  Drop.clear();
  Shop.clear();
  Leaderboard.clear();
  LevelChest.clear();
  ChestEffect.clear();
}

int ConfigManager::ConstantValue(const std::string& key) const {
  const TConstant* row = Constants.find(key);
  // Also reached for keys asked before a successful load, when the table is empty.
  if (!row) throw std::out_of_range("the \"Constant\" table has no row \"" + key + "\"");
  return row->Value;
}
